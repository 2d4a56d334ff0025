#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace korvel {

class CDocument;
class CMDIChildFrame;
class CUiApp;
class CView;

// The document strings of a template, parsed from a string-table entry of seven fields separated
// by line feeds: window title, document name, new-file name, filter name, filter extension,
// registry type id, registry type name. Example:
// "\nScene\nNew Scene\nScene Files (*.kv1)\n.kv1\nkv1file\n3D Scene".
struct CDocTemplateStrings {
    QString windowTitle;
    QString docName;     // "Scene": new documents are titled "Scene1", "Scene2", ...
    QString fileNewName; // "New Scene"
    QString filterName;  // "Scene Files (*.kv1)"
    QString filterExt;   // ".kv1"
    QString regFileTypeId;
    QString regFileTypeName;

    static CDocTemplateStrings Parse(const QString& entry);
    // The filter for the file dialogs: the filter name, which holds its patterns in parentheses.
    QString QtFilter() const { return filterName; }
};

// The template of one kind of document shown in MDI child frames: it creates the document, the
// frame and the frame's views from factories the program supplies, and owns its open documents.
//
//   app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
//       IDR_SCENETYPE, texts,
//       [] { return std::make_unique<CGScDoc>(); },
//       [] { return new CGScChildFrm2; },
//       [](QWidget* parent) -> CView* { return new CGScView3D(parent); }));
//
// Opening: a path that is already open activates the first frame of its document. Otherwise the
// document is created and loaded (or initialised, for a new one, and titled docName + number);
// when that fails nothing is left behind. Then the frame is created and builds its views
// (CMDIChildFrame::OnCreateClient), the frame is added to the main window's MDI area, the views
// get OnInitialUpdate, and the frame is shown and activated.
class CMultiDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    // A new frame, not yet shown; Qt owns it once it is in the MDI area.
    using FrameFactory = std::function<CMDIChildFrame*()>;
    using ViewFactory = std::function<CView*(QWidget* parent)>;

    CMultiDocTemplate(int resourceId, const QString& strings, DocumentFactory newDocument,
                      FrameFactory newFrame, ViewFactory newView);
    ~CMultiDocTemplate();
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    int ResourceId() const { return m_nResourceId; }
    const CDocTemplateStrings& Strings() const { return m_strings; }
    CUiApp* App() const { return m_pApp; }

    // An empty path makes a new document. Returns the document, or null when it failed.
    CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);
    // A further frame on an open document (Window / New Window): created with its views, or null.
    CMDIChildFrame* CreateNewFrame(CDocument* document);
    // Adds the frame to the MDI area, numbers the document's frames, runs OnInitialUpdate of the
    // frame's views and, with makeVisible, shows and activates the frame.
    bool InitialUpdateFrame(CMDIChildFrame* frame, CDocument* document, bool makeVisible = true);

    // The open documents in the order they were opened.
    std::vector<CDocument*> GetDocuments() const;
    CDocument* FindDocument(const QString& path) const;
    // Deletes the document when no view shows it any more.
    void ReleaseIfUnused(CDocument* document);
    // Closes every document without asking.
    void CloseAllDocuments();

    static bool SamePath(const QString& a, const QString& b);

private:
    friend class CUiApp;

    void SetDefaultTitle(CDocument* document) const;
    void Discard(CDocument* document);

    int m_nResourceId;
    CDocTemplateStrings m_strings;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    int m_nUntitledCount = 0;
    CUiApp* m_pApp = nullptr;
};

} // namespace korvel
