#pragma once

#include <functional>

class QWidget;

namespace korvel {

class CDocument;
class CMDIChildFrame;
class CMultiDocTemplate;
class CView;

// What a child frame needs to build its views (CMDIChildFrame::OnCreateClient): the document,
// the template, the frame, and the template's view factory.
struct CCreateContext {
    CDocument* document = nullptr;
    CMultiDocTemplate* docTemplate = nullptr;
    CMDIChildFrame* frame = nullptr;
    std::function<CView*(QWidget* parent)> newView;

    // A view of the template's class, child of parent, attached to the document and the frame;
    // null when the template has no view factory or the factory fails.
    CView* CreateView(QWidget* parent) const;
    // Attaches a view the frame made itself (a further pane) to the document and the frame.
    void Attach(CView* view) const;
};

} // namespace korvel
