#pragma once

#include "app/CFolderArchitecture.h"
#include "framework/ui/CUiApp.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QUrl;

namespace korvel {

class CGScMainFrame;
class CMultiDocTemplate;

// The program's application object: start-up in a fixed order, the folder architecture of the
// installation, the one template of scene documents, and the application's commands: File New,
// File Open (only "kv1" files), Print Setup, the folder-architecture report, About and the help.
class CKV_App : public CUiApp {
public:
    static constexpr int kVersionMajor = 2;
    static constexpr int kVersionMinor = 1;
    static constexpr int kVersionPatch = 9;

    CKV_App();
    ~CKV_App() override;

    // Start-up. modulePath: the program file (empty: the running program's). arguments: the
    // command line without the program (a file to open; none opens a new scene). False when the
    // main window could not be made or the command line failed: the program then ends.
    bool InitInstance(const QStringList& arguments, const QString& modulePath = QString());

    // The folder search of start-up (also run by InitInstance).
    void ExploreActualFA(const QString& modulePath);
    const CFolderArchitecture& Folders() const { return m_folders; }
    const QString& LastSceneFolder() const { return m_strLastSceneFolder; }
    CMultiDocTemplate* SceneTemplate() const { return m_pDocTemplate; }
    CGScMainFrame* MainFrame() const;

    // The folder the File Open dialog starts in.
    QString FileOpenInitialFolder() const;
    // The message of the folder-architecture report and of the help command.
    void ShowFolderArchitecture();
    void ShowHelp();
    void ShowAbout();
    // The page setup of the program's printer (CUiApp::Printer()), on which the views print.
    void OnFilePrintSetup();

    // Opens a page in the desktop's browser; tests install their own.
    using UrlOpener = std::function<bool(const QUrl&)>;
    void SetUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

    static QString VersionText();

protected:
    void OnFileOpen() override;

private:
    CFolderArchitecture m_folders;
    QString m_strLastSceneFolder;
    CMultiDocTemplate* m_pDocTemplate = nullptr;
    UrlOpener m_urlOpener;
};

} // namespace korvel
