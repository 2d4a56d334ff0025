#include "app/CGScViewTr.h"

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/WindowImages.h"
#include "res/CommandIds.h"

namespace korvel {

CGScViewTr::CGScViewTr(QWidget* parent) : QTreeWidget(parent), CView(this) {
    setHeaderHidden(true);
    setFocusPolicy(Qt::StrongFocus);
    OnCommand(ID_COPY_TREE_VIEW, [this] { CopyClientToClipboard(this); });
    OnUpdateCommand(ID_COPY_TREE_VIEW, [this](CCmdUI& ui) {
        CMDIChildFrame* frame = GetParentFrame();
        ui.Enable(frame && !IsMinimized(frame));
    });
}

} // namespace korvel
