#include "app/CGScViewTb.h"

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/WindowImages.h"
#include "res/CommandIds.h"

namespace korvel {

CGScViewTb::CGScViewTb(QWidget* parent) : QTableWidget(parent), CView(this) {
    setFocusPolicy(Qt::StrongFocus);
    OnCommand(ID_COPY_PAR_VIEW, [this] { CopyClientToClipboard(this); });
    OnUpdateCommand(ID_COPY_PAR_VIEW, [this](CCmdUI& ui) {
        CMDIChildFrame* frame = GetParentFrame();
        ui.Enable(frame && !IsMinimized(frame));
    });
}

} // namespace korvel
