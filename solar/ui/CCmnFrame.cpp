/*
 * Routes commands between a child frame and the single pane it hosts. Command and update requests,
 * and the queries for handlers, go to the pane first and reach the frame's own handlers only when
 * the pane declines, so a pane can override a frame command. Activation and focus are handled by
 * the base class before the frame adds its own step.
 */
#include "solar/ui/CCmnFrame.h"

#include "framework/ui/CCmdUI.h"
#include "framework/ui/WindowImages.h"
#include "framework/ui/WindowSize.h"
#include "res/CommandIds.h"
#include "solar/ui/CWndFunc.h"
#include "solar/ui/CWndTable.h"

#include <QFocusEvent>

namespace korvel {

CCmnFrame::CCmnFrame() {
    // The state is read each time the command is updated, not once at construction, so it follows
    // the frame as it is minimised and restored.
    auto notMinimised = [this](CCmdUI& ui) { ui.Enable(!IsIconic()); };
    OnCommand(ID_FRAME_SIZE, [this] { SetWindowSizeOfFrame(this); });
    OnUpdateCommand(ID_FRAME_SIZE, notMinimised);
    OnCommand(ID_REPEAT_FRAME_SIZE, [this] { RepeatFrameSize(this); });
    OnUpdateCommand(ID_REPEAT_FRAME_SIZE, notMinimised);
    OnCommand(ID_COPY_SOLAR_FRAME, [this] { CopyWindowToClipboard(this); });
    OnUpdateCommand(ID_COPY_SOLAR_FRAME, notMinimised);
}

CCmnFrame::~CCmnFrame() = default;

CCmdTarget* CCmnFrame::PaneTarget() const {
    // A cross-cast from the widget to its command side; it gives null with no widget or one that
    // takes no commands, and callers then use the frame alone.
    return dynamic_cast<CCmdTarget*>(widget());
}

bool CCmnFrame::OnCmdMsg(int id) {
    if (CCmdTarget* pane = PaneTarget(); pane && pane->OnCmdMsg(id))
        return true;
    return CMDIChildFrame::OnCmdMsg(id);
}

bool CCmnFrame::OnUpdateCmdUI(CCmdUI& ui) {
    if (CCmdTarget* pane = PaneTarget(); pane && pane->OnUpdateCmdUI(ui))
        return true;
    return CMDIChildFrame::OnUpdateCmdUI(ui);
}

bool CCmnFrame::HasCommandHandler(int id) const {
    const CCmdTarget* pane = PaneTarget();
    return (pane && pane->HasCommandHandler(id)) || CMDIChildFrame::HasCommandHandler(id);
}

bool CCmnFrame::HasUpdateHandler(int id) const {
    const CCmdTarget* pane = PaneTarget();
    return (pane && pane->HasUpdateHandler(id)) || CMDIChildFrame::HasUpdateHandler(id);
}

void CCmnFrame::OnMDIActivate(bool activate, QMdiSubWindow* activated, QMdiSubWindow* deactivated) {
    CMDIChildFrame::OnMDIActivate(activate, activated, deactivated);
    if (!activate || activated != this)
        return;
    // The cast fails for a frame that hosts the table itself, so activating that one leaves the
    // shown data alone.
    if (auto* plot = dynamic_cast<CWndFunc*>(widget()))
        if (CWndTable* table = FindTableWnd())
            table->ShowFuncData(plot);
}

void CCmnFrame::focusInEvent(QFocusEvent* event) {
    CMDIChildFrame::focusInEvent(event);
    if (QWidget* pane = widget())
        pane->setFocus(event->reason());
}

} // namespace korvel
