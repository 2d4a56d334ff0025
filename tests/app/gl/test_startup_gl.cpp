// Start-up with the 3D view: a new scene or the command line's file, File Open, the recent files
// from one run to the next.

#include "app/AppHarness.h"

#include "framework/ui/CRecentFileList.h"

#include <QMenu>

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

TEST(ShellStartUp, FolderMessagesComeOnceAndTheProgramRuns) {
    KV_REQUIRE_GL();
    InstallTree tree({.errors = false, .textures = false});
    AppRun run(tree);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.dialogs->Messages(), (std::vector<QString>{kDiagnostic, TexturesMessage(tree)}));
    EXPECT_EQ(run.main()->windowTitle().left(6), QStringLiteral("Korvel"));
    EXPECT_TRUE(run.main()->isVisible());
    // The report command shows the same architecture.
    run.dialogs->Clear();
    EXPECT_TRUE(run.main()->Router().Execute(ID_FOLDER_ARCHITECTURE));
    ASSERT_EQ(run.dialogs->Messages().size(), 1u);
    EXPECT_EQ(run.dialogs->Messages()[0], run.app->Folders().ReportText());
    EXPECT_EQ(run.dialogs->Requests()[0].icon, IDialogs::Icon::Information);
}

TEST(ShellStartUp, WithoutArgumentsANewSceneOpens) {
    KV_REQUIRE_GL();
    InstallTree tree;
    AppRun run(tree);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(run.dialogs->Messages().empty());
    ASSERT_EQ(run.DocCount(), 1);
    CGScDoc* doc = run.ActiveDoc();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("Scene1"));
    EXPECT_EQ(doc->GetScene().GetFileStamp(), GSC_FILE_STAMP);
    EXPECT_FALSE(doc->IsSlowDrawing());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(run.bars().GetActiveScene(), &doc->GetScene());
}

TEST(ShellStartUp, TheFileOfTheCommandLineOpens) {
    KV_REQUIRE_GL();
    InstallTree tree;
    AppRun run(tree);
    const QString example = tree.FirstExample();
    ASSERT_TRUE(run.Start({example}));
    ASSERT_EQ(run.DocCount(), 1);
    EXPECT_EQ(run.ActiveDoc()->GetPathName(), example);
    // The slow-drawing flag of an opened scene holds until its view's first timed drawing
    // rewrites it (see test_view_draws_gl.cpp).
    EXPECT_GT(run.ActiveDoc()->GetScene().GetCount(), 0);
}

TEST(ShellStartUp, ACommandLineFileThatCannotBeReadEndsStartUp) {
    KV_REQUIRE_GL();
    InstallTree tree;
    AppRun run(tree);
    EXPECT_FALSE(run.Start({tree.File(QStringLiteral("missing.kv1"))}));
    EXPECT_EQ(run.dialogs->Messages().size(), 1u);
}

struct OpenCase {
    const char* name;
    const char* fileName;
    bool opens;
};
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellFileOpenExtension : public ::testing::TestWithParam<OpenCase> {};

TEST_P(ShellFileOpenExtension, OnlyTheSceneExtensionIsRead) {
    KV_REQUIRE_GL();
    const OpenCase& c = GetParam();
    InstallTree tree;
    AppRun run(tree);
    ASSERT_TRUE(run.Start());
    const QString path = tree.File(QLatin1String(c.fileName));
    WriteBytes(path, ReadBytes(tree.FirstExample()));
    const int docs = run.DocCount();
    run.dialogs->PushOpenFile(path);
    run.main()->Router().Execute(ID_FILE_OPEN);
    Pump();
    const CScriptedDialogs::Request& request = run.dialogs->Requests().front();
    EXPECT_EQ(request.kind, CScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(request.file.title, QStringLiteral("Open Scene File"));
    EXPECT_EQ(request.file.filter, QStringLiteral("Scene Files (*.kv1)"));
    EXPECT_EQ(request.file.defaultSuffix, QStringLiteral("kv1"));
    if (c.opens) {
        EXPECT_EQ(run.DocCount(), docs + 1);
        EXPECT_TRUE(run.dialogs->Messages().empty());
        EXPECT_EQ(run.app->LastSceneFolder(), QFileInfo(path).absolutePath());
    } else {
        EXPECT_EQ(run.DocCount(), docs);
        EXPECT_EQ(run.dialogs->Messages(),
                  std::vector<QString>{QStringLiteral("The selected file '") +
                                       QLatin1String(c.fileName) +
                                       QStringLiteral("'\ndoes not match to the expected format:\n"
                                                      "Scene Files (*.kv1).")});
        EXPECT_TRUE(run.app->LastSceneFolder().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ShellFileOpenExtension,
                         ::testing::Values(OpenCase{"Lower", "scene.kv1", true},
                                           OpenCase{"Capitals", "SCENE.KV1", true},
                                           OpenCase{"Other", "scene.txt", false},
                                           OpenCase{"NoExtension", "scene", false},
                                           OpenCase{"SceneInName", "kv1.scene", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShellRecentFiles, TheListIsKeptFromOneRunToTheNext) {
    KV_REQUIRE_GL();
    InstallTree tree;
    QTemporaryDir settings;
    const QString example = tree.FirstExample();
    {
        AppRun run(tree, settings.path());
        ASSERT_TRUE(run.Start({example}));
        ASSERT_EQ(run.DocCount(), 1);
        run.main()->close();
        Pump();
    }
    {
        AppRun run(tree, settings.path());
        ASSERT_TRUE(run.Start({QStringLiteral("-nothing")}));
        CRecentFileList* recent = run.app->GetRecentFileList();
        ASSERT_TRUE(recent);
        EXPECT_EQ(recent->Size(), 4);
        EXPECT_EQ(recent->Entries(), QStringList{example});
        // The File menu offers it, and choosing it opens the scene.
        QMenu* file = run.main()->FindMenu(QStringLiteral("File"));
        ASSERT_TRUE(file);
        emit file->aboutToShow();
        QAction* first = run.main()->Router().FindAction(ID_FILE_MRU_FILE1);
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->isVisible());
        EXPECT_TRUE(first->text().contains(QFileInfo(example).fileName()));
        EXPECT_EQ(run.app->FileOpenInitialFolder(), QFileInfo(example).absolutePath());
        const int docs = run.DocCount();
        EXPECT_TRUE(run.main()->Router().Execute(ID_FILE_MRU_FILE1));
        Pump();
        ASSERT_EQ(run.DocCount(), docs + 1);
        EXPECT_EQ(run.ActiveDoc()->GetPathName(), example);
    }
    // Nothing else is stored.
    QSettings stored(QStringLiteral("Vintrel"), QStringLiteral("Korvel"));
    EXPECT_EQ(stored.childGroups(), QStringList{QStringLiteral("Recent File List")});
    EXPECT_TRUE(stored.childKeys().isEmpty());
}

} // namespace
} // namespace korvel::test
