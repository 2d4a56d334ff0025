#pragma once

#include "framework/ui/CCmdTarget.h"

class QWidget;

namespace korvel {

class CDocument;
class CMDIChildFrame;
class CObject;

// Base of the views of a document. A view is a widget of its own kind that also derives from
// CView, passing itself:
//   class CGScView3D : public QOpenGLWidget, public CView {
//       explicit CGScView3D(QWidget* parent) : QOpenGLWidget(parent), CView(this) {}
//   };
// The frame's creation context attaches the view to its document and frame (CCreateContext);
// the view is then in the command route while it is the active view of the active frame.
// A view leaves its document when its frame closes or when it is destroyed; GetDocument() and
// GetParentFrame() are null from then on.
class CView : public CCmdTarget {
public:
    explicit CView(QWidget* self);
    ~CView() override;

    QWidget* Widget() const { return m_pWidget; }
    CDocument* GetDocument() const { return m_pDocument; }
    CMDIChildFrame* GetParentFrame() const { return m_pFrame; }

    // Called once after the frame's views are created and the document is loaded or new,
    // before the frame is shown. The base calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // Called by CDocument::UpdateAllViews for every view except the sender. The base repaints
    // the widget.
    virtual void OnUpdate(CView* sender, long hint, CObject* object);

private:
    friend class CDocument;
    friend class CMDIChildFrame;

    QWidget* m_pWidget;
    CDocument* m_pDocument = nullptr;
    CMDIChildFrame* m_pFrame = nullptr;
};

} // namespace korvel
