#include "framework/ui/CView.h"

#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildFrame.h"

#include <QWidget>

namespace korvel {

CView::CView(QWidget* self) : m_pWidget(self) {}

CView::~CView() {
    if (m_pFrame)
        m_pFrame->RemoveView(this);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, CObject*) {
    if (m_pWidget)
        m_pWidget->update();
}

} // namespace korvel
