#include "framework/ui/CCreateContext.h"

#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/CView.h"

namespace korvel {

CView* CCreateContext::CreateView(QWidget* parent) const {
    if (!newView)
        return nullptr;
    CView* view = newView(parent);
    Attach(view);
    return view;
}

void CCreateContext::Attach(CView* view) const {
    if (!view)
        return;
    if (frame)
        frame->AddView(view);
    if (document)
        document->AddView(view);
}

} // namespace korvel
