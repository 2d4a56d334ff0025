// The links of picture textures: counts, lists, texts, redirecting and exporting, in a
// temporary tree of files.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/texture/CTx2_BMP.h"
#include "render/texture/CTx2_CBd.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"
#include "scene/TextureLinks.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// The object type AddBox creates; the tests put textures in zones 0 to 3, so it must have at least
// four zones.
constexpr int kBoxType = 9;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Gives each test its own temporary folder and an empty scene. File writes a real file, P only
// forms a path, and Link puts a path into a zone, so a link is valid or broken by whether the test
// also called File for it.
class TextureLinksTest : public ::testing::Test {
protected:
    // The folder gone is deliberately not made, nor is nowhere: links into the first are broken,
    // and the second serves as a target folder that does not exist.
    void SetUp() override {
        ASSERT_TRUE(m_folder.IsMade());
        m_root = m_folder.Root();
        fs::create_directories(m_root / "a");
        fs::create_directories(m_root / "b");
        fs::create_directories(m_root / "fix");
        fs::create_directories(m_root / "out");
    }
    std::string P(const std::string& rel) const { return m_folder.Path(rel); }
    std::string File(const std::string& rel, const std::string& bytes) const {
        return m_folder.Write(rel, bytes);
    }
    static std::string Read(const std::string& path) { return test::TempFolder::Read(path); }
    // Every file under the root with its bytes, to see what changed.
    std::map<std::string, std::string> Snapshot() const { return m_folder.Snapshot(); }
    // The scene owns the box; the reference is only for setting it up. The checks are EXPECT and
    // not ASSERT because ASSERT returns without a value, which a function returning a reference
    // does not allow.
    CGOb& AddBox() {
        const int i = m_scene.NewObject(m_types, kBoxType);
        EXPECT_GE(i, 0);
        CGOb* obj = m_scene.GetObjectAt(i);
        EXPECT_GE(obj->GetZoneCount(), 4);
        return *obj;
    }
    // The path goes in as it is, so it may be missing or empty. A failed ASSERT leaves only this
    // helper; the calling test runs on.
    static void Link(CGOb& obj, int z, const std::string& path) {
        ASSERT_TRUE(obj.SetZoneTexture(z, std::make_unique<CTx2_BMP>(kTxNew, path)));
    }
    // The zone must already have a texture, since the pointer is used unchecked.
    static std::string PathOf(const CGOb& obj, int z) { return obj.GetZoneTexture(z)->GetPath(); }

    // Box 0: a valid link twice, a broken one and an empty one; box 1: a checkerboard and the
    // same broken link; box 2: nothing; box 3: a second file of the same name in another
    // folder, and a path differing only in case.
    void BuildMixedScene() {
        // Each file has different bytes, so a test can tell from a copy which source it came from.
        // a/x.bmp and a/X.bmp are two files only on a case-sensitive file system.
        m_x = File("a/x.bmp", "x of a");
        m_bx = File("b/x.bmp", "x of b");
        m_upper = File("a/X.bmp", "upper x");
        // Only a path: nothing is written there, so both links to it are broken.
        m_missing = P("gone/y.bmp");
        CGOb& box0 = AddBox();
        Link(box0, 0, m_x);
        Link(box0, 1, m_x);
        Link(box0, 2, m_missing);
        Link(box0, 3, "");
        CGOb& box1 = AddBox();
        ASSERT_TRUE(box1.SetZoneTexture(0, std::make_unique<CTx2_CBd>(kTxNew)));
        Link(box1, 1, m_missing);
        AddBox();
        CGOb& box3 = AddBox();
        Link(box3, 0, m_bx);
        Link(box3, 1, m_upper);
    }

    // Declared before the scene and therefore destroyed after it, so the files outlive the
    // textures that name them.
    test::TempFolder m_folder{"korvel-links"};
    fs::path m_root;
    ObjectTypeRegistry m_types;
    CGSc m_scene;
    std::string m_x, m_bx, m_upper, m_missing;
};

TEST_F(TextureLinksTest, StatisticsCountZonesTexturesLinksAndBytes) {
    BuildMixedScene();
    EXPECT_TRUE(HasTextures(m_scene));
    EXPECT_TRUE(HasFileTextures(m_scene));
    EXPECT_TRUE(HasBrokenLinks(m_scene));
    const TextureStatistics s = CollectTextureStatistics(m_scene);
    EXPECT_EQ(s.objects, 4);
    EXPECT_EQ(s.texturedObjects, 3);
    EXPECT_EQ(s.fileTexturedObjects, 3);
    // Boxes 0, 1 and 3 carry 4 + 2 + 2 = 8 textures. The checkerboard has no file, which leaves 7
    // links; the empty path is one of them.
    EXPECT_EQ(s.textures, 8);
    EXPECT_EQ(s.links, 7);
    EXPECT_EQ(s.brokenLinks, 3); // the missing file twice and the empty path
    // Seven 64 x 64 pictures and the checkerboard's own size.
    const CTx* cbd = m_scene.GetObjectAt(1)->GetZoneTexture(0);
    // The linked files hold no real pictures, and some are missing, yet each link counts as 64 x
    // 64 pixels of 4 bytes: 7 x 16384 = 114688 bytes.
    EXPECT_EQ(s.textureBytes,
              7 * 64 * 64 * 4 + std::int64_t(cbd->GetWidth()) * cbd->GetHeight() * 4);
    const std::string text = TextureStatisticsText(s);
    EXPECT_TRUE(Contains(text, "\nTotal number of links to texture files 7"));
    EXPECT_TRUE(Contains(text, "\n\nTotal number of broken links 3"));
    EXPECT_TRUE(text.ends_with("\nof broken links to texture files?"));
}

TEST_F(TextureLinksTest, TheByteCountDoesNotOverflow) {
    TextureStatistics s;
    // The cast on the first factor makes the whole product 64-bit. It is 12582912000 bytes, beyond
    // 32 bits, and divided by 1024 x 1024 gives the 12000.00 expected below.
    s.textureBytes = std::int64_t(3000) * 1024 * 1024 * 4; // 3000 textures of 1024 x 1024
    EXPECT_TRUE(Contains(TextureStatisticsText(s), "Textures occupy 12000.00 MB memory"));
}

TEST_F(TextureLinksTest, ProceduralTexturesOnlyHaveNoLinks) {
    CGOb& box = AddBox();
    ASSERT_TRUE(box.SetZoneTexture(0, std::make_unique<CTx2_CBd>(kTxNew)));
    EXPECT_TRUE(HasTextures(m_scene));
    EXPECT_FALSE(HasFileTextures(m_scene));
    EXPECT_FALSE(HasBrokenLinks(m_scene));
    EXPECT_TRUE(TextureStatisticsText(CollectTextureStatistics(m_scene))
                    .ends_with("\n\nNo textures from files"));
    CGSc empty;
    EXPECT_FALSE(HasTextures(empty));
}

TEST_F(TextureLinksTest, ListsAreDistinctSortedAndCaseSensitive) {
    BuildMixedScene();
    const TextureLinkCounts c = CollectTextureLinks(m_scene);
    EXPECT_EQ(c.links, 7);
    EXPECT_EQ(c.brokenLinks, 3);
    EXPECT_EQ(c.fileTexturedObjects, 3);
    // The order is by byte value, so a/X.bmp comes before a/x.bmp, and folder a before b. a/x.bmp
    // is linked twice but listed once.
    EXPECT_EQ(m_scene.ValidLinks(), (std::vector<std::string>{m_upper, m_x, m_bx}));
    // The empty path is an entry of its own and sorts first; the missing file, linked from two
    // boxes, appears once.
    EXPECT_EQ(m_scene.BrokenLinks(), (std::vector<std::string>{"", m_missing}));

    const std::string links =
        TextureLinksText(m_scene, c, [](const std::string& f) { return fs::is_directory(f); });
    // 3 valid and 2 broken paths, out of 7 links.
    EXPECT_TRUE(Contains(links, "\nNumber of distinct links 5"));
    // Only valid links supply folders, so gone is not among them; a/x.bmp and a/X.bmp share one
    // entry.
    EXPECT_TRUE(Contains(links, "\n\nThe list of 2 distinct folder(s) of valid links:\n" + P("a") +
                                    "\n" + P("b")));
    EXPECT_TRUE(Contains(links, "\n\nThe list of 3 distinct valid link(s):\n" + m_upper));
    EXPECT_TRUE(Contains(links, "\nNumber of distinct broken links 2"));
    const std::string broken = BrokenLinksText(m_scene, c);
    EXPECT_TRUE(Contains(broken, "\n\nTotal number of broken links 3"));
    EXPECT_TRUE(Contains(broken, "The list of distinct broken links:\n\n" + m_missing));
}

TEST_F(TextureLinksTest, ThirteenLinksListTwelveAndThenDots) {
    // A braced list is evaluated from left to right, so boxes[k] is scene object k. The pointers
    // are kept while further boxes are added, which needs objects that stay at their address as
    // the scene grows.
    CGOb* boxes[4] = {&AddBox(), &AddBox(), &AddBox(), &AddBox()};
    // Four links fill a box: k = 12 goes to box 3, zone 0. Starting the names at 100 keeps them
    // three digits long, so text order equals number order; p111 is the twelfth and p112 the
    // thirteenth.
    for (int k = 0; k < 13; ++k)
        Link(*boxes[k / 4], k % 4, File("a/p" + std::to_string(100 + k) + ".bmp", "p"));
    const TextureLinkCounts c = CollectTextureLinks(m_scene);
    const std::string text = TextureLinksText(m_scene, c, [](const std::string&) { return true; });
    EXPECT_TRUE(Contains(text, "\n" + P("a/p111.bmp") + "\n ... "));
    EXPECT_FALSE(Contains(text, "p112.bmp"));
    EXPECT_TRUE(text.ends_with("\n\nNo broken links"));
}

TEST_F(TextureLinksTest, RedirectingBrokenLinksChangesOnlyThoseWithAFileThere) {
    BuildMixedScene();
    const std::string fixed = File("fix/y.bmp", "y");
    // A file with the name of valid links, to show that a plan for broken links only leaves them
    // alone.
    File("fix/x.bmp", "another x");
    const auto before = Snapshot();
    const std::vector<TextureLinkChange> plan = PlanRedirect(m_scene, P("fix"), true);
    // The two links to gone/y.bmp, in object order. The empty path is broken too, but has no file
    // name to find in the folder.
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].object, 0);
    EXPECT_EQ(plan[1].object, 1);
    // Set as if already uploaded, so the check for TXS_NEW below proves that a redirect makes the
    // texture load again.
    m_scene.GetObjectAt(0)->GetZoneTexture(2)->SetUploadState(TXS_CURRENT);
    EXPECT_EQ(ApplyRedirect(m_scene, plan), 2);
    EXPECT_EQ(PathOf(*m_scene.GetObjectAt(0), 2), fixed);
    EXPECT_EQ(m_scene.GetObjectAt(0)->GetZoneTexture(2)->GetUploadState(), TXS_NEW);
    EXPECT_EQ(PathOf(*m_scene.GetObjectAt(1), 1), fixed);
    // The valid links and the empty one stay.
    EXPECT_EQ(PathOf(*m_scene.GetObjectAt(0), 0), m_x);
    EXPECT_EQ(PathOf(*m_scene.GetObjectAt(0), 3), "");
    EXPECT_EQ(CollectTextureLinks(m_scene).brokenLinks, 1);
    // A stale plan changes nothing.
    EXPECT_EQ(ApplyRedirect(m_scene, plan), 0);
    // Redirecting edits paths in the scene and must leave the files on disk untouched.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TextureLinksTest, RedirectingAllLinksSkipsThoseAlreadyThere) {
    BuildMixedScene();
    const std::string fixedX = File("fix/x.bmp", "another x");
    // Folder a already holds x.bmp: links to a/x.bmp need no change.
    const std::vector<TextureLinkChange> toA = PlanRedirect(m_scene, P("a"), false);
    // X.bmp is already in folder a as well, and y.bmp has no file there.
    ASSERT_EQ(toA.size(), 1u); // only b/x.bmp
    EXPECT_EQ(toA[0].oldPath, m_bx);
    EXPECT_EQ(toA[0].newPath, m_x);
    const std::vector<TextureLinkChange> toFix = PlanRedirect(m_scene, P("fix"), false);
    ASSERT_EQ(toFix.size(), 3u); // a/x.bmp twice and b/x.bmp; not X.bmp, y.bmp or the empty path
    const std::string question = RedirectPlanText(toFix, P("fix"));
    EXPECT_TRUE(Contains(question, "\n\nNumber of links to change 3"));
    EXPECT_TRUE(Contains(question, m_bx + "\n  -> " + fixedX));
    EXPECT_EQ(ApplyRedirect(m_scene, toFix), 3);
    EXPECT_EQ(PathOf(*m_scene.GetObjectAt(3), 1), m_upper);
    // Planning again after applying finds nothing, because the links already point into the
    // folder.
    EXPECT_TRUE(PlanRedirect(m_scene, P("fix"), false).empty());
    EXPECT_TRUE(PlanRedirect(m_scene, P("nowhere"), false).empty());
}

TEST_F(TextureLinksTest, ExportNeverOverwritesAndReportsEveryFileItLeaves) {
    BuildMixedScene();
    File("a/tx_stone.bmp", "standard");
    const std::string notes = File("a/notes.txt", "not a picture");
    CGOb& box = AddBox();
    Link(box, 0, P("a/tx_stone.bmp"));
    Link(box, 1, notes);
    // Takes the target name of a/X.bmp before the export, with other bytes, so an overwrite would
    // show.
    const std::string mine = File("out/X.bmp", "mine");
    const std::string fifo = P("a/pipe.gif");
    // Opening a pipe for reading waits for a writer, so code that opened it would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Link(box, 2, fifo); // not a regular file: a broken link, never opened

    // Called for its effect and not its counts: it brings the scene's list of valid links up to
    // date for PlanExport.
    CollectTextureLinks(m_scene);
    const auto before = Snapshot();
    const std::vector<TextureExportItem> plan = PlanExport(m_scene.ValidLinks(), P("out"));
    const TextureExportReport r = RunExport(plan, P("out"));
    // Each source ends in exactly one group: a/tx_stone.bmp standard, a/notes.txt no picture,
    // a/X.bmp existing, a/x.bmp copied, b/x.bmp same name.
    EXPECT_EQ(r.sources, 5);
    EXPECT_EQ(r.standard, 1);
    EXPECT_EQ(r.notPictures, 1);
    EXPECT_EQ(r.existing, 1);
    EXPECT_EQ(r.copied, 1);
    EXPECT_EQ(r.failed, 0);
    ASSERT_EQ(r.sameName.size(), 1u);
    // a/x.bmp sorts before b/x.bmp and so gets the target name; the later one is reported instead
    // of copied.
    EXPECT_EQ(r.sameName[0], m_bx);

    // Only out/x.bmp is new, copied from the first source of that name; nothing else changed.
    auto after = Snapshot();
    EXPECT_EQ(after[P("out/x.bmp")], "x of a");
    EXPECT_EQ(after[mine], "mine");
    // With the one expected new file taken out, the two snapshots must match exactly.
    after.erase(P("out/x.bmp"));
    EXPECT_EQ(after, before);
    // Counts entries of any kind, X.bmp and x.bmp, so a leftover partial file would be noticed.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root / "out"), fs::directory_iterator()), 2);

    const std::string text = ExportReportText(r);
    EXPECT_TRUE(Contains(text, "\nto the selected target folder:\n" + P("out")));
    EXPECT_TRUE(Contains(text, "\n\nNumber of standard 'tx_' files 1\n(no need to export them)"));
    EXPECT_TRUE(Contains(text, "\nalready exist in the target folder 1"));
    EXPECT_TRUE(Contains(text, "\nNote: we never overwrite existed files!"));
    EXPECT_TRUE(Contains(text, m_bx));
    EXPECT_TRUE(text.ends_with("\n\nNumber of copied files 1"));

    // Again: everything is there now.
    const TextureExportReport again =
        RunExport(PlanExport(m_scene.ValidLinks(), P("out")), P("out"));
    EXPECT_EQ(again.copied, 0);
    // Three sources have names now present in the folder, but b/x.bmp shares its target with
    // a/x.bmp and is not counted here.
    EXPECT_EQ(again.existing, 2);
    EXPECT_TRUE(ExportReportText(again).ends_with("\n\nNo files were copied"));
    EXPECT_EQ(Read(P("out/x.bmp")), "x of a");
}

// Whether two files hold the same bytes, read in blocks.
bool SameBytes(const std::string& a, const std::string& b) {
    std::ifstream fa(a, std::ios::binary);
    std::ifstream fb(b, std::ios::binary);
    std::vector<char> ba(1 << 20), bb(1 << 20);
    // The last read comes up short and sets eof, so gcount tells how many bytes to compare. At 300
    // MiB with 1 MiB blocks, the 301st read gets 0 bytes and ends the loop.
    while (fa && fb) {
        fa.read(ba.data(), std::streamsize(ba.size()));
        fb.read(bb.data(), std::streamsize(bb.size()));
        if (fa.gcount() != fb.gcount() ||
            !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin()))
            return false;
    }
    // A file that could not be opened has failed without reaching eof, so it does not pass as
    // equal.
    return fa.eof() && fb.eof();
}

TEST_F(TextureLinksTest, AFileOfAnySizeExistsAndIsExportedUnchanged) {
    // A sparse file of 300 MiB: a bitmap header at the start, a few bytes in the middle and at
    // the end, holes between.
    const std::string big = File("a/big.bmp", std::string("BM\x36\x0c\0\0", 6));
    constexpr off_t kSize = off_t(300) << 20;
    {
        // Opened without O_TRUNC, which would remove the header just written.
        const int fd = ::open(big.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        // Writing past the end extends the file and leaves a hole before the new bytes.
        ASSERT_EQ(::pwrite(fd, "middle", 6, kSize / 2), 6);
        // Ends exactly at kSize and so fixes the length of the file.
        ASSERT_EQ(::pwrite(fd, "end", 3, kSize - 3), 3);
        ::close(fd);
    }
    CGOb& box = AddBox();
    Link(box, 0, big);
    const TextureLinkCounts counts = CollectTextureLinks(m_scene);
    EXPECT_EQ(counts.links, 1);
    EXPECT_EQ(counts.brokenLinks, 0);
    EXPECT_FALSE(HasBrokenLinks(m_scene));
    ASSERT_EQ(m_scene.ValidLinks(), std::vector<std::string>{big});
    // The texture's link says so too (no decoder here: the picture itself does not load).
    box.GetZoneTexture(0)->MakeImage();
    EXPECT_EQ(box.GetZoneTexture(0)->GetIntParam(CTx2_BMP::kLink), 1);

    const TextureExportReport r = RunExport(PlanExport(m_scene.ValidLinks(), P("out")), P("out"));
    EXPECT_EQ(r.copied, 1);
    EXPECT_EQ(r.failed, 0);
    const std::string copy = P("out/big.bmp");
    ASSERT_EQ(fs::file_size(copy), std::uintmax_t(kSize));
    EXPECT_TRUE(SameBytes(big, copy));
    // The holes stay holes: the copy takes little room on disk.
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    // st_blocks counts units of 512 bytes whatever the file system's block size. A copy written in
    // full would take about 300 MiB, far above the 16 MiB allowed; the temporary folder's file
    // system must support holes.
    EXPECT_LT(std::int64_t(st.st_blocks) * 512, std::int64_t(16) << 20);
    // And the no-replace rule holds for it as for any file.
    EXPECT_EQ(RunExport(PlanExport(m_scene.ValidLinks(), P("out")), P("out")).existing, 1);
}

} // namespace
} // namespace korvel
