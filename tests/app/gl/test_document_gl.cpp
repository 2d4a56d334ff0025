// Scene documents in the running program: open, save, the header check, hostile files, the
// re-save after relocated texture links, the save prompts, already-open paths, dropped files.

#include "app/AppHarness.h"

#include "framework/ui/CRecentFileList.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/CTxTyped.h"
#include "scene/CGOb.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace korvel::test {
namespace {

using Answer = IDialogs::Answer;

const QString kNotAScene = QStringLiteral("Not a 3D scene! ... ?");

class ShellDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        // The new scene of start-up goes; each test opens what it needs.
        ASSERT_EQ(run->DocCount(), 1);
        ASSERT_TRUE(run->CloseStartScene());
        run->dialogs->Clear();
    }
    void TearDown() override { run.reset(); }

    QString Copy(const QString& from, const QString& name) {
        const QString path = tree.File(name);
        WriteBytes(path, ReadBytes(from));
        return path;
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

TEST_F(ShellDocuments, EveryExampleSavesAgainByteForByte) {
    const QStringList names = QDir(tree.Folder("Examples")).entryList({QStringLiteral("*.kv1")});
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = Copy(tree.ExamplePath(name), name);
        CGScDoc* doc = run->Open(path);
        ASSERT_TRUE(doc);
        EXPECT_TRUE(run->dialogs->Messages().empty());
        EXPECT_FALSE(doc->IsModified());
        // The slow-drawing flag of an opened scene holds until its view's first timed drawing
        // rewrites it (see test_view_draws_gl.cpp).
        EXPECT_GT(doc->GetScene().GetCount(), 0);
        EXPECT_EQ(doc->GetScene().GetFileStamp(), GSC_FILE_STAMP);
        const QByteArray before = ReadBytes(path);
        // Save As to another name, then Save to the document's own path.
        const QString copy = tree.File(QStringLiteral("copy-") + name);
        run->dialogs->PushSaveFile(copy);
        EXPECT_TRUE(run->main()->Router().Execute(ID_FILE_SAVE_AS));
        EXPECT_EQ(ReadBytes(copy), before);
        EXPECT_EQ(doc->GetPathName(), copy);
        doc->SetModifiedFlag(true);
        EXPECT_TRUE(run->main()->Router().Execute(ID_FILE_SAVE));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(ReadBytes(copy), before);
        EXPECT_EQ(run->dialogs->Pending(), 0u);
        doc->OnCloseDocument();
        Pump();
    }
}

TEST_F(ShellDocuments, AnOpenPathOnlyActivatesItsFrame) {
    const QString a = Copy(tree.FirstExample(), QStringLiteral("a.kv1"));
    const QString b = Copy(tree.FirstExample(), QStringLiteral("b.kv1"));
    CGScDoc* docA = run->Open(a);
    CGScDoc* docB = run->Open(b);
    ASSERT_TRUE(docA && docB);
    EXPECT_EQ(run->ActiveDoc(), docB);
    // The same file by another spelling of its path.
    EXPECT_EQ(run->Open(tree.Root() + QStringLiteral("/work/../work/a.kv1")), docA);
    EXPECT_EQ(run->DocCount(), 2);
    EXPECT_EQ(run->FrameCount(), 2);
    EXPECT_EQ(run->ActiveDoc(), docA);
    EXPECT_EQ(run->bars().GetActiveDocument(), docA);
}

struct BadFileCase {
    const char* name;
    // Made from the bytes of a good scene file.
    QByteArray (*make)(const QByteArray& good);
    bool notASceneMessage;
    bool opens;
};
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

QByteArray WithMagic(QByteArray bytes, quint32 magic) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((magic >> (8 * i)) & 0xFF);
    return bytes;
}

const BadFileCase kBadFiles[] = {
    {"WrongMagicOnly", [](const QByteArray& g) { return WithMagic(g, 0x12345678); }, true, true},
    {"TextFile", [](const QByteArray&) { return QByteArray("This is a letter, not a scene.\n"); },
     true, false},
    {"Empty", [](const QByteArray&) { return QByteArray(); }, false, false},
    {"HeaderOnly", [](const QByteArray& g) { return g.left(8); }, false, false},
    {"CutInTheMiddle", [](const QByteArray& g) { return g.left(g.size() / 2); }, false, false},
    {"LastByteMissing", [](const QByteArray& g) { return g.left(g.size() - 1); }, false, false},
    {"GarbageAfterHeader",
     [](const QByteArray& g) {
         QByteArray b = g.left(8);
         for (int i = 0; i < 4096; ++i)
             b.append(char((i * 73 + 11) & 0xFF));
         return b;
     },
     false, false},
    {"AllOnesAfterHeader",
     [](const QByteArray& g) { return g.left(8) + QByteArray(g.size() - 8, char(0xFF)); }, false,
     false},
};

class ShellHostileFiles : public ShellDocuments,
                          public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(ShellHostileFiles, AreReportedOnceAndLeaveNoDocument) {
    const BadFileCase& c = GetParam();
    const QString path = tree.File(QStringLiteral("bad.kv1"));
    WriteBytes(path, c.make(ReadBytes(tree.FirstExample())));
    CDocument* doc = run->Open(path);
    const std::vector<QString> messages = run->dialogs->Messages();
    ASSERT_FALSE(messages.empty());
    const int notAScene = int(std::count(messages.begin(), messages.end(), kNotAScene));
    EXPECT_EQ(notAScene, c.notASceneMessage ? 1 : 0);
    if (c.notASceneMessage) {
        EXPECT_EQ(messages.front(), kNotAScene) << "before any error";
    }
    if (c.opens) {
        ASSERT_TRUE(doc);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(run->DocCount(), 1);
        return;
    }
    EXPECT_FALSE(doc);
    EXPECT_EQ(run->DocCount(), 0);
    EXPECT_EQ(run->FrameCount(), 0);
    EXPECT_EQ(run->bars().GetActiveScene(), nullptr);
    ASSERT_EQ(int(messages.size()), 1 + notAScene);
    const QString& error = messages.back();
    EXPECT_TRUE(
        error.startsWith(QStringLiteral("Unable to open the file\n") + path + QLatin1Char('\n')))
        << error.toStdString();
    EXPECT_GT(error.size(), QString(QStringLiteral("Unable to open the file\n") + path).size() + 1);
    // A failed file does not enter the recent files.
    EXPECT_FALSE(run->app->GetRecentFileList()->Entries().contains(path));
}

INSTANTIATE_TEST_SUITE_P(Files, ShellHostileFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellDocuments, RelocatedStandardLinksAreSavedOnceAtOpening) {
    // A scene whose box has a picture texture linked to a standard texture file that is not
    // where the scene says, but is in the installation's Textures folder.
    const QString standard = tree.Folder("Textures") + QStringLiteral("/tx_bricks.bmp");
    if (!QFileInfo::exists(standard))
        WriteBytes(standard, QByteArray("BM"));
    const ObjectTypeRegistry types;
    CGSc scene;
    int box = -1;
    for (int t = 0; t < types.GetObjectTypeCount() && box < 0; ++t)
        if (types.GetObjectTypeClassName(t) == "CGOb_3D_Box")
            box = scene.NewObject(types, t);
    ASSERT_GE(box, 0);
    ASSERT_TRUE(scene.GetObjectAt(box)->SetZoneTexture(
        0, std::make_unique<CTx2_BMP>(kTxNew, std::string("/nowhere/at/all/tx_bricks.bmp"))));
    const QString path = tree.File(QStringLiteral("linked.kv1"));
    ASSERT_FALSE(SaveSceneFile(scene, FsPath(path)).IsError());
    const QByteArray written = ReadBytes(path);

    CGScDoc* doc = run->Open(path);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(run->dialogs->Messages().empty());
    EXPECT_EQ(doc->LastRelocatedLinkCount(), 1);
    EXPECT_FALSE(doc->IsModified());
    const QByteArray resaved = ReadBytes(path);
    EXPECT_NE(resaved, written);
    EXPECT_TRUE(resaved.contains(QFile::encodeName(standard)));
    const CTx* tx = doc->GetScene().GetObjectAt(box)->GetZoneTexture(0);
    ASSERT_TRUE(tx);
    EXPECT_EQ(QString::fromStdString(tx->GetPath()), standard);
    doc->OnCloseDocument();
    Pump();

    // A second opening finds the links in place and writes nothing.
    doc = run->Open(path);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->LastRelocatedLinkCount(), 0);
    EXPECT_EQ(ReadBytes(path), resaved);
}

TEST_F(ShellDocuments, ClosingTheLastFrameOfAModifiedSceneAsks) {
    const QString path = Copy(tree.FirstExample(), QStringLiteral("edit.kv1"));
    const QByteArray before = ReadBytes(path);
    CGScDoc* doc = run->Open(path);
    ASSERT_TRUE(doc);
    doc->SetModifiedFlag(true);
    // A second frame closes without a question.
    ASSERT_TRUE(run->main()->Router().Execute(ID_WINDOW_NEW));
    Pump();
    ASSERT_EQ(doc->GetFrames().size(), 2u);
    AppRun::FrameOf(doc, 1)->close();
    Pump();
    EXPECT_TRUE(run->dialogs->Messages().empty());

    // Cancel keeps the scene.
    run->dialogs->PushAnswer(Answer::Cancel);
    AppRun::FrameOf(doc)->close();
    Pump();
    ASSERT_EQ(run->dialogs->Messages(), std::vector<QString>{QStringLiteral("Save changes to ") +
                                                             path + QStringLiteral("?")});
    EXPECT_EQ(run->dialogs->Requests().back().buttons, IDialogs::Buttons::YesNoCancel);
    ASSERT_EQ(run->DocCount(), 1);
    EXPECT_EQ(run->FrameCount(), 1);
    EXPECT_EQ(run->bars().GetActiveDocument(), doc);
    EXPECT_TRUE(doc->IsModified());

    // No closes it and leaves the file as it was.
    run->dialogs->PushAnswer(Answer::No);
    AppRun::FrameOf(doc)->close();
    Pump();
    EXPECT_EQ(run->DocCount(), 0);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(run->bars().GetActiveScene(), nullptr);
}

struct QuitCase {
    const char* name;
    std::vector<Answer> answers;
    bool quits;
    bool firstSaved;
};
void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellQuit : public ShellDocuments, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(ShellQuit, AsksForEachInTurn) {
    const QuitCase& c = GetParam();
    CGScDoc* one = run->New();
    CGScDoc* two = run->New();
    ASSERT_TRUE(one && two && one != two);
    one->SetModifiedFlag(true);
    two->SetModifiedFlag(true);
    const QString saved = tree.File(QStringLiteral("Scene-one.kv1"));
    for (Answer a : c.answers)
        run->dialogs->PushAnswer(a);
    if (c.answers.front() == Answer::Yes)
        run->dialogs->PushSaveFile(saved);
    const QString oneTitle = one->GetTitle();
    const QString twoTitle = two->GetTitle();
    run->main()->close();
    Pump();
    std::vector<QString> expected;
    expected.push_back(QStringLiteral("Save changes to ") + oneTitle + QStringLiteral("?"));
    if (c.answers.size() > 1)
        expected.push_back(QStringLiteral("Save changes to ") + twoTitle + QStringLiteral("?"));
    EXPECT_EQ(run->dialogs->Messages(), expected);
    EXPECT_EQ(QFileInfo::exists(saved), c.firstSaved);
    EXPECT_EQ(run->main()->isVisible(), !c.quits);
    EXPECT_EQ(run->main()->IsShuttingDown(), c.quits);
    EXPECT_EQ(run->DocCount(), c.quits ? 0 : 2);
    if (c.quits) {
        // Closing sends no scene events and leaves nothing active.
        EXPECT_EQ(run->bars().GetActiveSceneFrame(), nullptr);
        EXPECT_EQ(run->bars().GetActiveScene(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ShellQuit,
    ::testing::Values(QuitCase{"SaveOneDiscardOther", {Answer::Yes, Answer::No}, true, true},
                      QuitCase{"DiscardBoth", {Answer::No, Answer::No}, true, false},
                      QuitCase{"CancelAtTheSecond", {Answer::No, Answer::Cancel}, false, false},
                      QuitCase{"CancelAtTheFirst", {Answer::Cancel}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellDocuments, QuittingSendsNoSceneEvents) {
    run->OpenSolarSinks();
    run->New();
    run->New();
    run->TakeEvents();
    run->main()->close();
    Pump();
    EXPECT_TRUE(run->main()->IsShuttingDown());
    EXPECT_TRUE(run->TakeEvents().empty());
}

TEST_F(ShellDocuments, DroppedFilesOpenWithoutTheExtensionCheck) {
    const QString scene = Copy(tree.FirstExample(), QStringLiteral("dropped.kv1"));
    const QString other = Copy(tree.FirstExample(), QStringLiteral("dropped.scene"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(scene), QUrl::fromLocalFile(other)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(run->main())->event(&drop);
    Pump();
    EXPECT_EQ(run->DocCount(), 2);
    EXPECT_TRUE(run->dialogs->Messages().empty());
    EXPECT_EQ(run->ActiveDoc()->GetPathName(), other);
}

TEST_F(ShellDocuments, ANewSceneIsEmptyWithItsStampAndFastDrawing) {
    CGScDoc* doc = run->New();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetScene().GetCount(), 0);
    EXPECT_EQ(doc->GetScene().GetFileStamp(), GSC_FILE_STAMP);
    EXPECT_FALSE(doc->IsSlowDrawing());
    EXPECT_FALSE(doc->IsModified());
    // Saving it makes a file that opens again.
    const QString path = tree.File(QStringLiteral("empty.kv1"));
    run->dialogs->PushSaveFile(path);
    EXPECT_TRUE(run->main()->Router().Execute(ID_FILE_SAVE));
    EXPECT_EQ(doc->GetPathName(), path);
    doc->OnCloseDocument();
    Pump();
    CGScDoc* again = run->Open(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetScene().GetCount(), 0);
    EXPECT_TRUE(run->dialogs->Messages().empty());
}

} // namespace
} // namespace korvel::test
