#pragma once

#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/CMDIFrame.h"
#include "framework/ui/CUiApp.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace korvel::detail {

// The pane of class T of the topmost MDI child of the program's main frame that holds one,
// walking the children from the top of the stacking order (activation raises a child, so this
// is the latest active one). Null without a main frame, while it shuts down, without an active
// MDI child, or when no child holds such a pane. Frames already closed do not count.
template <class T> T* FindTopmostPane() {
    CUiApp* app = CUiApp::Get();
    CMDIFrame* main = app ? app->GetMainFrame() : nullptr;
    if (!main || main->IsShuttingDown() || !main->MDIGetActiveSubWindow())
        return nullptr;
    const QList<QMdiSubWindow*> frames = main->MdiArea()->subWindowList(QMdiArea::StackingOrder);
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (const auto* child = dynamic_cast<const CMDIChildFrame*>(*it);
            child && child->IsClosed())
            continue;
        if (T* pane = dynamic_cast<T*>((*it)->widget()))
            return pane;
    }
    return nullptr;
}

} // namespace korvel::detail
