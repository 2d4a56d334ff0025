/*
 * Builds documents, frames and views from the supplied factories and owns the documents in
 * m_documents. Opening loads the document, registers it, creates a frame and places it in the MDI
 * area; a failing step undoes the ones before it. Closing runs the other way: frames detach their
 * views and then call ReleaseIfUnused, which deletes the document once no view is left. A frame
 * belongs to its caller until addSubWindow hands it to the area.
 */
#include "framework/ui/CMultiDocTemplate.h"

#include "framework/ui/CCreateContext.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/CMDIFrame.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/CView.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>

namespace korvel {

CDocTemplateStrings CDocTemplateStrings::Parse(const QString& entry) {
    // Empty parts are kept so that fields hold their positions. "\nScene\nNew Scene" gives an
    // empty window title, docName "Scene" and fileNewName "New Scene"; the four missing fields
    // become empty strings.
    const QStringList f = entry.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    auto at = [&f](int i) { return i < f.size() ? f[i] : QString(); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6)};
}

CMultiDocTemplate::CMultiDocTemplate(int resourceId, const QString& strings,
                                     DocumentFactory newDocument, FrameFactory newFrame,
                                     ViewFactory newView)
    : m_nResourceId(resourceId), m_strings(CDocTemplateStrings::Parse(strings)),
      m_newDocument(std::move(newDocument)), m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView)) {}

CMultiDocTemplate::~CMultiDocTemplate() = default;

bool CMultiDocTemplate::SamePath(const QString& a, const QString& b) {
    // Two empty paths do not match either, so documents without a path are never taken for one
    // another.
    if (a.isEmpty() || b.isEmpty())
        return false;
    auto key = [](const QString& p) {
        const QFileInfo info(p);
        // The canonical path resolves links but is empty for a file that does not exist; the
        // cleaned absolute path then stands in, so that "x/../a.kv1" still equals "a.kv1".
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return key(a) == key(b);
}

std::vector<CDocument*> CMultiDocTemplate::GetDocuments() const {
    // A separate list of plain pointers lets callers loop while m_documents changes; an entry is
    // valid only until its document is discarded.
    std::vector<CDocument*> docs;
    docs.reserve(m_documents.size());
    for (const auto& d : m_documents)
        docs.push_back(d.get());
    return docs;
}

CDocument* CMultiDocTemplate::FindDocument(const QString& path) const {
    for (const auto& d : m_documents)
        if (SamePath(d->GetPathName(), path))
            return d.get();
    return nullptr;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document) const {
    // With a count of 0 and docName "Scene" this gives "Scene1". The count rises only after
    // OnNewDocument succeeds, so a failure there leaves the number free; closing a document does
    // not give its number back.
    document->SetTitle(m_strings.docName + QString::number(m_nUntitledCount + 1));
}

void CMultiDocTemplate::Discard(CDocument* document) {
    // Erasing the owning pointer deletes the document, so the caller's pointer is dead afterwards.
    // An unknown address changes nothing.
    std::erase_if(m_documents, [document](const auto& d) { return d.get() == document; });
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    if (!path.isEmpty()) {
        if (CDocument* open = FindDocument(path)) {
            const std::vector<CMDIChildFrame*> frames = open->GetFrames();
            if (!frames.empty())
                frames.front()->ActivateFrame();
            return open;
        }
    }
    if (!m_newDocument)
        return nullptr;
    std::unique_ptr<CDocument> owned = m_newDocument();
    if (!owned)
        return nullptr;
    CDocument* document = owned.get();
    // Set before the document is initialised or loaded, so its own code can already reach the
    // template. Until the push_back below, an early return deletes the document through owned.
    document->m_pDocTemplate = this;
    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument())
            return nullptr;
        ++m_nUntitledCount;
    } else {
        if (!document->OnOpenDocument(path))
            return nullptr;
        document->SetPathName(path);
    }
    m_documents.push_back(std::move(owned));
    CMDIChildFrame* frame = CreateNewFrame(document);
    if (!frame || !InitialUpdateFrame(frame, document, makeVisible)) {
        if (frame) {
            frame->DetachViews();
            delete frame;
        }
        // Deleting the frame may already have released the document. Discard only compares
        // addresses, so it then finds nothing.
        Discard(document);
        return nullptr;
    }
    return document;
}

CMDIChildFrame* CMultiDocTemplate::CreateNewFrame(CDocument* document) {
    if (!m_newFrame)
        return nullptr;
    CMDIChildFrame* frame = m_newFrame();
    if (!frame)
        return nullptr;
    // Set before CreateClient, so an overridden OnCreateClient can already use GetDocTemplate.
    frame->m_pDocTemplate = this;
    CCreateContext context{document, this, frame, m_newView};
    if (!frame->CreateClient(context)) {
        // OnCreateClient may fail after some views were made; they leave the document before the
        // frame is deleted.
        frame->DetachViews();
        delete frame;
        return nullptr;
    }
    return frame;
}

bool CMultiDocTemplate::InitialUpdateFrame(CMDIChildFrame* frame, CDocument* document,
                                           bool makeVisible) {
    if (!frame)
        return false;
    CMDIFrame* main = m_pApp ? m_pApp->GetMainFrame() : nullptr;
    // On failure the frame has not been handed to the area, so the caller must delete it.
    if (!main)
        return false;
    QMdiArea* area = main->MdiArea();
    area->addSubWindow(frame);
    // A frame without a size of its own by now gets two thirds of the area, but at least 320 by
    // 240: a viewport of 1200 by 600 gives 800 by 400, one of 300 by 300 gives 320 by 240.
    if (!frame->testAttribute(Qt::WA_Resized)) {
        const QSize room = area->viewport()->size();
        frame->resize(std::max(room.width() * 2 / 3, 320), std::max(room.height() * 2 / 3, 240));
    }
    if (document)
        document->UpdateFrameCounts();
    // The views are initialised before the frame is shown here, so their first display follows
    // OnInitialUpdate.
    for (CView* v : frame->GetViews())
        v->OnInitialUpdate();
    if (makeVisible) {
        frame->show();
        frame->ActivateFrame();
    }
    return true;
}

void CMultiDocTemplate::ReleaseIfUnused(CDocument* document) {
    // Frames must detach their views before calling this, or the document stays.
    if (!document || document->HasViews())
        return;
    Discard(document);
}

void CMultiDocTemplate::CloseAllDocuments() {
    // Loops over a snapshot, because closing a document can remove entries from m_documents. Each
    // address is looked up in a fresh list before it is used.
    for (CDocument* d : GetDocuments()) {
        // A document may have gone with an earlier one's frames.
        const std::vector<CDocument*> now = GetDocuments();
        if (std::find(now.begin(), now.end(), d) != now.end())
            d->OnCloseDocument();
    }
}

} // namespace korvel
