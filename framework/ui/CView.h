#pragma once

#include "framework/ui/CCmdTarget.h"

class QPainter;
class QWidget;

namespace korvel {

class CDocument;
class CMDIChildFrame;
class CObject;
struct CPrintInfo;

// Base of the views of a document. A view is a widget of its own kind that also derives from
// CView, passing itself:
//   class CGScView3D : public QOpenGLWidget, public CView {
//       explicit CGScView3D(QWidget* parent) : QOpenGLWidget(parent), CView(this) {}
//   };
// The frame's creation context attaches the view to its document and frame (CCreateContext);
// the view is then in the command route while it is the active view of the active frame.
// A view leaves its document when its frame closes or when it is destroyed; GetDocument() and
// GetParentFrame() are null from then on.
//
// Printing: a view that prints calls EnablePrinting() in its constructor. It then handles
// ID_FILE_PRINT (the print dialog first), ID_FILE_PRINT_DIRECT (the printer's current settings)
// and ID_FILE_PRINT_PREVIEW (a preview window) on the application's printer
// (CUiApp::Printer()) while it is in the command route; where no view handles them the commands
// are disabled. The commands drive the printing hooks below (the order is in PrintFlow.h):
//   bool OnPreparePrinting(CPrintInfo& info) override {
//       info.maxPage = 1;                       // the view's pages
//       return DoPreparePrinting(info);         // the print dialog; false: cancelled
//   }
//   void OnPrint(QPainter& painter, CPrintInfo& info) override {
//       painter.drawImage(target, image);       // info.pageRect: the printable page
//   }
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

    // Printing hooks, called by the print commands (PrintFlow.h).
    // Before anything is printed or previewed; false cancels the job. The base returns
    // DoPreparePrinting(info).
    virtual bool OnPreparePrinting(CPrintInfo& info);
    // Once a job (or a layout of the preview), with the painter open on info.printer and
    // info.pageRect set. The base does nothing.
    virtual void OnBeginPrinting(QPainter& painter, CPrintInfo& info);
    // Once a page, info.currentPage. The base does nothing.
    virtual void OnPrint(QPainter& painter, CPrintInfo& info);
    // After the last page, the painter still open. The base does nothing.
    virtual void OnEndPrinting(QPainter& painter, CPrintInfo& info);

protected:
    // The print dialog on info.printer, unless the job is a preview or a direct print (then
    // true at once). On OK the chosen pages are in info.fromPage and info.toPage. False when
    // the user cancelled.
    bool DoPreparePrinting(CPrintInfo& info);
    // Registers the handlers of ID_FILE_PRINT, ID_FILE_PRINT_DIRECT and ID_FILE_PRINT_PREVIEW.
    void EnablePrinting();

private:
    friend class CDocument;
    friend class CMDIChildFrame;

    QWidget* m_pWidget;
    CDocument* m_pDocument = nullptr;
    CMDIChildFrame* m_pFrame = nullptr;
};

} // namespace korvel
