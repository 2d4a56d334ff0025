#include "framework/ui/CView.h"

#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/CPrintInfo.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/PrintFlow.h"
#include "framework/ui/StdCommandIds.h"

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

bool CView::OnPreparePrinting(CPrintInfo& info) {
    return DoPreparePrinting(info);
}

void CView::OnBeginPrinting(QPainter&, CPrintInfo&) {}

void CView::OnPrint(QPainter&, CPrintInfo&) {}

void CView::OnEndPrinting(QPainter&, CPrintInfo&) {}

bool CView::DoPreparePrinting(CPrintInfo& info) {
    if (!info.printer)
        return false;
    if (info.preview || info.direct)
        return true;
    return RunPrintDialog(info, CDocument::DialogParent());
}

void CView::EnablePrinting() {
    // Without an application there is no printer: the commands do nothing.
    OnCommand(ID_FILE_PRINT, [this] {
        if (CUiApp* app = CUiApp::Get())
            PrintView(*this, app->Printer(), false);
    });
    OnCommand(ID_FILE_PRINT_DIRECT, [this] {
        if (CUiApp* app = CUiApp::Get())
            PrintView(*this, app->Printer(), true);
    });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] {
        if (CUiApp* app = CUiApp::Get())
            PreviewView(*this, app->Printer());
    });
}

} // namespace korvel
