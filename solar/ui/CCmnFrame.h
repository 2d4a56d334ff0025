#pragma once

#include "framework/ui/CMDIChildFrame.h"

namespace korvel {

// The child frame of a 'solar' window: it hosts exactly one pane, a plot window (CWndFunc) or
// the table window (CWndTable), made by an opener of the Sun toolbar.
//
// Commands and their states are offered to the pane first, then to the frame's own handlers:
// window size (235), repeat frame size (237) and the frame's image on the clipboard (211),
// enabled unless the frame is minimised. The focus goes to the pane. When the frame of a plot
// window is activated, an open table window shows that plot window. The frame tells the bar
// manager nothing of its activation: the active scene stays what it was.
class CCmnFrame : public CMDIChildFrame {
public:
    CCmnFrame();
    ~CCmnFrame() override;

    // The frame's one pane (its widget); null before it is set.
    QWidget* Pane() const { return widget(); }

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(int id) const override;
    bool HasUpdateHandler(int id) const override;

    void OnMDIActivate(bool activate, QMdiSubWindow* activated,
                       QMdiSubWindow* deactivated) override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    CCmdTarget* PaneTarget() const;
};

} // namespace korvel
