#include "framework/ui/CMDIFrame.h"

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/CMdiActivationAdapter.h"
#include "framework/ui/CMultiDocTemplate.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/CView.h"
#include "framework/ui/StdCommandIds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace korvel {

CMDIFrame::CMDIFrame(CUiApp& app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_pMdiArea(new QMdiArea(this)) {
    setCentralWidget(m_pMdiArea);
    // Frames beyond the area (a tile of frames at their least sizes) are reached by scrolling.
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAcceptDrops(true);
    setWindowTitle(m_app.AppTitle());
    m_pActivation = std::make_unique<CMdiActivationAdapter>(m_pMdiArea);
    m_pActivation->SetListener([this](QMdiSubWindow* frame, bool activate, QMdiSubWindow* activated,
                                      QMdiSubWindow* deactivated) {
        OnActivationReport(frame, activate, activated, deactivated);
    });
    m_router.SetRoute([this] { return CommandRoute(); });
    m_router.SetUpdatesOnInput(true);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { OnFocusChanged(now); });

    OnCommand(ID_WINDOW_NEW, [this] { OnWindowNew(); });
    OnUpdateCommand(ID_WINDOW_NEW, [this](CCmdUI& ui) {
        CMDIChildFrame* child = MDIGetActive();
        CDocument* doc = child ? child->GetActiveDocument() : nullptr;
        ui.Enable(doc && doc->GetDocTemplate());
    });
}

CMDIFrame::~CMDIFrame() {
    ShutDown();
}

QMdiSubWindow* CMDIFrame::MDIGetActiveSubWindow() const {
    if (m_bShuttingDown)
        return nullptr;
    return m_pActivation->Current();
}

CMDIChildFrame* CMDIFrame::MDIGetActive() const {
    return dynamic_cast<CMDIChildFrame*>(MDIGetActiveSubWindow());
}

CView* CMDIFrame::GetActiveView() const {
    CMDIChildFrame* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

CDocument* CMDIFrame::GetActiveDocument() const {
    CMDIChildFrame* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

void CMDIFrame::MDIActivate(QMdiSubWindow* window) {
    if (!window)
        return;
    if (auto* frame = dynamic_cast<CMDIChildFrame*>(window))
        frame->ActivateFrame();
    else
        m_pMdiArea->setActiveSubWindow(window);
}

QString CMDIFrame::WindowListText(int index, const QString& title) {
    QString escaped = title;
    escaped.remove(QStringLiteral("[*]"));
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The first nine have their digit as the mnemonic.
    const QString number =
        index < 9 ? QStringLiteral("&%1").arg(index + 1) : QString::number(index + 1);
    return number + QLatin1Char(' ') + escaped;
}

void CMDIFrame::AddWindowList(QMenu* menu) {
    if (!menu)
        return;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        // The list of the last opening goes; the frames of this moment follow the fixed items.
        for (QAction* a : menu->actions())
            if (a->property("korvelWindowList").toBool()) {
                menu->removeAction(a);
                a->deleteLater();
            }
        if (m_bShuttingDown)
            return;
        const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
        if (windows.isEmpty())
            return;
        QAction* separator = menu->addSeparator();
        separator->setProperty("korvelWindowList", true);
        QMdiSubWindow* active = MDIGetActiveSubWindow();
        for (int i = 0; i < int(windows.size()); ++i) {
            QPointer<QMdiSubWindow> w = windows[i];
            QAction* item = menu->addAction(WindowListText(i, w->windowTitle()));
            item->setProperty("korvelWindowList", true);
            item->setCheckable(true);
            item->setChecked(w == active);
            QObject::connect(item, &QAction::triggered, this, [this, w] {
                if (w)
                    MDIActivate(w);
            });
        }
    });
}

int MdiTitleBarHeight(const QMdiSubWindow* window) {
    QStyleOptionTitleBar option;
    option.initFrom(window);
    return window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
}

QSize CMDIFrame::LeastFrameSize(QMdiSubWindow*) const {
    return QSize();
}

namespace {

// The MDI children that an arrangement moves: shown and not minimised, restored from
// maximised, in the given order.
std::vector<QMdiSubWindow*> ArrangedWindows(QMdiArea* area, QMdiArea::WindowOrder order) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList(order))
        if (!w->isHidden() && !w->isMinimized())
            windows.push_back(w);
    for (QMdiSubWindow* w : windows)
        if (w->isMaximized())
            w->showNormal();
    return windows;
}

} // namespace

void CMDIFrame::TileVertically() {
    const std::vector<QMdiSubWindow*> windows =
        ArrangedWindows(m_pMdiArea, QMdiArea::CreationOrder);
    if (windows.empty())
        return;
    const int n = int(windows.size());
    const int columns = n <= 3 ? n : int(std::ceil(std::sqrt(double(n))));
    const QSize room = m_pMdiArea->viewport()->size();
    std::vector<QSize> least;
    for (QMdiSubWindow* w : windows)
        least.push_back(LeastFrameSize(w).expandedTo(QSize(0, 0)));
    int index = 0;
    int x = 0;
    for (int c = 0; c < columns; ++c) {
        // The first columns take the extra windows.
        const int rows = n / columns + (c < n % columns ? 1 : 0);
        // A column is as wide as its widest least size needs.
        int width = room.width() * (c + 1) / columns - room.width() * c / columns;
        for (int r = 0; r < rows && index + r < n; ++r)
            width = std::max(width, least[index + r].width());
        int y = 0;
        for (int r = 0; r < rows && index < n; ++r, ++index) {
            const int height = std::max(room.height() * (r + 1) / rows - room.height() * r / rows,
                                        least[index].height());
            windows[index]->setGeometry(x, y, width, height);
            y += height;
        }
        x += width;
    }
}

void CMDIFrame::Cascade() {
    // From the bottom of the stacking order up, so that the active child ends on top.
    const std::vector<QMdiSubWindow*> windows =
        ArrangedWindows(m_pMdiArea, QMdiArea::StackingOrder);
    if (windows.empty())
        return;
    const int step = std::max(8, MdiTitleBarHeight(windows.front()));
    const QSize room = m_pMdiArea->viewport()->size();
    int offset = 0;
    for (QMdiSubWindow* w : windows) {
        const QSize size = w->size().expandedTo(LeastFrameSize(w));
        // A frame that would leave the area starts again at the top left.
        if (offset > 0 &&
            (offset + size.width() > room.width() || offset + size.height() > room.height()))
            offset = 0;
        w->setGeometry(offset, offset, size.width(), size.height());
        offset += step;
    }
}

void CMDIFrame::AddBarToggle(int id, QWidget* bar) {
    m_bars[id] = bar;
    OnCommand(id, [this, id] {
        QWidget* b = m_bars[id].data();
        if (b)
            b->setVisible(b->isHidden());
    });
    OnUpdateCommand(id, [this, id](CCmdUI& ui) {
        QWidget* b = m_bars[id].data();
        ui.Enable(b != nullptr);
        ui.SetCheck(b && !b->isHidden());
    });
}

std::vector<CCmdTarget*> CMDIFrame::CommandRoute() const {
    if (m_bShuttingDown)
        return {};
    CMDIChildFrame* child = MDIGetActive();
    CView* view = child ? child->GetActiveView() : nullptr;
    CDocument* doc = view ? view->GetDocument() : nullptr;
    return {m_pFirstTarget, view, doc, child, const_cast<CMDIFrame*>(this), &m_app};
}

void CMDIFrame::OnActivationReport(QMdiSubWindow*, bool, QMdiSubWindow*, QMdiSubWindow*) {
    OnUpdateFrameTitle();
}

QString CMDIFrame::FrameTitle() const {
    QString title = m_app.AppTitle();
    QMdiSubWindow* active = MDIGetActiveSubWindow();
    if (active && active->isMaximized() && !active->windowTitle().isEmpty()) {
        // The maximised child has no title bar of its own: its title follows in brackets.
        QString child = active->windowTitle();
        child.remove(QStringLiteral("[*]"));
        return title + QStringLiteral(" - [") + child + QLatin1Char(']');
    }
    if (CDocument* doc = GetActiveDocument())
        title += QStringLiteral(" - ") + doc->GetTitle();
    return title;
}

void CMDIFrame::OnUpdateFrameTitle() {
    const QString title = FrameTitle();
    if (windowTitle() != title) {
        m_bSettingTitle = true;
        setWindowTitle(title);
        m_bSettingTitle = false;
    }
}

void CMDIFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A maximised MDI child writes its own title into the window's; the frame keeps its form.
    if (event->type() == QEvent::WindowTitleChange && m_pActivation && !m_bSettingTitle &&
        !m_bShuttingDown)
        OnUpdateFrameTitle();
}

void CMDIFrame::OnWindowNew() {
    CMDIChildFrame* child = MDIGetActive();
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    CMultiDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    CMDIChildFrame* frame = docTemplate->CreateNewFrame(doc);
    if (frame && !docTemplate->InitialUpdateFrame(frame, doc)) {
        frame->DetachViews();
        delete frame;
    }
}

void CMDIFrame::OnFocusChanged(QWidget* now) {
    // The view that takes the focus becomes the active view of its frame.
    for (QWidget* w = now; w; w = w->parentWidget()) {
        if (auto* view = dynamic_cast<CView*>(w)) {
            if (CMDIChildFrame* frame = view->GetParentFrame())
                frame->SetActiveView(view, false);
            return;
        }
        if (w == this)
            return;
    }
}

void CMDIFrame::ShutDown() {
    if (m_bShuttingDown)
        return;
    m_bShuttingDown = true;
    m_router.SetSuspended(true);
    m_router.SetUpdatesOnInput(false);
    m_pActivation->SetSuspended(true);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
    for (QMdiSubWindow* w : windows) {
        if (auto* frame = dynamic_cast<CMDIChildFrame*>(w)) {
            frame->ForceClose();
            frame->DetachViews();
        } else {
            w->close();
        }
    }
    // Every subwindow goes now, also the closed ones still waiting for their deletion: none may
    // outlive the members of the derived main frame.
    const QList<QMdiSubWindow*> all = m_pMdiArea->findChildren<QMdiSubWindow*>();
    for (QPointer<QMdiSubWindow> w : std::vector<QPointer<QMdiSubWindow>>(all.begin(), all.end())) {
        if (!w)
            continue;
        m_pActivation->Forget(w.data());
        delete w.data();
    }
    m_app.OnMainFrameShutDown();
}

void CMDIFrame::closeEvent(QCloseEvent* event) {
    if (!m_bShuttingDown) {
        if (!m_app.SaveAllModified()) {
            event->ignore();
            return;
        }
        ShutDown();
    }
    QMainWindow::closeEvent(event);
}

void CMDIFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (m_bShuttingDown || !event->mimeData()->hasUrls())
        return;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

void CMDIFrame::dropEvent(QDropEvent* event) {
    if (m_bShuttingDown || !event->mimeData()->hasUrls())
        return;
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    activateWindow();
    for (const QString& p : paths)
        m_app.OpenDocumentFile(p);
}

} // namespace korvel
