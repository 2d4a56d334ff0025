#pragma once

#include "framework/ui/CCmdTarget.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPrinter;

namespace korvel {

class CDocument;
class CMDIFrame;
class CMultiDocTemplate;
class CRecentFileList;

// Base of the program's application object (one at a time; CUiApp::Get() finds it). It does not
// own the QApplication, which main() creates first.
//
// Start-up steps it offers, in the order a program calls them:
//   SetRegistryKey("Vintrel");          // organisation of the stored settings
//   LoadStdProfileSettings(4);          // the recent-file list, the only stored setting
//   AddDocTemplate(...);
//   SetMainFrame(...);                  // the main window
//   ProcessShellCommand(arguments);     // a file to open, or a new document
//
// Commands handled here (last in the route): ID_FILE_NEW, ID_FILE_OPEN (a plain open dialog;
// a program replaces OnFileOpen), the recent files ID_FILE_MRU_FILE1 ... (an entry that fails to
// open leaves the list), ID_APP_EXIT (closes the main window, which asks to save).
//
// It owns the one printer of the program (Printer()): print setup changes it, and the views'
// print commands print on it, so its settings hold from one job to the next during a run.
class CUiApp : public CCmdTarget {
public:
    // appName: the application's name under the organisation and the window title ("Korvel").
    explicit CUiApp(QString appName);
    ~CUiApp() override;

    static CUiApp* Get();

    const QString& AppName() const { return m_strAppName; }
    // The main window's title; the application name unless set.
    const QString& AppTitle() const { return m_strAppTitle; }
    void SetAppTitle(const QString& title) { m_strAppTitle = title; }

    void SetRegistryKey(const QString& organisation);
    const QString& RegistryKey() const { return m_strOrganisation; }
    void LoadStdProfileSettings(int recentFileCount = 4);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFiles.get(); }
    void AddToRecentFileList(const QString& path);

    CMultiDocTemplate* AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CMultiDocTemplate>>& GetDocTemplates() const {
        return m_templates;
    }
    std::vector<CDocument*> GetDocuments() const;

    void SetMainFrame(std::unique_ptr<CMDIFrame> frame);
    CMDIFrame* GetMainFrame() const { return m_pMainFrame.get(); }

    // Opens the file with the first template (an open path only activates its document).
    virtual CDocument* OpenDocumentFile(const QString& path);
    // The first argument that is not an option is opened; without one a new document is made.
    // False when the file could not be opened.
    bool ProcessShellCommand(const QStringList& arguments);

    // The program's printer, made at the first use at the printer's own resolution (a page's
    // size in device pixels is the printer's, not the screen's).
    QPrinter& Printer();

    // Asks every modified document to save; false when the user cancelled.
    bool SaveAllModified();
    void CloseAllDocuments();

    // Called by the main frame's ShutDown: documents without frames go.
    void OnMainFrameShutDown();

protected:
    virtual void OnFileNew();
    virtual void OnFileOpen();
    void OnOpenRecentFile(int id);
    void OnAppExit();

private:
    QString m_strAppName;
    QString m_strAppTitle;
    QString m_strOrganisation;
    std::unique_ptr<CRecentFileList> m_pRecentFiles;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    std::unique_ptr<CMDIFrame> m_pMainFrame;
    std::unique_ptr<QPrinter> m_pPrinter;
};

} // namespace korvel
