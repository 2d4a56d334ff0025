#include "app/CKV_App.h"

#include "app/CAboutDlg.h"
#include "app/CGScChildFrm2.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMultiDocTemplate.h"
#include "framework/ui/CRecentFileList.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/NumberText.h"
#include "render/view/CGScView3D.h"
#include "render/view/ViewGLProbe.h"
#include "res/CommandIds.h"
#include "res/CommandTexts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QUrl>

namespace korvel {

namespace {

const char* const kSceneFilter = "Scene Files (*.kv1)";
const char* const kHelpAddress = "https://korvel.example.org/help";

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void Message(const QString& text, IDialogs::Icon icon = IDialogs::Icon::Warning) {
    UiDialogs().MessageBox(CDocument::DialogParent(), text, IDialogs::Buttons::Ok, icon);
}

} // namespace

CKV_App::CKV_App() : CUiApp(QStringLiteral("Korvel")) {
    SetAppTitle(QString::fromLatin1(ProgramString(AFX_IDS_APP_TITLE)));
    m_urlOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    OnCommand(ID_FOLDER_ARCHITECTURE, [this] { ShowFolderArchitecture(); });
    OnCommand(ID_APP_ABOUT, [this] { ShowAbout(); });
    OnCommand(ID_HTML_HELP, [this] { ShowHelp(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

CKV_App::~CKV_App() {
    // The main window and its frames go before the members they may use.
    SetMainFrame(nullptr);
}

CGScMainFrame* CKV_App::MainFrame() const {
    return dynamic_cast<CGScMainFrame*>(GetMainFrame());
}

QString CKV_App::VersionText() {
    return FormatNumber("%i.%i.%i", kVersionMajor, kVersionMinor, kVersionPatch);
}

bool CKV_App::InitInstance(const QStringList& arguments, const QString& modulePath) {
    // 1. (3D controls are the toolkit's own.) 2. and 3. The settings: only the recent files.
    SetRegistryKey(QStringLiteral("Vintrel"));
    LoadStdProfileSettings(4);

    // 4. The template of scene documents.
    m_pDocTemplate = AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        IDR_SCENETYPE, QString::fromLatin1(ProgramString(IDR_SCENETYPE)),
        [] { return std::make_unique<CGScDoc>(); },
        []() -> CMDIChildFrame* { return new CGScChildFrm2; },
        [](QWidget* parent) -> CView* { return new CGScView3D(parent); }));

    // 5. The main window (it accepts dropped files).
    auto main = std::make_unique<CGScMainFrame>(*this);
    if (!main->IsCreated())
        return false;
    main->setWindowTitle(QString::fromLatin1(ProgramString(IDR_MAINFRAME)));
    SetMainFrame(std::move(main));

    // 7. The folder architecture.
    ExploreActualFA(modulePath.isEmpty() ? QCoreApplication::applicationFilePath() : modulePath);

    // Before any document is read: the texture size limit of the graphics system.
    InitTextureLimitFromGL();

    // 9. The main window shows (before the command line: the first frame is sized in it).
    CMDIFrame* frame = GetMainFrame();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        frame->resize(std::max(640, room.width() * 9 / 10), std::max(480, room.height() * 9 / 10));
    }
    frame->show();

    // 8. The command line.
    if (!ProcessShellCommand(arguments))
        return false;
    frame->Router().ScheduleUpdatePass();
    return true;
}

void CKV_App::ExploreActualFA(const QString& modulePath) {
    m_folders.Explore(modulePath);
}

void CKV_App::ShowFolderArchitecture() {
    Message(m_folders.ReportText(), IDialogs::Icon::Information);
}

void CKV_App::ShowAbout() {
    CAboutDlg dialog(CDocument::DialogParent());
    UiDialogs().Exec(dialog);
}

void CKV_App::OnFilePrintSetup() {
    QPageSetupDialog dialog(&Printer(), CDocument::DialogParent());
    UiDialogs().Exec(dialog);
}

void CKV_App::ShowHelp() {
    const QString help = QLatin1String(CFolderArchitecture::kHelpFileName);
    if (!m_folders.HelpFilePath().isEmpty()) {
        // Without a browser to show the page the user learns where it is.
        if (!m_urlOpener || !m_urlOpener(QUrl::fromLocalFile(m_folders.HelpFilePath())))
            Message(QStringLiteral("Unable to open the Help file\n'") + help +
                    QStringLiteral("'\nin a web browser: no browser could be started.") +
                    QStringLiteral("\n\nThe Help file is\n") + Native(m_folders.HelpFilePath()) +
                    QStringLiteral("\nOpen it with a web browser of your choice."));
        return;
    }
    if (m_folders.InstallationFolder().isEmpty()) {
        Message(QStringLiteral("The Folder Architecture is not defined!") +
                QStringLiteral("\nUnable to find the installation folder.") +
                QStringLiteral("\nUnable to find the Help file\n'") + help + QStringLiteral("'"));
        return;
    }
    if (!m_folders.DocsFolder().isEmpty()) {
        Message(
            QStringLiteral("Unable to find the Help file\n'") + help + QStringLiteral("'.") +
            QStringLiteral("\n\nRun the Setup program again to add components.") +
            QStringLiteral("\n\nOr download '") + help + QStringLiteral("' from\n") +
            QLatin1String(kHelpAddress) + QStringLiteral("\nto the following folder on your PC\n") +
            Native(m_folders.DocsFolder()) + QStringLiteral("\nThen restart this application."));
        return;
    }
    Message(QStringLiteral("The Folder Architecture is not complete!") +
            QStringLiteral("\nUnable to find the documentation folder\n") +
            Native(CFolderArchitecture::Join(m_folders.InstallationFolder(),
                                             CFolderArchitecture::kDocsFolderName)) +
            QStringLiteral("\nwhere the Help file\n'") + help +
            QStringLiteral("'\nis to be installed.") +
            QStringLiteral("\nRun the Setup program again to add components."));
}

QString CKV_App::FileOpenInitialFolder() const {
    if (!m_strLastSceneFolder.isEmpty())
        return m_strLastSceneFolder;
    if (const CRecentFileList* recent = GetRecentFileList(); recent && recent->Count() > 0) {
        const QFileInfo file(recent->Entry(0));
        if (file.exists() && QFileInfo::exists(file.absolutePath()))
            return file.absolutePath();
    }
    return m_folders.ExamplesFolder();
}

void CKV_App::OnFileOpen() {
    IDialogs::FileOptions options;
    options.title = QStringLiteral("Open Scene File");
    options.filter = QLatin1String(kSceneFilter);
    options.defaultSuffix = QStringLiteral("kv1");
    options.directory = FileOpenInitialFolder();
    const std::optional<QString> chosen =
        UiDialogs().GetOpenFileName(CDocument::DialogParent(), options);
    if (!chosen || chosen->isEmpty())
        return;
    const QFileInfo info(*chosen);
    if (info.suffix().toLower() != QStringLiteral("kv1")) {
        Message(QStringLiteral("The selected file '") + info.fileName() +
                QStringLiteral("'\ndoes not match to the expected format:\n") +
                QLatin1String(kSceneFilter) + QStringLiteral("."));
        return;
    }
    if (info.exists())
        m_strLastSceneFolder = info.absolutePath();
    OpenDocumentFile(*chosen);
}

} // namespace korvel
