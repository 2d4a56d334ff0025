/*
 * Keeps a child frame, its views and its document linked from creation until deletion.
 * CreateClient stores the document and template before the OnCreateClient hook builds the views,
 * and AddView and RemoveView keep each view's frame pointer in step with m_views. Teardown can
 * arrive through closeEvent or straight through the destructor, and m_bClosed keeps the second
 * from repeating the first. Both detach the views before asking the template to release the
 * document, because a document that still has views is kept.
 */
#include "framework/ui/CMDIChildFrame.h"

#include "framework/ui/CCreateContext.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIFrame.h"
#include "framework/ui/CMdiActivationAdapter.h"
#include "framework/ui/CMultiDocTemplate.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/CView.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>

#include <algorithm>

namespace korvel {

CMDIChildFrame::CMDIChildFrame() {
    setAttribute(Qt::WA_DeleteOnClose);
}

CMDIChildFrame::~CMDIChildFrame() {
    // The adapter must stop naming this frame before it is half destroyed. The application or its
    // main window may already be gone, hence both checks.
    if (CUiApp* app = CUiApp::Get())
        if (CMDIFrame* main = app->GetMainFrame())
            main->Activation().Forget(this);
    // Views are child widgets and die after this part of the frame: they leave it now.
    CDocument* document = m_pDocument;
    DetachViews();
    // After a completed closeEvent this work is done and m_pDocument is null. The release stands
    // last because it may delete the document.
    if (document && !m_bClosed) {
        document->UpdateFrameCounts();
        if (m_pDocTemplate)
            m_pDocTemplate->ReleaseIfUnused(document);
    }
}

bool CMDIChildFrame::CreateClient(const CCreateContext& context) {
    m_pDocument = context.document;
    // A context without a template leaves the one that CreateNewFrame set beforehand.
    if (context.docTemplate)
        m_pDocTemplate = context.docTemplate;
    return OnCreateClient(context);
}

bool CMDIChildFrame::OnCreateClient(const CCreateContext& context) {
    CView* view = context.CreateView(this);
    if (!view)
        return false;
    setWidget(view->Widget());
    SetActiveView(view, false);
    return true;
}

CDocument* CMDIChildFrame::GetActiveDocument() const {
    CView* view = GetActiveView();
    if (view && view->GetDocument())
        return view->GetDocument();
    return m_pDocument;
}

CView* CMDIChildFrame::GetActiveView() const {
    // SetActiveView stores its argument unchecked, so the pointer counts only while the view is
    // registered in m_views.
    if (m_pActiveView && std::find(m_views.begin(), m_views.end(), m_pActiveView) != m_views.end())
        return m_pActiveView;
    return nullptr;
}

void CMDIChildFrame::SetActiveView(CView* view, bool notify) {
    m_pActiveView = view;
    if (!notify || !view || !view->Widget())
        return;
    // A frame not shown yet keeps the view as the widget it focuses once it is activated (else
    // the first pane of the frame would take the focus, and with it the command route).
    if ((mdiArea() && mdiArea()->activeSubWindow() == this) || !isVisible())
        view->Widget()->setFocus(Qt::OtherFocusReason);
}

void CMDIChildFrame::ActivateFrame() {
    if (isMinimized())
        showNormal();
    else if (isHidden())
        show();
    // QMdiArea ignores a request to activate a hidden subwindow, so the frame is shown first.
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

void CMDIChildFrame::OnUpdateFrameTitle() {
    CDocument* document = GetActiveDocument();
    if (!document)
        return;
    QString title = document->GetTitle();
    // Number 0 adds nothing; title "Scene2" with window number 3 becomes "Scene2:3".
    if (m_nWindow > 0)
        title += QLatin1Char(':') + QString::number(m_nWindow);
    if (windowTitle() != title)
        setWindowTitle(title);
}

void CMDIChildFrame::ForceClose() {
    // close() runs closeEvent before it returns, and closeEvent reads this flag to skip
    // CanCloseFrame.
    m_bForceClose = true;
    close();
}

void CMDIChildFrame::OnMDIActivate(bool, QMdiSubWindow*, QMdiSubWindow*) {}

void CMDIChildFrame::OnFrameDestroyed() {}

bool CMDIChildFrame::CanCloseFrame() {
    return !m_pDocument || m_pDocument->CanCloseFrame(this);
}

void CMDIChildFrame::AddView(CView* view) {
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    // RemoveView clears m_pFrame, so the old frame lets go before the new link is set; a view is
    // thus listed by one frame at a time.
    if (view->m_pFrame && view->m_pFrame != this)
        view->m_pFrame->RemoveView(view);
    m_views.push_back(view);
    view->m_pFrame = this;
}

void CMDIChildFrame::RemoveView(CView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pFrame = nullptr;
    if (m_pActiveView == view)
        m_pActiveView = nullptr;
}

void CMDIChildFrame::DetachViews() {
    // Works on a copy because RemoveView erases from m_views during the loop.
    const std::vector<CView*> views = m_views;
    for (CView* v : views) {
        if (CDocument* d = v->GetDocument())
            d->RemoveView(v);
        RemoveView(v);
    }
    m_pActiveView = nullptr;
}

void CMDIChildFrame::closeEvent(QCloseEvent* event) {
    if (m_bClosed) {
        event->accept();
        return;
    }
    if (!m_bForceClose && !CanCloseFrame()) {
        event->ignore();
        return;
    }
    // The flag covers one attempt only: if the base class refuses the event, the next ordinary
    // close asks again.
    m_bForceClose = false;
    // The MDI area activates the next frame here (reported as deactivate-then-activate).
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    m_bClosed = true;
    CDocument* document = m_pDocument;
    CMultiDocTemplate* docTemplate = m_pDocTemplate;
    DetachViews();
    m_pDocument = nullptr;
    // Runs after DetachViews, so the numbering no longer meets this frame's views.
    if (document)
        document->UpdateFrameCounts();
    OnFrameDestroyed();
    if (document && docTemplate)
        docTemplate->ReleaseIfUnused(document);
}

} // namespace korvel
