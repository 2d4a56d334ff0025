#include "app/CGScChildFrm2.h"

#include "app/CGScCtrlBars.h"
#include "app/CGScDoc.h"
#include "app/CGScViewTb.h"
#include "app/CGScViewTr.h"
#include "app/SceneEvents.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CCreateContext.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIFrame.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/WindowImages.h"
#include "framework/ui/WindowSize.h"
#include "render/view/CGScView3D.h"
#include "render/view/ViewGLProbe.h"
#include "res/CommandIds.h"
#include "res/ToolbarPictures.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QShowEvent>
#include <QSplitter>

#include <algorithm>
#include <functional>

namespace korvel {

namespace {

// A splitter that tells its frame after it has laid its panes out for a new size.
class CPaneSplitter : public QSplitter {
public:
    CPaneSplitter(Qt::Orientation orientation, QWidget* parent, std::function<void()> onResize)
        : QSplitter(orientation, parent), m_onResize(std::move(onResize)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QSplitter::resizeEvent(event);
        if (m_onResize)
            m_onResize();
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

CGScChildFrm2::CGScChildFrm2() {
    setWindowIcon(SceneIcon());
    auto notMinimised = [this](CCmdUI& ui) { ui.Enable(!IsIconic()); };
    OnCommand(ID_FRAME_SIZE, [this] { SetWindowSizeOfFrame(this); });
    OnUpdateCommand(ID_FRAME_SIZE, notMinimised);
    OnCommand(ID_REPEAT_FRAME_SIZE, [this] { RepeatFrameSize(this); });
    OnUpdateCommand(ID_REPEAT_FRAME_SIZE, notMinimised);
    OnCommand(ID_COPY_FRAME_WINDOW, [this] { CopyWindowToClipboard(this); });
    OnUpdateCommand(ID_COPY_FRAME_WINDOW, notMinimised);
    OnCommand(ID_COPY_FRAME_CLIENT, [this] {
        if (QWidget* client = widget())
            CopyClientToClipboard(client);
    });
    OnUpdateCommand(ID_COPY_FRAME_CLIENT, notMinimised);
}

CGScChildFrm2::~CGScChildFrm2() = default;

CGScDoc* CGScChildFrm2::GetSceneDocument() const {
    return m_pView3D ? dynamic_cast<CGScDoc*>(m_pView3D->GetDocument()) : nullptr;
}

bool CGScChildFrm2::OnCreateClient(const CCreateContext& context) {
    // Without the depth and stencil bits of the 3D view the frame is not made.
    const QString problem = ViewGLProblem(ProbeViewGL());
    if (!problem.isEmpty()) {
        UiDialogs().MessageBox(CDocument::DialogParent(), problem, IDialogs::Buttons::Ok,
                               IDialogs::Icon::Error);
        return false;
    }

    m_pOuter = new CPaneSplitter(Qt::Horizontal, this, [this] { LayoutColumns(); });
    m_pOuter->setChildrenCollapsible(false);
    // A width the user gives the left column by dragging is kept.
    connect(m_pOuter, &QSplitter::splitterMoved, this, [this](int, int) {
        const QList<int> sizes = m_pOuter->sizes();
        if (!sizes.isEmpty())
            m_nLeftWidth = sizes.front();
    });
    m_pInner = new QSplitter(Qt::Vertical, m_pOuter);
    m_pInner->setChildrenCollapsible(false);
    m_pTreeView = new CGScViewTr(m_pInner);
    m_pParamView = new CGScViewTb(m_pInner);
    context.Attach(m_pTreeView);
    context.Attach(m_pParamView);

    CView* view = context.CreateView(m_pOuter);
    m_pView3D = dynamic_cast<CGScView3D*>(view);
    if (!m_pView3D)
        return false;

    m_pOuter->setStretchFactor(0, 0);
    m_pOuter->setStretchFactor(1, 1);
    m_pView3D->setMinimumWidth(kMin3DWidth);
    setWidget(m_pOuter);
    // Two thirds of the MDI area (the area would give a new frame only its panes' hint), and
    // never less than a size that shows the scene beside the tree and the table.
    if (CUiApp* app = CUiApp::Get())
        if (CMDIFrame* main = app->GetMainFrame()) {
            const QSize room = main->MdiArea()->viewport()->size();
            // Within the area once it has a real size.
            auto side = [](int space, int least) {
                const int wanted = std::max(space * 2 / 3, least);
                return space >= least / 2 ? std::min(wanted, space) : wanted;
            };
            resize(side(room.width(), kFirstSize.width()),
                   side(room.height(), kFirstSize.height()));
        }
    SetActiveView(m_pView3D, true);
    return true;
}

// The tree takes half the height of the left column, which takes a modest share of the width.
// Splitter sizes set before the frame is shown are lost when the MDI area lays it out, so
// they are given once, at the first show.
void CGScChildFrm2::showEvent(QShowEvent* event) {
    CMDIChildFrame::showEvent(event);
    if (!m_bFirstLayoutPending || !m_pOuter || !m_pInner)
        return;
    m_bFirstLayoutPending = false;
    const int w = std::max(m_pOuter->width(), 3);
    const int h = std::max(m_pInner->height(), 2);
    m_nLeftWidth = std::clamp(w * 3 / 10, kMinLeftWidth, kMaxFirstLeftWidth);
    LayoutColumns();
    m_pInner->setSizes({h / 2, h - h / 2});
}

// The 3D view takes what the frame gains or loses; the left column keeps its width while that
// leaves the 3D view the larger part, and never goes below its minimum.
void CGScChildFrm2::LayoutColumns() {
    if (!m_pOuter || m_pOuter->count() != 2 || m_nLeftWidth <= 0)
        return;
    const int w = m_pOuter->width() - m_pOuter->handleWidth();
    if (w <= 0)
        return;
    const int left = std::min(m_nLeftWidth, std::max(kMinLeftWidth, w * 2 / 5));
    const QList<int> sizes{left, std::max(0, w - left)};
    if (m_pOuter->sizes() != sizes)
        m_pOuter->setSizes(sizes);
}

int CGScChildFrm2::ActivationCode(const QMdiSubWindow* self, bool activate,
                                  const QMdiSubWindow* activated,
                                  const QMdiSubWindow* deactivated) {
    if (activate) {
        if (activated != self)
            return SFACT_NONE;
        if (!deactivated)
            return SFACT_ACTIVATED;
        if (dynamic_cast<const CGScChildFrm2*>(deactivated))
            return SFACT_ACTIVATED_FROM_SCENE;
        return SFACT_ACTIVATED_FROM_OTHER;
    }
    if (deactivated != self)
        return SFACT_NONE;
    if (!activated)
        return SFACT_DEACTIVATED_TO_NONE;
    if (dynamic_cast<const CGScChildFrm2*>(activated))
        return SFACT_DEACTIVATED_TO_SCENE;
    return SFACT_DEACTIVATED_TO_OTHER;
}

void CGScChildFrm2::OnMDIActivate(bool activate, QMdiSubWindow* activated,
                                  QMdiSubWindow* deactivated) {
    CMDIChildFrame::OnMDIActivate(activate, activated, deactivated);
    CGScCtrlBars* bars = GetCtrlBars();
    if (!bars)
        return;
    const int code = ActivationCode(this, activate, activated, deactivated);
    auto docOf = [](QMdiSubWindow* w) -> CGScDoc* {
        auto* frame = dynamic_cast<CGScChildFrm2*>(w);
        return frame ? frame->GetSceneDocument() : nullptr;
    };
    CGScChildFrm2* frame = nullptr;
    CGScDoc* newDoc = nullptr;
    CGScDoc* oldDoc = nullptr;
    switch (code) {
    case SFACT_ACTIVATED:
    case SFACT_ACTIVATED_FROM_OTHER:
        frame = this;
        newDoc = GetSceneDocument();
        break;
    case SFACT_ACTIVATED_FROM_SCENE:
        frame = this;
        newDoc = GetSceneDocument();
        oldDoc = docOf(deactivated);
        break;
    case SFACT_DEACTIVATED_TO_SCENE:
        newDoc = docOf(activated);
        oldDoc = GetSceneDocument();
        break;
    case SFACT_DEACTIVATED_TO_NONE:
    case SFACT_DEACTIVATED_TO_OTHER:
        oldDoc = GetSceneDocument();
        break;
    default:
        return;
    }
    bars->OnSceneFrameActivate(code, frame, newDoc, oldDoc);
}

void CGScChildFrm2::closeEvent(QCloseEvent* event) {
    CGScCtrlBars* bars = GetCtrlBars();
    m_bWasActiveScene = bars && bars->GetActiveSceneFrame() == this;
    CMDIChildFrame::closeEvent(event);
}

void CGScChildFrm2::OnFrameDestroyed() {
    CMDIChildFrame::OnFrameDestroyed();
    if (CGScCtrlBars* bars = GetCtrlBars())
        bars->OnSceneFrameDestroyed(this, m_bWasActiveScene);
    m_pTreeView = nullptr;
    m_pParamView = nullptr;
    m_pView3D = nullptr;
}

} // namespace korvel
