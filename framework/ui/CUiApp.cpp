#include "framework/ui/CUiApp.h"

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIFrame.h"
#include "framework/ui/CMultiDocTemplate.h"
#include "framework/ui/CRecentFileList.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/StdCommandIds.h"

#include <QFileInfo>
#include <QPrinter>

namespace korvel {

namespace {

CUiApp*& Current() {
    static CUiApp* app = nullptr;
    return app;
}

} // namespace

CUiApp::CUiApp(QString appName)
    : m_strAppName(std::move(appName)), m_strAppTitle(m_strAppName),
      m_strOrganisation(m_strAppName) {
    Current() = this;
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](int id) { OnOpenRecentFile(id); });
    OnUpdateCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](CCmdUI& ui) {
        const int index = ui.Id() - ID_FILE_MRU_FILE1;
        const CRecentFileList* list = m_pRecentFiles.get();
        const int count = list ? list->Count() : 0;
        if (index < count) {
            ui.SetText(list->MenuText(index));
            ui.SetVisible(true);
            ui.Enable(true);
        } else {
            // An empty list keeps its first entry as a disabled placeholder.
            ui.SetVisible(index == 0 && list != nullptr);
            ui.Enable(false);
        }
    });
}

CUiApp::~CUiApp() {
    if (m_pMainFrame)
        m_pMainFrame->ShutDown();
    m_pMainFrame.reset();
    m_templates.clear();
    if (Current() == this)
        Current() = nullptr;
}

CUiApp* CUiApp::Get() {
    return Current();
}

void CUiApp::SetRegistryKey(const QString& organisation) {
    m_strOrganisation = organisation;
}

void CUiApp::LoadStdProfileSettings(int recentFileCount) {
    m_pRecentFiles =
        std::make_unique<CRecentFileList>(m_strOrganisation, m_strAppName, recentFileCount);
    m_pRecentFiles->Load();
}

void CUiApp::AddToRecentFileList(const QString& path) {
    if (m_pRecentFiles)
        m_pRecentFiles->Add(path);
}

CMultiDocTemplate* CUiApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate) {
    if (!docTemplate)
        return nullptr;
    docTemplate->m_pApp = this;
    m_templates.push_back(std::move(docTemplate));
    return m_templates.back().get();
}

std::vector<CDocument*> CUiApp::GetDocuments() const {
    std::vector<CDocument*> docs;
    for (const auto& t : m_templates)
        for (CDocument* d : t->GetDocuments())
            docs.push_back(d);
    return docs;
}

void CUiApp::SetMainFrame(std::unique_ptr<CMDIFrame> frame) {
    if (m_pMainFrame)
        m_pMainFrame->ShutDown();
    m_pMainFrame = std::move(frame);
}

CDocument* CUiApp::OpenDocumentFile(const QString& path) {
    if (m_templates.empty() || path.isEmpty())
        return nullptr;
    return m_templates.front()->OpenDocumentFile(path);
}

bool CUiApp::ProcessShellCommand(const QStringList& arguments) {
    for (const QString& a : arguments)
        if (!a.startsWith(QLatin1Char('-')))
            return OpenDocumentFile(a) != nullptr;
    OnFileNew();
    return true;
}

QPrinter& CUiApp::Printer() {
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}

bool CUiApp::SaveAllModified() {
    for (CDocument* d : GetDocuments())
        if (!d->SaveModified())
            return false;
    return true;
}

void CUiApp::CloseAllDocuments() {
    for (const auto& t : m_templates)
        t->CloseAllDocuments();
}

void CUiApp::OnMainFrameShutDown() {
    for (const auto& t : m_templates)
        for (CDocument* d : t->GetDocuments())
            t->ReleaseIfUnused(d);
}

void CUiApp::OnFileNew() {
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(QString());
}

void CUiApp::OnFileOpen() {
    if (m_templates.empty())
        return;
    IDialogs::FileOptions options;
    options.title = QStringLiteral("Open");
    options.filter = m_templates.front()->Strings().QtFilter();
    QString ext = m_templates.front()->Strings().filterExt;
    options.defaultSuffix = ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
    const std::optional<QString> path =
        UiDialogs().GetOpenFileName(CDocument::DialogParent(), options);
    if (path && !path->isEmpty())
        OpenDocumentFile(*path);
}

void CUiApp::OnOpenRecentFile(int id) {
    if (!m_pRecentFiles)
        return;
    const int index = id - ID_FILE_MRU_FILE1;
    const QString path = m_pRecentFiles->Entry(index);
    if (path.isEmpty())
        return;
    if (!OpenDocumentFile(path))
        m_pRecentFiles->Remove(m_pRecentFiles->Entries().indexOf(path));
}

void CUiApp::OnAppExit() {
    if (m_pMainFrame)
        m_pMainFrame->close();
}

} // namespace korvel
