#pragma once

#include "framework/ui/CCmdTarget.h"

#include <QMdiSubWindow>

#include <vector>

namespace korvel {

class CDocument;
class CMultiDocTemplate;
class CView;
struct CCreateContext;

// Base of the program's MDI child frames (scene frames and 'solar' frames).
//
// Creation (by the template): CreateClient calls OnCreateClient, which builds the views; the base
// makes one view of the template's class the frame's widget. A frame with panes overrides it,
// creates its splitters, makes its views with the context (CCreateContext::CreateView/Attach) and
// chooses the active view.
//
// Activation: the main frame's activation adapter calls OnMDIActivate on the frame being
// deactivated and then on the frame being activated, each with the frame being activated and the
// frame being deactivated (either may be null, or a subwindow of another class).
//
// Closing: when the frame is the last one of a modified document, the document asks to save
// (Cancel keeps the frame). Once closed, the next frame is activated (OnMDIActivate pairs), the
// frame's views leave the document, the other frames of the document are renumbered,
// OnFrameDestroyed runs, and the document is deleted when no frame shows it any more. The frame
// object itself is deleted at the next turn of the event loop.
class CMDIChildFrame : public QMdiSubWindow, public CCmdTarget {
public:
    CMDIChildFrame();
    ~CMDIChildFrame() override;

    bool CreateClient(const CCreateContext& context);

    // The document of the active view, else the document the frame was made for.
    CDocument* GetActiveDocument() const;
    CView* GetActiveView() const;
    // With notify, the view takes the keyboard focus when this frame is the active one, or, for
    // a frame not shown yet, when it becomes active.
    void SetActiveView(CView* view, bool notify = true);
    const std::vector<CView*>& GetViews() const { return m_views; }
    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Shows the frame (restoring it when minimised) and makes it the active MDI child.
    void ActivateFrame();
    bool IsIconic() const { return isMinimized(); }

    // 0 for the only frame of its document, else 1, 2, ... (set by CDocument::UpdateFrameCounts).
    void SetWindowNumber(int number) { m_nWindow = number; }
    int WindowNumber() const { return m_nWindow; }
    // Title: the document's title, with ":n" when the document has several frames.
    virtual void OnUpdateFrameTitle();

    // Closes without asking to save (used when a document or the program closes).
    void ForceClose();
    bool IsClosed() const { return m_bClosed; }

    // Hooks of the derived frame.
    virtual void OnMDIActivate(bool activate, QMdiSubWindow* activated, QMdiSubWindow* deactivated);
    virtual void OnFrameDestroyed();
    virtual bool CanCloseFrame();

    // Used by views and the creation context.
    void AddView(CView* view);
    void RemoveView(CView* view);
    // Every view leaves this frame and its document.
    void DetachViews();

protected:
    virtual bool OnCreateClient(const CCreateContext& context);
    void closeEvent(QCloseEvent* event) override;

private:
    friend class CMultiDocTemplate;

    std::vector<CView*> m_views;
    CView* m_pActiveView = nullptr;
    CDocument* m_pDocument = nullptr;
    CMultiDocTemplate* m_pDocTemplate = nullptr;
    int m_nWindow = 0;
    bool m_bForceClose = false;
    bool m_bClosed = false;
};

} // namespace korvel
