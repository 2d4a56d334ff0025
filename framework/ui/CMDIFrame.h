#pragma once

#include "framework/ui/CCmdTarget.h"
#include "framework/ui/CCommandRouter.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QMdiArea;
class QMenu;
class QMdiSubWindow;

namespace korvel {

class CDocument;
class CMDIChildFrame;
class CMdiActivationAdapter;
class CUiApp;
class CView;

// Base of the program's main window: a QMainWindow around a QMdiArea, with the command router,
// the activation adapter and the window commands.
//
// Command route (CCommandRouter): the first handler (SetFirstCommandTarget: the bar manager),
// the active view of the active child frame, that view's document, the active child frame, this
// main frame, the application. "Active child frame" is the frame the activation adapter last
// reported as activated; it stays while the application has lost the focus.
//
// Commands handled here: ID_WINDOW_NEW (a further frame on the active document) and the bar
// toggles registered with AddBarToggle (checked while the bar is shown).
//
// Closing the main window asks every modified document to save (Cancel keeps the program
// running), then shuts down. ShutDown stops command updates and activation reports, closes and
// deletes every child frame, and so leaves nothing that could call back into the program's
// objects. A derived main frame whose members are used by views or frames calls ShutDown first
// in its own destructor (Qt deletes child widgets only after the derived class's members).
//
// Files dropped on the window are opened through CUiApp::OpenDocumentFile.
class CMDIFrame : public QMainWindow, public CCmdTarget {
public:
    explicit CMDIFrame(CUiApp& app, QWidget* parent = nullptr);
    ~CMDIFrame() override;

    CUiApp& App() const { return m_app; }
    QMdiArea* MdiArea() const { return m_pMdiArea; }
    CMdiActivationAdapter& Activation() const { return *m_pActivation; }
    CCommandRouter& Router() { return m_router; }

    void SetFirstCommandTarget(CCmdTarget* target) { m_pFirstTarget = target; }
    CCmdTarget* FirstCommandTarget() const { return m_pFirstTarget; }

    // The active (or, while the application is inactive, the last active) child.
    QMdiSubWindow* MDIGetActiveSubWindow() const;
    CMDIChildFrame* MDIGetActive() const;
    CView* GetActiveView() const;
    CDocument* GetActiveDocument() const;
    void MDIActivate(QMdiSubWindow* window);
    // The MDI children side by side in columns (minimised ones stay where they are). A child
    // gets at least its least size (LeastFrameSize): then the columns and rows grow beyond the
    // area, which scrolls.
    void TileVertically();
    // The MDI children one over the other, each a title bar's height further right and down,
    // the active one on top; each keeps its size (restored when maximised), grown to its least
    // size (minimised ones stay where they are).
    void Cascade();
    // The least frame size a child needs to show its content; empty for no such need. The
    // base asks nothing of any child.
    virtual QSize LeastFrameSize(QMdiSubWindow* window) const;
    // Each time the menu opens, it lists the MDI children after its own items: numbered in
    // their order ("&1 title" ...), the active one checked; choosing one activates it.
    void AddWindowList(QMenu* menu);
    // The menu text of the child at index (from 0) with the given window title.
    static QString WindowListText(int index, const QString& title);

    // A command id that shows or hides a bar (toolbar, status bar), checked while it is shown.
    void AddBarToggle(int id, QWidget* bar);

    bool IsShuttingDown() const { return m_bShuttingDown; }
    void ShutDown();

    // The window title: the application title, and " - " with the active document's title;
    // while the active child is maximised, " - [" with the child's title "]" instead.
    virtual void OnUpdateFrameTitle();
    QString FrameTitle() const;

protected:
    virtual std::vector<CCmdTarget*> CommandRoute() const;
    // Called after the frames' own OnMDIActivate for every activation report. The base retitles
    // the window.
    virtual void OnActivationReport(QMdiSubWindow* frame, bool activate, QMdiSubWindow* activated,
                                    QMdiSubWindow* deactivated);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnWindowNew();
    void OnFocusChanged(QWidget* now);

    CUiApp& m_app;
    QMdiArea* m_pMdiArea;
    std::unique_ptr<CMdiActivationAdapter> m_pActivation;
    CCommandRouter m_router;
    CCmdTarget* m_pFirstTarget = nullptr;
    std::map<int, QPointer<QWidget>> m_bars;
    bool m_bShuttingDown = false;
    bool m_bSettingTitle = false;
};

// The height of an MDI child's title bar in its style.
int MdiTitleBarHeight(const QMdiSubWindow* window);

} // namespace korvel
