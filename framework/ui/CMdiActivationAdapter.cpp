/*
 * Filters the area's activation signal against the remembered subwindow and turns each real change
 * into up to two reports, the frame hearing each one before the listener. The remembered subwindow
 * changes before the first report, so code called from a report already gets the new one from
 * Current().
 */
#include "framework/ui/CMdiActivationAdapter.h"

#include "framework/ui/CMDIChildFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace korvel {

CMdiActivationAdapter::CMdiActivationAdapter(QMdiArea* area)
    : m_pArea(area), m_pContext(std::make_unique<QObject>()) {
    if (area) {
        m_pCurrent = area->activeSubWindow();
        // The adapter is no QObject, so m_pContext serves as the receiver: its destruction with
        // the adapter ends the connection.
        QObject::connect(area, &QMdiArea::subWindowActivated, m_pContext.get(),
                         [this](QMdiSubWindow* w) { OnAreaActivated(w); });
    }
}

CMdiActivationAdapter::~CMdiActivationAdapter() = default;

void CMdiActivationAdapter::OnAreaActivated(QMdiSubWindow* window) {
    QMdiSubWindow* old = m_pCurrent.data();
    if (window == old)
        return; // the same frame again, after the application regained the focus
    if (!window) {
        if (!old)
            return;
        // A frame counts as gone when the area no longer lists it or when its close has completed,
        // whichever shows first.
        const bool stillOpen = m_pArea && m_pArea->subWindowList().contains(old);
        const auto* frame = dynamic_cast<const CMDIChildFrame*>(old);
        if (stillOpen && !(frame && frame->IsClosed()))
            return; // focus left the application or the area; the frame stays the active one
    }
    m_pCurrent = window;
    if (m_bSuspended)
        return;
    // A handler may delete either window during the first report; the second is then skipped or
    // carries null.
    QPointer<QMdiSubWindow> activated(window);
    QPointer<QMdiSubWindow> deactivated(old);
    if (deactivated)
        Report(deactivated.data(), false, activated.data(), deactivated.data());
    if (activated)
        Report(activated.data(), true, activated.data(), deactivated.data());
}

void CMdiActivationAdapter::Forget(QMdiSubWindow* window) {
    if (window && m_pCurrent.data() == window)
        m_pCurrent = nullptr;
}

void CMdiActivationAdapter::Report(QMdiSubWindow* frame, bool activate, QMdiSubWindow* activated,
                                   QMdiSubWindow* deactivated) {
    if (auto* f = dynamic_cast<CMDIChildFrame*>(frame))
        f->OnMDIActivate(activate, activated, deactivated);
    if (m_listener)
        m_listener(frame, activate, activated, deactivated);
}

} // namespace korvel
