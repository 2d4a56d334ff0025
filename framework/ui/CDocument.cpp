#include "framework/ui/CDocument.h"

#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/CMDIFrame.h"
#include "framework/ui/CMultiDocTemplate.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/CView.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/StdCommandIds.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace korvel {

CDocument::CDocument() {
    OnCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { DoSave(QString()); });
    OnCommand(ID_FILE_CLOSE, [this] {
        if (SaveModified())
            OnCloseDocument();
    });
}

CDocument::~CDocument() {
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
    m_views.clear();
}

QWidget* CDocument::DialogParent() {
    CUiApp* app = CUiApp::Get();
    return app ? app->GetMainFrame() : nullptr;
}

void CDocument::SetPathName(const QString& path, bool addToRecent) {
    m_strPathName =
        path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    SetTitle(QFileInfo(m_strPathName).fileName());
    if (addToRecent && !m_strPathName.isEmpty())
        if (CUiApp* app = CUiApp::Get())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(const QString& title) {
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    if (view->m_pDocument && view->m_pDocument != this)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
}

std::vector<CMDIChildFrame*> CDocument::GetFrames() const {
    std::vector<CMDIChildFrame*> frames;
    for (CView* v : m_views) {
        CMDIChildFrame* f = v->GetParentFrame();
        if (f && std::find(frames.begin(), frames.end(), f) == frames.end())
            frames.push_back(f);
    }
    return frames;
}

void CDocument::UpdateAllViews(CView* sender, long hint, CObject* object) {
    // A copy: a view may close or add views while it updates.
    const std::vector<CView*> views = m_views;
    for (CView* v : views)
        if (v != sender && std::find(m_views.begin(), m_views.end(), v) != m_views.end())
            v->OnUpdate(sender, hint, object);
}

void CDocument::UpdateFrameCounts() {
    const std::vector<CMDIChildFrame*> frames = GetFrames();
    const int n = int(frames.size());
    for (int i = 0; i < n; ++i) {
        frames[i]->SetWindowNumber(n > 1 ? i + 1 : 0);
        frames[i]->OnUpdateFrameTitle();
    }
    if (CUiApp* app = CUiApp::Get())
        if (CMDIFrame* main = app->GetMainFrame())
            main->OnUpdateFrameTitle();
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& path) {
    DeleteContents();
    SetModifiedFlag(false);
    QString error;
    if (!LoadFromFile(path, error)) {
        DeleteContents();
        SetModifiedFlag(false);
        if (!error.isEmpty())
            UiDialogs().MessageBox(DialogParent(),
                                   QStringLiteral("Unable to open the file\n") +
                                       QDir::toNativeSeparators(path) + QStringLiteral("\n") +
                                       error,
                                   IDialogs::Buttons::Ok, IDialogs::Icon::Warning);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path) {
    QString error;
    if (!SaveToFile(path, error)) {
        if (!error.isEmpty())
            UiDialogs().MessageBox(DialogParent(),
                                   QStringLiteral("Unable to save the file\n") +
                                       QDir::toNativeSeparators(path) + QStringLiteral("\n") +
                                       error,
                                   IDialogs::Buttons::Ok, IDialogs::Icon::Warning);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument() {
    const std::vector<CMDIChildFrame*> frames = GetFrames();
    CMultiDocTemplate* docTemplate = m_pDocTemplate;
    if (frames.empty()) {
        if (docTemplate)
            docTemplate->ReleaseIfUnused(this);
        return;
    }
    // Closing the last frame deletes this document: nothing of it is touched afterwards.
    for (CMDIChildFrame* f : frames)
        f->ForceClose();
}

void CDocument::DeleteContents() {}

bool CDocument::SaveModified() {
    if (!IsModified())
        return true;
    const QString name =
        m_strPathName.isEmpty() ? m_strTitle : QDir::toNativeSeparators(m_strPathName);
    switch (UiDialogs().MessageBox(DialogParent(),
                                   QStringLiteral("Save changes to ") + name + QStringLiteral("?"),
                                   IDialogs::Buttons::YesNoCancel, IDialogs::Icon::Question)) {
    case IDialogs::Answer::Yes:
        return DoFileSave();
    case IDialogs::Answer::No:
        return true;
    default:
        return false;
    }
}

bool CDocument::CanCloseFrame(CMDIChildFrame* frame) {
    for (CMDIChildFrame* f : GetFrames())
        if (f != frame)
            return true;
    return SaveModified();
}

bool CDocument::DoFileSave() {
    const QFileInfo info(m_strPathName);
    if (m_strPathName.isEmpty() || (info.exists() && !info.isWritable()))
        return DoSave(QString());
    return DoSave(m_strPathName);
}

bool CDocument::DoSave(const QString& path, bool replace) {
    QString target = path;
    if (target.isEmpty()) {
        IDialogs::FileOptions options;
        options.title = QStringLiteral("Save As");
        QString ext;
        if (m_pDocTemplate) {
            options.filter = m_pDocTemplate->Strings().QtFilter();
            ext = m_pDocTemplate->Strings().filterExt;
            options.defaultSuffix = ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
        }
        if (!m_strPathName.isEmpty()) {
            const QFileInfo info(m_strPathName);
            options.directory = info.absolutePath();
            options.fileName = info.fileName();
        } else {
            QString name = m_strTitle;
            // Characters a file name cannot hold are left out.
            name.remove(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")));
            if (!ext.isEmpty() && !name.endsWith(ext, Qt::CaseInsensitive))
                name += ext;
            options.fileName = name;
        }
        const std::optional<QString> chosen = UiDialogs().GetSaveFileName(DialogParent(), options);
        if (!chosen || chosen->isEmpty())
            return false;
        target = *chosen;
    }
    if (!OnSaveDocument(target))
        return false;
    if (replace)
        SetPathName(target);
    return true;
}

bool CDocument::LoadFromFile(const QString&, QString& error) {
    error = QStringLiteral("This kind of document cannot be read.");
    return false;
}

bool CDocument::SaveToFile(const QString&, QString& error) {
    error = QStringLiteral("This kind of document cannot be written.");
    return false;
}

} // namespace korvel
