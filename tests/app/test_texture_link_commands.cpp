// The texture-link commands and the Open Texture File dialog with scripted dialogs, on a scene
// whose links point into a temporary tree.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AppHarness.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/CTx2_CBd.h"
#include "render/texture/TextureTypeRegistry.h"
#include "render/texture/TxPictureSource.h"
#include "render/view/TextureFileDialogs.h"
#include "render/view/TextureLinkCommands.h"
#include "scene/CGOb.h"
#include "scene/TextureLinks.h"
#include "support/TempFolder.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;
using Kind = CScriptedDialogs::Kind;

// The tests fill zones 0 to 3 of one object, so the type chosen here needs at least four zones.
constexpr int kBoxType = 9;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

class TextureLinkCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // without its folder.
        ASSERT_TRUE(m_folder.IsMade());
        m_root = m_folder.Root();
        for (const char* d : {"a", "b", "fix", "out", "Textures"})
            fs::create_directories(m_root / d);
        // TxPaths() is shared by the whole program. It is reset here and again in TearDown, so
        // that no test sees another's folders and none are left for later tests.
        TxPaths() = {};
        TxPaths().textureFolderPath = P("Textures");
        // The commands get the scene through a call and not as a pointer, so that they can ask
        // again after a dialog; a test can then let the scene disappear in between.
        m_ctx.scene = [this] { return m_pScene; };
        m_ctx.changed = [this] { ++m_nChanged; };
    }
    void TearDown() override { TxPaths() = {}; }
    std::string P(const std::string& rel) const { return m_folder.Path(rel); }
    std::string File(const std::string& rel, const std::string& bytes) const {
        return m_folder.Write(rel, bytes);
    }
    // Maps each file's full path to its contents, so comparing two snapshots reveals files that
    // were added, removed or altered.
    std::map<std::string, std::string> Snapshot() const { return m_folder.Snapshot(); }
    CGOb& AddBox() {
        CGOb* obj = m_scene.GetObjectAt(m_scene.NewObject(m_types, kBoxType));
        EXPECT_NE(obj, nullptr);
        return *obj;
    }
    static void Link(CGOb& obj, int z, const std::string& path) {
        ASSERT_TRUE(obj.SetZoneTexture(z, std::make_unique<CTx2_BMP>(kTxNew, path)));
    }
    // Valid a/x.bmp twice, the same name in b, a broken link twice and an empty one.
    void BuildScene() {
        File("a/x.bmp", "x of a");
        File("b/x.bmp", "x of b");
        // The boxes get indices 0 and 1, which PathOf takes as its first argument. Of the seven
        // links made here but one, the empty link, each has a file name, and x.bmp and y.bmp are
        // the only names.
        CGOb& box0 = AddBox();
        Link(box0, 0, P("a/x.bmp"));
        Link(box0, 1, P("a/x.bmp"));
        Link(box0, 2, P("gone/y.bmp"));
        Link(box0, 3, "");
        CGOb& box1 = AddBox();
        Link(box1, 0, P("gone/y.bmp"));
        Link(box1, 1, P("b/x.bmp"));
    }
    // The answer of the folder dialog: a name (that need not exist) in folder rel.
    void PushFolder(const std::string& rel) { m_dialogs->PushOpenFile(Q(P(rel) + "/any name")); }
    // The zone must already have a texture, as the result is used without a check.
    std::string PathOf(int object, int zone) const {
        return m_scene.GetObjectAt(object)->GetZoneTexture(zone)->GetPath();
    }

    test::TempFolder m_folder{"korvel-linkcmds"};
    fs::path m_root;
    ObjectTypeRegistry m_types;
    CGSc m_scene;
    CGSc* m_pScene = &m_scene;
    TextureLinkContext m_ctx;
    // Counts calls of the changed callback, not changed links.
    int m_nChanged = 0;
    ScopedDialogs m_dialogs;
};

TEST_F(TextureLinkCommandsTest, StatisticsAskAndOpenTheBrokenList) {
    BuildScene();
    // Answers the question in the statistics box. The list that follows is only information and
    // needs no answer, which is why one is enough.
    m_dialogs->PushAnswer(IDialogs::Answer::Yes);
    ShowTextureStatistics(m_ctx);
    const auto& r = m_dialogs->Requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].buttons, IDialogs::Buttons::YesNo); // links are broken: Yes is the default
    EXPECT_EQ(r[0].icon, IDialogs::Icon::Question);
    EXPECT_TRUE(r[0].text.startsWith(QStringLiteral("Textures' statistics of the active scene")));
    EXPECT_TRUE(
        r[1].text.startsWith(QStringLiteral("The list of broken links of the active scene")));
    EXPECT_EQ(r[1].icon, IDialogs::Icon::Information);
    EXPECT_EQ(m_dialogs->Unanswered(), 0);
}

TEST_F(TextureLinkCommandsTest, StatisticsWithoutBrokenLinksOfferTheListWithNoAsDefault) {
    File("a/x.bmp", "x");
    Link(AddBox(), 0, P("a/x.bmp"));
    m_dialogs->PushAnswer(IDialogs::Answer::Yes);
    ShowTextureStatistics(m_ctx);
    const auto& r = m_dialogs->Requests();
    ASSERT_EQ(r.size(), 2u);
    // Broken links make Yes the default; without them the same offer is made with No as the
    // default, and the list then covers all links.
    EXPECT_EQ(r[0].buttons, IDialogs::Buttons::YesNoDefaultNo);
    EXPECT_TRUE(r[0].text.endsWith(QStringLiteral("\nof links to texture files?")));
    EXPECT_TRUE(r[1].text.startsWith(QStringLiteral("The list of links to texture files")));
    EXPECT_TRUE(r[1].text.endsWith(QStringLiteral("\n\nNo broken links")));
}

TEST_F(TextureLinkCommandsTest, ProceduralOnlyStatisticsAskNothing) {
    // This texture has no file behind it, so there is nothing to list and the box offers Ok alone.
    ASSERT_TRUE(AddBox().SetZoneTexture(0, std::make_unique<CTx2_CBd>(kTxNew)));
    ShowTextureStatistics(m_ctx);
    ASSERT_EQ(m_dialogs->Requests().size(), 1u);
    EXPECT_EQ(m_dialogs->Requests()[0].buttons, IDialogs::Buttons::Ok);
    EXPECT_TRUE(
        m_dialogs->Requests()[0].text.endsWith(QStringLiteral("\n\nNo textures from files")));
    // The link commands have nothing to do.
    EXPECT_TRUE(ShowTextureLinks(m_ctx));
    EXPECT_TRUE(ShowBrokenLinks(m_ctx));
    EXPECT_TRUE(RedirectAllLinks(m_ctx));
    // Export returns false when it has no files to copy, whereas the commands above return true.
    // None of the four opens a dialog, so the count stays at 1.
    EXPECT_FALSE(ExportTextureFiles(m_ctx));
    EXPECT_EQ(m_dialogs->Requests().size(), 1u);
}

TEST_F(TextureLinkCommandsTest, LinksListAnswerNoAndShowNothingMore) {
    BuildScene();
    m_dialogs->PushAnswer(IDialogs::Answer::No);
    EXPECT_FALSE(ShowTextureLinks(m_ctx));
    ASSERT_EQ(m_dialogs->Requests().size(), 1u);
    EXPECT_TRUE(m_dialogs->Requests()[0].text.contains(Q(P("a/x.bmp"))));
}

TEST_F(TextureLinkCommandsTest, RedirectingBrokenLinksMarksTheDocumentChanged) {
    BuildScene();
    // Redirecting looks for the link's file name in the chosen folder, so this file has to be
    // called y.bmp like the one in gone.
    const std::string fixed = File("fix/y.bmp", "y");
    PushFolder("fix");
    EXPECT_FALSE(RedirectBrokenLinks(m_ctx)); // the empty link stays broken
    const auto& r = m_dialogs->Requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kind, Kind::OpenFile);
    EXPECT_EQ(r[0].file.title, QStringLiteral("Open a folder to which to redirect broken links"));
    EXPECT_TRUE(r[0].file.acceptNewName);
    EXPECT_EQ(r[0].file.directory, Q(P("Textures")));
    EXPECT_EQ(PathOf(0, 2), fixed);
    EXPECT_EQ(PathOf(1, 0), fixed);
    // Two links changed, yet the callback came once: it is called per command and not per link.
    EXPECT_EQ(m_nChanged, 1);
    // Nothing found: nothing changes and nothing is marked.
    PushFolder("b");
    // The only broken link left is the empty one, which has no file name to look for in b.
    RedirectBrokenLinks(m_ctx);
    EXPECT_EQ(m_nChanged, 1);
    // Cancel, and a folder that is not there.
    m_dialogs->PushOpenFile(std::nullopt);
    EXPECT_FALSE(RedirectBrokenLinks(m_ctx));
    PushFolder("nowhere");
    EXPECT_FALSE(RedirectBrokenLinks(m_ctx));
    EXPECT_EQ(m_nChanged, 1);
}

TEST_F(TextureLinkCommandsTest, RedirectingAllLinksShowsThePlanAndAsksFirst) {
    BuildScene();
    File("fix/x.bmp", "x of fix");
    // Taken after fix/x.bmp is written, because the last check expects the files to be exactly as
    // they are now.
    const auto before = Snapshot();
    PushFolder("fix");
    m_dialogs->PushAnswer(IDialogs::Answer::No);
    EXPECT_FALSE(RedirectAllLinks(m_ctx));
    const auto& r = m_dialogs->Requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].buttons, IDialogs::Buttons::YesNo);
    // The three are both links to a/x.bmp and the one to b/x.bmp. The links to y.bmp and the empty
    // one have no match in fix and are not counted.
    EXPECT_TRUE(r[1].text.contains(QStringLiteral("Number of links to change 3")));
    EXPECT_TRUE(r[1].text.contains(Q(P("b/x.bmp") + "\n  -> " + P("fix/x.bmp"))));
    EXPECT_EQ(PathOf(0, 0), P("a/x.bmp"));
    EXPECT_EQ(m_nChanged, 0);

    PushFolder("fix");
    m_dialogs->PushAnswer(IDialogs::Answer::Yes);
    RedirectAllLinks(m_ctx);
    EXPECT_EQ(PathOf(0, 0), P("fix/x.bmp"));
    EXPECT_EQ(PathOf(0, 1), P("fix/x.bmp"));
    EXPECT_EQ(PathOf(1, 1), P("fix/x.bmp"));
    EXPECT_EQ(m_nChanged, 1);
    // Already there: nothing to ask.
    PushFolder("fix");
    RedirectAllLinks(m_ctx);
    // Every x.bmp link already points into fix, so the plan is empty and a plain Ok box ends the
    // command. That is why no answer was pushed.
    EXPECT_EQ(m_dialogs->Requests().back().buttons, IDialogs::Buttons::Ok);
    EXPECT_EQ(m_nChanged, 1);
    // Redirecting rewrites links in the scene and leaves the files on disk alone.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TextureLinkCommandsTest, ExportWithBrokenLinksOnlyWarns) {
    BuildScene();
    const auto before = Snapshot();
    // Answers the offer to list the broken links. No folder is pushed, because the command ends
    // before it would ask for one.
    m_dialogs->PushAnswer(IDialogs::Answer::Yes);
    EXPECT_FALSE(ExportTextureFiles(m_ctx));
    const auto& r = m_dialogs->Requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].text.startsWith(QStringLiteral("The scene contains broken links")));
    EXPECT_TRUE(r[1].text.startsWith(QStringLiteral("The list of broken links")));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TextureLinkCommandsTest, ExportCopiesNewFilesOnlyAndReportsTheSecondSourceOfAName) {
    File("a/x.bmp", "x of a");
    File("b/x.bmp", "x of b");
    File("a/w.gif", "w");
    // Has the name of a file to be exported but other contents, which must survive.
    File("out/w.gif", "mine");
    CGOb& box = AddBox();
    Link(box, 0, P("a/x.bmp"));
    Link(box, 1, P("b/x.bmp"));
    Link(box, 2, P("a/w.gif"));
    const auto before = Snapshot();
    PushFolder("out");
    EXPECT_FALSE(ExportTextureFiles(m_ctx));
    const auto& r = m_dialogs->Requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].file.title, QStringLiteral("Open a folder to which to export texture files"));
    EXPECT_EQ(r[1].icon, IDialogs::Icon::Warning);
    EXPECT_TRUE(r[1].text.contains(Q(P("b/x.bmp"))));
    // Three files are linked but one is copied: a/x.bmp comes first and takes the name, b/x.bmp
    // finds it taken and is reported, and w.gif was already in out.
    EXPECT_TRUE(r[1].text.endsWith(QStringLiteral("\n\nNumber of copied files 1")));
    auto after = Snapshot();
    EXPECT_EQ(after[P("out/x.bmp")], "x of a");
    EXPECT_EQ(after[P("out/w.gif")], "mine");
    // With the one new file taken out, the rest must equal the earlier snapshot, which proves that
    // nothing else was written.
    after.erase(P("out/x.bmp"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_nChanged, 0);
}

TEST_F(TextureLinkCommandsTest, AVanishedSceneEndsTheCommand) {
    BuildScene();
    File("fix/x.bmp", "x");
    // The document closes while the folder dialog is open.
    m_dialogs->PushOpenFile(Q(P("fix/x.bmp")));
    TextureLinkContext ctx = m_ctx;
    int calls = 0;
    // The first call returns the scene and later ones return null. A command that kept its first
    // pointer would redirect the links, since fix/x.bmp is a valid target.
    ctx.scene = [&]() -> CGSc* { return calls++ == 0 ? &m_scene : nullptr; };
    EXPECT_FALSE(RedirectAllLinks(ctx));
    EXPECT_EQ(PathOf(0, 0), P("a/x.bmp"));
    EXPECT_EQ(m_nChanged, 0);
    // The pushed answer was used, so the command did reach the folder dialog and did not stop
    // earlier.
    EXPECT_EQ(m_dialogs->Pending(), 0u);
}

TEST_F(TextureLinkCommandsTest, OpenTextureFileChecksTheExtensionInLowerCase) {
    // With no last folder the dialog starts in the Textures folder, which is checked below.
    TxPaths().lastTextureFolder.clear();
    m_dialogs->PushOpenFile(Q(P("a/photo.JPG")));
    // Only the check ignores case; the path comes back as it was chosen. The file is never
    // written, so it need not exist.
    EXPECT_EQ(ChooseTextureFile(nullptr), P("a/photo.JPG"));
    ASSERT_EQ(m_dialogs->Requests().size(), 1u);
    EXPECT_EQ(m_dialogs->Requests()[0].file.title, QStringLiteral("Open Texture File"));
    EXPECT_EQ(m_dialogs->Requests()[0].file.directory, Q(P("Textures")));
    EXPECT_FALSE(m_dialogs->Requests()[0].file.acceptNewName);
    EXPECT_EQ(TxPaths().lastTextureFolder, P("a"));

    // The next dialog starts in the last folder; a .jpeg is refused.
    m_dialogs->PushOpenFile(Q(P("b/photo.jpeg")));
    EXPECT_EQ(ChooseTextureFile(nullptr), std::nullopt);
    const auto& r = m_dialogs->Requests();
    // The first dialog, the second dialog and the refusal message.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].file.directory, Q(P("a")));
    EXPECT_EQ(r[2].text, QStringLiteral("The selected file 'photo.jpeg'\ndoes not match to any of "
                                        "the expected formats:\nBMP, JPEG, GIF, ICO, WMF "
                                        "(metafile)."));
    // The refused file was in b, so the last folder changes only when a file is accepted.
    EXPECT_EQ(TxPaths().lastTextureFolder, P("a"));

    // Cancel.
    m_dialogs->PushOpenFile(std::nullopt);
    EXPECT_EQ(ChooseTextureFile(nullptr), std::nullopt);
}

TEST_F(TextureLinkCommandsTest, ThePictureTypeIsCreatedThroughTheDialog) {
    TextureTypeRegistry types;
    // Create calls this chooser for the picture type and uses the returned path. When the chooser
    // returns nothing, as after Cancel, no texture is made.
    types.SetPictureFileChooser([] { return ChooseTextureFile(nullptr); });
    m_dialogs->PushOpenFile(Q(P("a/wall.bmp")));
    std::unique_ptr<CTx> tx = types.Create(CTx2_BMP::kTypeIndex);
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->GetPath(), P("a/wall.bmp"));
    m_dialogs->PushOpenFile(std::nullopt);
    EXPECT_EQ(types.Create(CTx2_BMP::kTypeIndex), nullptr);
}

} // namespace
} // namespace korvel::test
