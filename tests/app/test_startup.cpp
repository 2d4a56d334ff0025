// Start-up: the folder architecture, its messages and report, File Open, help and About, the
// recent files from one run to the next.

#include "AppHarness.h"
#include "render/texture/TxPictureSource.h"

#include "app/CAboutDlg.h"
#include "app/CFolderArchitecture.h"
#include "framework/ui/CRecentFileList.h"

#include <QLabel>
#include <QMenu>
#include <QUrl>

namespace korvel::test {
namespace {

const QString kPrefix = QStringLiteral("CKV_App::ExploreActualFA:");
const QString kDiagnostic = kPrefix + QStringLiteral("\nThe Folder Architecture is not complete!"
                                                     "\nUnable to find some diagnostic files!"
                                                     "\nSome diagnostic features will not work!");

QString TexturesMessage(const InstallTree& tree) {
    return kPrefix +
           QStringLiteral("\nThe Folder Architecture is not complete!"
                          "\nUnable to find the folder Textures!"
                          "\nThe expected path is invalid\n") +
           tree.Folder("Textures");
}

struct FolderCase {
    const char* name;
    TreeParts parts;
    bool diagnosticMessage;
    bool texturesMessage;
};
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ShellFolders, ReportsWhatIsMissingOnce) {
    const FolderCase& c = GetParam();
    InstallTree tree(c.parts);
    ScopedDialogs dialogs;
    CFolderArchitecture fa;
    fa.Explore(tree.ModulePath());

    std::vector<QString> expected;
    if (c.diagnosticMessage)
        expected.push_back(kDiagnostic);
    if (c.texturesMessage)
        expected.push_back(TexturesMessage(tree));
    EXPECT_EQ(dialogs->Messages(), expected);

    EXPECT_EQ(fa.ModulePath(), tree.ModulePath());
    EXPECT_EQ(fa.ApplicationFolder(), tree.AppFolder());
    EXPECT_EQ(fa.InstallationFolder(), tree.Root());
    EXPECT_EQ(fa.DocsFolder(), c.parts.docs ? tree.Folder("Docs") : QString());
    EXPECT_EQ(fa.HelpFilePath(),
              c.parts.docs && c.parts.help
                  ? tree.Folder("Docs") + QStringLiteral("/KV_Collection_Help.html")
                  : QString());
    EXPECT_EQ(fa.ErrorsFolder(), c.parts.errors ? tree.Folder("Errors") : QString());
    EXPECT_EQ(fa.ExamplesFolder(), c.parts.examples ? tree.Folder("Examples") : QString());
    EXPECT_EQ(ProgramPaths().textureFolderPath,
              c.parts.textures ? tree.Folder("Textures") : QString());

    // The bitmaps that exist are set even when another one is missing.
    const QString errors = tree.Folder("Errors") + QLatin1Char('/');
    auto bitmap = [&](int bit, const char* name) {
        return c.parts.errors && !(c.parts.missingBitmaps & bit) ? errors + QLatin1String(name)
                                                                 : QString();
    };
    EXPECT_EQ(ProgramPaths().pathIsEmptyBitmapPath, bitmap(1, "_path_is_empty.bmp"));
    EXPECT_EQ(ProgramPaths().fileNotFoundBitmapPath, bitmap(2, "_file_not_found.bmp"));
    EXPECT_EQ(ProgramPaths().fileNotLoadedBitmapPath, bitmap(4, "_file_not_loaded.bmp"));
    // The texture code reads the same paths.
    const auto raw = [](const QString& p) { return QFile::encodeName(p).toStdString(); };
    EXPECT_EQ(TxPaths().pathIsEmptyBitmapPath, raw(bitmap(1, "_path_is_empty.bmp")));
    EXPECT_EQ(TxPaths().fileNotFoundBitmapPath, raw(bitmap(2, "_file_not_found.bmp")));
    EXPECT_EQ(TxPaths().fileNotLoadedBitmapPath, raw(bitmap(4, "_file_not_loaded.bmp")));
    EXPECT_EQ(TxPaths().textureFolderPath, raw(ProgramPaths().textureFolderPath));
    EXPECT_TRUE(TxPaths().lastTextureFolder.empty());

    EXPECT_EQ(
        fa.ReportText().contains(QStringLiteral("\nnot all the diagnostic files are installed")),
        c.diagnosticMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ShellFolders,
    ::testing::Values(FolderCase{"Complete", {}, false, false},
                      FolderCase{"NoDocs", {.docs = false}, false, false},
                      FolderCase{"NoHelpFile", {.help = false}, false, false},
                      FolderCase{"NoErrors", {.errors = false}, true, false},
                      FolderCase{"OneBitmapMissing", {.missingBitmaps = 2}, true, false},
                      FolderCase{"AllBitmapsMissing", {.missingBitmaps = 7}, true, false},
                      FolderCase{"NoTextures", {.textures = false}, false, true},
                      FolderCase{"NoExamples", {.examples = false}, false, false},
                      FolderCase{
                          "NothingButTheProgram",
                          {.docs = false, .errors = false, .textures = false, .examples = false},
                          true,
                          true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellFolderReport, ShowsEveryFolderAndMarksWhatIsMissing) {
    InstallTree tree({.help = false, .missingBitmaps = 4, .examples = false});
    ScopedDialogs dialogs;
    CFolderArchitecture fa;
    fa.Explore(tree.ModulePath());
    const QString r = tree.Root();
    EXPECT_EQ(fa.ReportText(),
              QStringLiteral("The Folder Architecture") +
                  QStringLiteral("\n\nthe installation folder\n") + r +
                  QStringLiteral("\n\nthe application folder and (.exe) file\n") + r +
                  QStringLiteral("/app\n") + r + QStringLiteral("/app/korvel") +
                  QStringLiteral("\n\nthe 'Docs' folder and help file (optional)\n") + r +
                  QStringLiteral("/Docs\n-- not found !!!") +
                  QStringLiteral("\n\nthe 'Errors' folder\n") + r + QStringLiteral("/Errors") +
                  QStringLiteral("\nnot all the diagnostic files are installed") +
                  QStringLiteral("\n\nthe 'Textures' folder\n") + r + QStringLiteral("/Textures") +
                  QStringLiteral("\n\nthe 'Examples' folder (optional)\n-- not found !!!"));
}

TEST(ShellFolderReport, TheBuildTreeIsAnInstallation) {
#ifdef KORVEL_ASSET_ROOT
    // The program in <build>/app finds the folders the build writes beside it.
    const QString module = QStringLiteral(KORVEL_ASSET_ROOT "/app/korvel");
    if (!QFileInfo::exists(module))
        GTEST_SKIP() << "the program is not built";
    ScopedDialogs dialogs;
    CFolderArchitecture fa;
    fa.Explore(module);
    EXPECT_TRUE(dialogs->Messages().empty());
    EXPECT_EQ(fa.InstallationFolder(), QStringLiteral(KORVEL_ASSET_ROOT));
    EXPECT_FALSE(fa.HelpFilePath().isEmpty());
    EXPECT_FALSE(fa.ExamplesFolder().isEmpty());
    EXPECT_TRUE(fa.HasAllDiagnosticFiles());
#else
    GTEST_SKIP() << "the build writes no installation folders";
#endif
}

TEST(ShellFolderReport, ProgramFileProblemsLeaveEverythingEmpty) {
    InstallTree tree;
    struct Case {
        QString modulePath;
        QString message;
    };
    const QString missing = tree.AppFolder() + QStringLiteral("/gone");
    const std::vector<Case> cases = {
        {QString(), kPrefix + QStringLiteral("\nUnable to get the Module File Name!"
                                             "\nThe Folder Architecture is not defined!")},
        {missing, kPrefix + QStringLiteral("\nUnable to find the application Exe file\n") +
                      missing +
                      QStringLiteral("\nERROR_FILE_NOT_FOUND"
                                     "\nThe Folder Architecture is not defined!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modulePath.toStdString());
        ScopedDialogs dialogs;
        CFolderArchitecture fa;
        fa.Explore(c.modulePath);
        EXPECT_EQ(dialogs->Messages(), std::vector<QString>{c.message});
        EXPECT_TRUE(fa.ModulePath().isEmpty());
        EXPECT_TRUE(fa.InstallationFolder().isEmpty());
        EXPECT_TRUE(ProgramPaths().textureFolderPath.isEmpty());
        EXPECT_TRUE(
            fa.ReportText().contains(QStringLiteral("installation folder\n-- not found !!!")));
    }
}

TEST(ShellFileOpen, TheDialogStartsInTheLatestSceneFolder) {
    InstallTree tree;
    InstallTree bare({.examples = false});
    QTemporaryDir settings;
    {
        // No recent file: the Examples folder; without it the dialog's default.
        AppRun run(tree, settings.path());
        ASSERT_TRUE(run.Start({QStringLiteral("-nothing")}));
        EXPECT_EQ(run.app->FileOpenInitialFolder(), tree.Folder("Examples"));
    }
    {
        QTemporaryDir other;
        AppRun run(bare, other.path());
        ASSERT_TRUE(run.Start({QStringLiteral("-nothing")}));
        EXPECT_TRUE(run.app->FileOpenInitialFolder().isEmpty());
        // The most recent file's folder while the file exists.
        const QString file = bare.File(QStringLiteral("recent.kv1"));
        WriteTestScene(file);
        run.app->AddToRecentFileList(file);
        EXPECT_EQ(run.app->FileOpenInitialFolder(), QFileInfo(file).absolutePath());
        QFile::remove(file);
        EXPECT_TRUE(run.app->FileOpenInitialFolder().isEmpty());
    }
}

struct HelpCase {
    const char* name;
    TreeParts parts;
    bool noInstallation;
    bool opens;
    const char* messageStart;
};
void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(ShellHelp, OpensThePageOrSaysWhatIsMissing) {
    const HelpCase& c = GetParam();
    InstallTree tree(c.parts);
    AppRun run(tree);
    ASSERT_TRUE(run.Start({QStringLiteral("-nothing")}));
    if (c.noInstallation) {
        ScopedDialogs quiet;
        run.app->ExploreActualFA(QString());
    }
    run.dialogs->Clear();
    EXPECT_TRUE(run.main()->Router().Execute(ID_HTML_HELP));
    if (c.opens) {
        ASSERT_EQ(run.openedUrls.size(), 1u);
        EXPECT_EQ(
            run.openedUrls[0],
            QUrl::fromLocalFile(tree.Folder("Docs") + QStringLiteral("/KV_Collection_Help.html")));
        EXPECT_TRUE(run.dialogs->Messages().empty());
        return;
    }
    EXPECT_TRUE(run.openedUrls.empty());
    ASSERT_EQ(run.dialogs->Messages().size(), 1u);
    const QString text = run.dialogs->Messages()[0];
    EXPECT_TRUE(text.startsWith(QLatin1String(c.messageStart))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("'KV_Collection_Help.html'")));
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ShellHelp,
    ::testing::Values(HelpCase{"Installed", {}, false, true, ""},
                      HelpCase{"FileMissing",
                               {.help = false},
                               false,
                               false,
                               "Unable to find the Help file\n'KV_Collection_Help.html'.\n\nRun "
                               "the Setup program again to add components.\n\nOr download"},
                      HelpCase{"DocsMissing",
                               {.docs = false},
                               false,
                               false,
                               "The Folder Architecture is not complete!\nUnable to find the "
                               "documentation folder\n"},
                      HelpCase{"NoInstallation",
                               {},
                               true,
                               false,
                               "The Folder Architecture is not defined!\nUnable to find the "
                               "installation folder.\nUnable to find the Help file\n'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellAbout, ShowsNameVersionAndProductLine) {
    InstallTree tree;
    AppRun run(tree);
    ASSERT_TRUE(run.Start({QStringLiteral("-nothing")}));
    QString caption, nameVersion, productLine;
    run.dialogs->PushDialog([&](QDialog& d) {
        auto* about = dynamic_cast<CAboutDlg*>(&d);
        if (!about)
            return int(QDialog::Rejected);
        caption = about->windowTitle();
        nameVersion = about->NameVersion()->text();
        productLine = about->ProductLine()->text();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(run.main()->Router().Execute(ID_APP_ABOUT));
    EXPECT_EQ(caption, QStringLiteral("About Korvel"));
    EXPECT_EQ(nameVersion, QStringLiteral("Korvel 2.1.9"));
    EXPECT_TRUE(
        productLine.startsWith(QStringLiteral("The Korvel Product Line\nBuilt on Orvane\n")));
    EXPECT_EQ(run.dialogs->Unanswered(), 0);
}

} // namespace
} // namespace korvel::test
