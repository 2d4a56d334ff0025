#pragma once

#include "framework/ui/CCmdTarget.h"

#include <QString>

#include <vector>

class QWidget;

namespace korvel {

class CMDIChildFrame;
class CMultiDocTemplate;
class CObject;
class CView;

// Base of the program's documents.
//
// A document has a path (empty until saved or opened), a title (the file name, or "Scene1" ...
// for a new one), a modified flag and its views. Its template creates it, loads or initialises
// it, and deletes it once its last frame has closed.
//
// The derived document reads and writes its bytes in LoadFromFile and SaveToFile; the base does
// the rest: OnOpenDocument empties the document and loads, OnSaveDocument saves and clears the
// modified flag, and both report a failure in a message box (through UiDialogs) when the derived
// class gives an error text. A derived class that reported a failure itself returns false with an
// empty error text.
//
// Commands handled here (in the route after the active view): ID_FILE_SAVE, ID_FILE_SAVE_AS,
// ID_FILE_CLOSE.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    const QString& GetPathName() const { return m_strPathName; }
    // Stores the path (absolute), makes the file name the title, retitles the frames and, when
    // addToRecent, puts the path first in the application's recent-file list.
    virtual void SetPathName(const QString& path, bool addToRecent = true);
    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title);

    virtual bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    const std::vector<CView*>& GetViews() const { return m_views; }
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    bool HasViews() const { return !m_views.empty(); }
    void AddView(CView* view);
    void RemoveView(CView* view);
    // The frames that show this document, in the order of their first view.
    std::vector<CMDIChildFrame*> GetFrames() const;
    // Calls OnUpdate of every view except the sender.
    void UpdateAllViews(CView* sender, long hint = 0, CObject* object = nullptr);
    // Numbers the frames ("Scene1:1", "Scene1:2"; a lone frame has no number), retitles them and
    // the main window.
    void UpdateFrameCounts();

    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Life cycle, called by the template.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // Closes every frame of the document without asking; the document is deleted afterwards.
    // Nothing of the document may be used after this call.
    virtual void OnCloseDocument();
    // Empties the document's data. The base does nothing.
    virtual void DeleteContents();

    // Asks "Save changes to ...?" when the document is modified: Yes saves (false when saving
    // fails or is cancelled), No discards, Cancel keeps the document open. True when it may close.
    virtual bool SaveModified();
    // True when the frame may close: another frame still shows the document, or SaveModified.
    virtual bool CanCloseFrame(CMDIChildFrame* frame);
    // Saves to the document's path; without a path, or when the file is read-only, asks for a
    // path as Save As does.
    bool DoFileSave();
    // Saves to path; an empty path asks for one first. With replace the path becomes the
    // document's path. False when cancelled or when saving failed.
    bool DoSave(const QString& path, bool replace = true);

    // The window dialogs of this document belong to: the main window, or null.
    static QWidget* DialogParent();

protected:
    // Reads the file into the (emptied) document. The base fails with an error text.
    virtual bool LoadFromFile(const QString& path, QString& error);
    // Writes the document to the file. The base fails with an error text.
    virtual bool SaveToFile(const QString& path, QString& error);

private:
    friend class CMultiDocTemplate;

    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;
    std::vector<CView*> m_views;
    CMultiDocTemplate* m_pDocTemplate = nullptr;
};

} // namespace korvel
