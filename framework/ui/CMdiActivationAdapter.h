#pragma once

#include <QPointer>

#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QObject;

namespace korvel {

// Turns the MDI area's activation changes into the pairs the frames expect: first the frame that
// loses the activation is told (activate false), then the frame that gains it (activate true);
// both calls carry the frame being activated and the frame being deactivated. A frame that is
// being closed is told of its deactivation before the next frame's activation.
//
// Qt reports "no active subwindow" also when the whole application loses the focus (or a window
// outside the MDI area becomes active); while the last active frame is still open this is not a
// deactivation, and its later re-activation is no activation. Only the closing or removal of the
// last frame gives a deactivation "to none".
//
// Each report goes to the frame (CMDIChildFrame::OnMDIActivate, when the subwindow is one) and then
// to the listener. While suspended (program shutdown) the adapter only follows the current frame.
// A frame deleted without being closed is dropped silently.
class CMdiActivationAdapter {
public:
    // frame: the subwindow told; activate: whether it gains the activation.
    using Listener = std::function<void(QMdiSubWindow* frame, bool activate,
                                        QMdiSubWindow* activated, QMdiSubWindow* deactivated)>;

    explicit CMdiActivationAdapter(QMdiArea* area);
    ~CMdiActivationAdapter();
    CMdiActivationAdapter(const CMdiActivationAdapter&) = delete;
    CMdiActivationAdapter& operator=(const CMdiActivationAdapter&) = delete;

    // The frame last reported as activated, while it exists.
    QMdiSubWindow* Current() const { return m_pCurrent.data(); }
    void SetListener(Listener listener) { m_listener = std::move(listener); }
    void SetSuspended(bool suspended) { m_bSuspended = suspended; }
    bool IsSuspended() const { return m_bSuspended; }

    // A frame that is being deleted without closing: it is no longer the current one.
    void Forget(QMdiSubWindow* window);

    // What the MDI area reported (connected to QMdiArea::subWindowActivated).
    void OnAreaActivated(QMdiSubWindow* window);

private:
    void Report(QMdiSubWindow* frame, bool activate, QMdiSubWindow* activated,
                QMdiSubWindow* deactivated);

    QPointer<QMdiArea> m_pArea;
    QPointer<QMdiSubWindow> m_pCurrent;
    std::unique_ptr<QObject> m_pContext;
    Listener m_listener;
    bool m_bSuspended = false;
};

} // namespace korvel
