// The folders the build writes beside the program: the diagnostic bitmaps, the standard
// texture pictures, the example scenes and the help page. The files are read from the
// build tree (KORVEL_ASSET_ROOT), so these tests check exactly what is installed.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "examples/AssetPictures.h"
#include "examples/BmpFile.h"
#include "examples/ExampleScenes.h"
#include "framework/archive/FileIO.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"
#include "scene/SceneFile.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// The path is built on the first call and shared by reference afterwards; callers join folder
// names to it, which makes a new path and leaves this one unchanged.
const fs::path& Root() {
    static const fs::path root(KORVEL_ASSET_ROOT);
    return root;
}

// A failed read is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. The caller therefore goes on with whatever the vector holds, and has to check the result
// itself, as ParseBmp24 does with its size test.
std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    const Status status = ReadWholeFile(path, bytes);
    EXPECT_FALSE(status.IsError()) << path << ": " << status.GetText();
    return bytes;
}

// The offset of the first byte in which a and b differ (the shorter length when one is a
// prefix of the other); -1 when they are equal.
long FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // The overload with both end iterators stops at the end of the shorter vector, so lengths may
    // differ. For {1, 2, 3} and {1, 2} only ib reaches its end and the result is 2.
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end()) {
        return -1;
    }
    return static_cast<long>(ia - a.begin());
}

// Returns the names of the regular files directly in the folder; subfolders are neither listed nor
// entered. A folder that cannot be opened sets ec instead of throwing, so the test records a
// failure and gets an empty set.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (e.is_regular_file()) {
            names.insert(e.path().filename().string());
        }
    }
    EXPECT_FALSE(ec) << folder << ": " << ec.message();
    return names;
}

// ---- A bitmap reader of its own, so that the writer is not checked against itself --------

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Little-endian: the bytes 0x36 0x00 give 54. There is no range check, so the caller must know
    // that at + 1 is inside the vector. The result is 32 bits wide so that U32 can shift it by 16
    // without running into a sign bit.
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// The result of ParseBmp24. ok stays false until the last check has passed, and fault then tells
// which check stopped the reading; the size and pixels count only when ok is true.
struct Bmp {
    bool ok = false;
    std::string fault;
    int width = 0;
    int height = 0;
    // Pixels from the top row down, r, g, b.
    std::vector<Rgb> pixels;

    // Rows lie one after another, so with width 4 the pixel (1, 2) is element 9. Neither
    // coordinate is checked against the size.
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A plain uncompressed 24-bit bitmap with a 40-byte information header, rows from the
// bottom up; anything else is a fault.
Bmp ParseBmp24(const std::vector<std::uint8_t>& b) {
    Bmp bmp;
    // Returns a copy of bmp with the reason filled in. ok is still false then, even when the size
    // and some pixels have already been stored.
    const auto fail = [&bmp](std::string why) {
        bmp.fault = std::move(why);
        return bmp;
    };
    // 54 bytes are the 14-byte file header and the 40-byte information header. This test has to
    // come first: the header fields below are read at fixed offsets up to byte 49 without further
    // checks.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        return fail("no bitmap file header");
    }
    if (U32(b, 2) != b.size()) {
        return fail("the file size field is " + std::to_string(U32(b, 2)) + ", the file has " +
                    std::to_string(b.size()));
    }
    const std::uint32_t offset = U32(b, 10);
    if (U32(b, 14) != 40) {
        return fail("the information header is not the 40-byte one");
    }
    // Width and height are signed in the format, and a negative height marks rows stored from the
    // top down. The cast makes such a height negative here, so the next test turns it away instead
    // of seeing a huge positive number.
    const auto w = static_cast<std::int32_t>(U32(b, 18));
    const auto h = static_cast<std::int32_t>(U32(b, 22));
    if (w <= 0 || h <= 0) {
        return fail("not a bottom-up picture of positive size");
    }
    if (U16(b, 26) != 1 || U16(b, 28) != 24 || U32(b, 30) != 0) {
        return fail("not one plane of 24 bits a pixel without compression");
    }
    if (U32(b, 46) != 0) {
        return fail("a 24-bit picture has no palette");
    }
    // Rounds the three bytes a pixel up to a multiple of four: width 5 gives 15 + 3 = 18, cut to
    // 16, while width 4 gives 12 + 3 = 15, cut to 12.
    const std::size_t row = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
    // The format lets an uncompressed picture leave this field zero, so zero passes and any other
    // value must equal the padded rows.
    const std::uint32_t imageSize = U32(b, 34);
    if (imageSize != 0 && imageSize != row * h) {
        return fail("the image size field does not match the rows");
    }
    // The pixel loop relies on this equality: with the rows ending exactly at the end of the file,
    // no index below can pass it. An offset above 54, leaving a gap after the headers, is
    // accepted.
    if (offset < 54 || offset + row * h != b.size()) {
        return fail("the pixel data do not fill the file");
    }
    bmp.width = w;
    bmp.height = h;
    bmp.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // Turns the stored order round: picture row 0 is the last one in the file. With h = 2, row
        // 0 starts one row length after offset and row 1 starts at offset.
        const std::size_t start = offset + row * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::size_t p = start + static_cast<std::size_t>(x) * 3;
            // The file stores blue, green, red; the order is reversed here to fill r, g, b.
            bmp.pixels[static_cast<std::size_t>(y) * w + x] = {b[p + 2], b[p + 1], b[p]};
        }
        for (std::size_t pad = start + static_cast<std::size_t>(w) * 3; pad < start + row; ++pad) {
            if (b[pad] != 0) {
                return fail("row padding is not zero");
            }
        }
    }
    bmp.ok = true;
    return bmp;
}

// ---- Folders ----------------------------------------------------------------------------

TEST(ExampleFolders, HoldExactlyTheFilesTheProgramLooksFor) {
    // The sets are compared whole, so a surplus file in the folder fails the test just as an
    // absent one does. The same holds for the example scenes below.
    EXPECT_EQ(FileNames(Root() / "Errors"),
              (std::set<std::string>{"_path_is_empty.bmp", "_file_not_found.bmp",
                                     "_file_not_loaded.bmp"}));
    EXPECT_EQ(FileNames(Root() / "Examples"),
              (std::set<std::string>{"house.kv1", "street.kv1", "gallery.kv1"}));
    // This folder is checked more loosely than the other two: further pictures are allowed as long
    // as they follow the naming pattern, but the three named below must be there.
    const std::set<std::string> textures = FileNames(Root() / "Textures");
    EXPECT_GE(textures.size(), 3u);
    for (const std::string& name : textures) {
        EXPECT_EQ(name.substr(0, 3), "tx_") << name;
        EXPECT_TRUE(name.ends_with(".bmp")) << name;
    }
    for (const char* name : {"tx_bricks.bmp", "tx_tiles.bmp", "tx_wood.bmp"}) {
        EXPECT_TRUE(textures.count(name)) << name;
    }
}

TEST(ExampleFolders, HelpPageIsHtmlAndNamesOnlyExamplesThatExist) {
    const std::vector<std::uint8_t> bytes = Bytes(Root() / "Docs" / "KV_Collection_Help.html");
    const std::string page(bytes.begin(), bytes.end());
    ASSERT_FALSE(page.empty());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the page begins with the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<title>"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    const std::set<std::string> examples = FileNames(Root() / "Examples");
    int named = 0;
    for (std::size_t at = page.find(".kv1"); at != std::string::npos;
         at = page.find(".kv1", at + 1)) {
        std::size_t start = at;
        // Walks back from the dot over letters, digits and underscores to find where the file name
        // begins. The cast is needed because isalnum is undefined for negative char values, which
        // bytes outside ASCII may be.
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(page[start - 1])) ||
                             page[start - 1] == '_')) {
            --start;
        }
        // The 4 is the length of the extension. If a name starts at 10 and its dot is at 15, the
        // length is 15 + 4 - 10 = 9, as in house.kv1.
        const std::string name = page.substr(start, at + 4 - start);
        if (name == ".kv1") {
            continue; // the extension on its own
        }
        ++named;
        EXPECT_TRUE(examples.count(name)) << "the help page names " << name;
    }
    // Counts mentions, not different names: a page that names the same scene twice reaches 4 and
    // fails, even though each name exists.
    EXPECT_EQ(named, 3);
}

// ---- Bitmaps ----------------------------------------------------------------------------

TEST(AssetBitmaps, AreUncompressed24BitPicturesOfTheDrawnPixels) {
    // Pairs each file on disk with the picture the drawing code makes now, so that both folders go
    // through the same checks.
    std::vector<std::pair<fs::path, NamedPicture>> table;
    for (NamedPicture& p : DiagnosticBitmaps()) {
        // The path is complete before emplace_back runs, and std::move is only a cast, so
        // p.fileName is read before the picture is moved into the pair.
        table.emplace_back(Root() / "Errors" / p.fileName, std::move(p));
    }
    for (NamedPicture& p : StandardTexturePictures()) {
        table.emplace_back(Root() / "Textures" / p.fileName, std::move(p));
    }
    // Three diagnostic bitmaps, as the next test asserts, and six textures. The fixed count keeps
    // the loop from passing on an empty or shortened table.
    ASSERT_EQ(table.size(), 9u);
    for (const auto& [path, picture] : table) {
        SCOPED_TRACE(path.string());
        const Bmp bmp = ParseBmp24(Bytes(path));
        ASSERT_TRUE(bmp.ok) << bmp.fault;
        EXPECT_EQ(bmp.width, kAssetPictureSize);
        EXPECT_EQ(bmp.height, kAssetPictureSize);
        // These two are assertions because the loop below asks the drawn picture for every
        // coordinate of the file's picture; with unequal sizes it would read outside it.
        ASSERT_EQ(bmp.width, picture.image.Width());
        ASSERT_EQ(bmp.height, picture.image.Height());
        // Differences are counted and reported once, since a failure message for each pixel would
        // bury the result.
        int wrong = 0;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < bmp.height; ++y) {
            for (int x = 0; x < bmp.width; ++x) {
                const Rgb c = bmp.At(x, y);
                wrong += !(c == picture.image.At(x, y));
                // Packs the colour into one number so that a set can count different colours: r 1,
                // g 2, b 3 becomes 0x010203.
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels differ from the drawn picture";
        EXPECT_GE(colours.size(), 3u) << "a picture of one or two colours";
    }
}

TEST(AssetBitmaps, DiagnosticBitmapsCanBeToldApart) {
    const std::vector<NamedPicture> pictures = DiagnosticBitmaps();
    ASSERT_EQ(pictures.size(), 3u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Starting at i + 1 compares each pair once: 0 with 1, 0 with 2 and 1 with 2.
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            // Frames differ in colour: compare a corner pixel.
            EXPECT_FALSE(pictures[i].image.At(1, 1) == pictures[j].image.At(1, 1))
                << pictures[i].fileName << " and " << pictures[j].fileName;
        }
    }
}

TEST(AssetBitmaps, TexturesRepeatWithoutSeams) {
    // Across the seam of a repeated picture the colour should change no more than it does
    // between neighbouring pixels inside: compare the mean step across the left/right and
    // top/bottom edges with the mean step inside.
    for (const NamedPicture& p : StandardTexturePictures()) {
        SCOPED_TRACE(p.fileName);
        const RgbImage& img = p.image;
        // The sum of the absolute channel differences: {10, 20, 30} against {12, 17, 30} gives 2 +
        // 3 + 0 = 5.
        const auto step = [](Rgb a, Rgb b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        double inside = 0.0;
        double seam = 0.0;
        // The width serves for both directions, so the picture must be square; the test of the
        // files above checks that for these same pictures.
        const int n = img.Width();
        for (int k = 0; k < n; ++k) {
            // Inside means the step between the two middle columns and between the two middle
            // rows. Both sums collect 2n steps, so the totals compare like means, and the 8n in
            // the final limit allows a further 4 per step for pictures that are almost flat in the
            // middle.
            inside += step(img.At(n / 2 - 1, k), img.At(n / 2, k)) +
                      step(img.At(k, n / 2 - 1), img.At(k, n / 2));
            seam += step(img.At(n - 1, k), img.At(0, k)) + step(img.At(k, n - 1), img.At(k, 0));
        }
        // Inside a picture a column of pixels may fall on a joint; allow twice the mean.
        EXPECT_LE(seam, 2.0 * inside + 8.0 * n);
    }
}

// Checks the encoder at fixed byte positions first and only then through ParseBmp24, so that an
// error in the order of rows or channels shows up where it lies.
TEST(BmpEncoding, PadsEveryRowToFourBytesAndStoresRowsBottomUp) {
    struct Case {
        int width;
        std::size_t rowBytes;
    };
    // Widths 1 to 4 need 1, 2, 3 and 0 padding bytes, which is every possible case; width 5 starts
    // the cycle again with 15 bytes padded to 16.
    for (const Case& c : {Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{4, 12}, Case{5, 16}}) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        RgbImage img(c.width, 2, {9, 9, 9});
        // The two rows differ in every channel, and one channel in each counts along x, so
        // exchanged rows, channels or columns all change some byte.
        for (int x = 0; x < c.width; ++x) {
            img.Set(x, 0, {static_cast<std::uint8_t>(10 + x), 20, 30}); // top row
            img.Set(x, 1, {40, static_cast<std::uint8_t>(50 + x), 60}); // bottom row
        }
        const std::vector<std::uint8_t> bytes = EncodeBmp24(img);
        ASSERT_EQ(bytes.size(), 54 + 2 * c.rowBytes);
        EXPECT_EQ(U32(bytes, 34), 2 * c.rowBytes);
        // The first stored row is the bottom one, blue first.
        EXPECT_EQ(bytes[54], 60);
        EXPECT_EQ(bytes[55], 50);
        EXPECT_EQ(bytes[56], 40);
        // The second stored row is the top one. Its first pixel has red in its third byte, hence
        // the + 2, and red is 10 + 0 there.
        EXPECT_EQ(bytes[54 + c.rowBytes + 2], 10);
        // Reading back also checks what the fixed positions leave out: the size fields, the zero
        // padding and the pixels beyond the first.
        const Bmp back = ParseBmp24(bytes);
        ASSERT_TRUE(back.ok) << back.fault;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < c.width; ++x) {
                EXPECT_TRUE(back.At(x, y) == img.At(x, y)) << x << ", " << y;
            }
        }
    }
}

// ---- Scenes -----------------------------------------------------------------------------

// The program reads with the texture size limit of its GL context, which is 2^6 until the
// first 3D view exists; example scenes must come back the same under either limit.
SceneReadOptions ReadOptions(int maxTextureExp = 10) {
    // The limit is an exponent of two: the default 10 stands for 1024 pixels, 6 for 64.
    SceneReadOptions options(maxTextureExp);
    options.textureFolder = (Root() / "Textures").string();
    return options;
}

// Keeps the file's bytes beside the scene read from them, so that a test can save the scene again
// and compare.
struct LoadedScene {
    std::vector<std::uint8_t> bytes;
    SceneReadResult read;
};

// Asserts nothing about the outcome of the read. Each test must check read.IsOk() before it
// dereferences read.scene.
LoadedScene Load(std::string_view name, int maxTextureExp = 10) {
    LoadedScene s;
    s.bytes = Bytes(Root() / "Examples" / std::string(name));
    s.read = ReadSceneFile(s.bytes, ReadOptions(maxTextureExp));
    return s;
}

TEST(ExampleScenes, ReadBackCleanlyAndSaveAgainByteForByte) {
    for (const ExampleSceneEntry& entry : ExampleSceneEntries()) {
        for (const int maxTextureExp : {6, 10}) {
            SCOPED_TRACE(std::string(entry.fileName) + ", texture limit 2^" +
                         std::to_string(maxTextureExp));
            const LoadedScene s = Load(entry.fileName, maxTextureExp);
            // Must stop the test here, because the scene is dereferenced below. The diagnostics
            // are checked separately, so a read that succeeds but has something to report fails as
            // well.
            ASSERT_TRUE(s.read.IsOk()) << s.read.status.GetText();
            EXPECT_TRUE(s.read.status.GetDiagnostics().empty()) << s.read.status.GetText();
            EXPECT_FALSE(s.read.wrongMagic);
            EXPECT_FALSE(s.read.newerSchema);
            EXPECT_EQ(s.read.relocatedLinks, 0);
            EXPECT_FALSE(s.read.ShouldResaveAfterRelocation());

            CGSc& scene = *s.read.scene;
            EXPECT_GT(scene.GetCount(), 0);
            EXPECT_EQ(scene.CheckParentLinks(false), 0);
            for (int i = 0; i < scene.GetCount(); ++i) {
                const CGOb* obj = scene.GetObjectAt(i);
                ASSERT_NE(obj, nullptr);
                EXPECT_FALSE(obj->IsInvalid()) << obj->GetName();
                EXPECT_GT(obj->GetVertexCount(), 0) << obj->GetName();
                EXPECT_FALSE(obj->GetName().empty()) << "object " << i;
                EXPECT_GE(scene.GetRootIndex(i), 0) << obj->GetName();
            }

            Status status;
            // A result of -1 means equal bytes. The comparison runs under both limits, so a scene
            // read with the small texture limit must not carry that limit into the saved file.
            EXPECT_EQ(FirstDifference(WriteSceneFile(scene, &status), s.bytes), -1)
                << "saved again, the file differs at this offset";
            EXPECT_FALSE(status.IsError()) << status.GetText();
        }
    }
}

// Builds each scene anew and compares its saved form with the file. A change in a scene builder or
// in the writer that alters the bytes fails here until the file is generated again.
TEST(ExampleScenes, FilesAreTheScenesOfThisBuild) {
    for (const ExampleSceneEntry& entry : ExampleSceneEntries()) {
        SCOPED_TRACE(std::string(entry.fileName));
        const ExampleSceneResult built = entry.build();
        ASSERT_TRUE(built.IsOk());
        EXPECT_EQ(FirstDifference(WriteSceneFile(*built.scene),
                                  Bytes(Root() / "Examples" / std::string(entry.fileName))),
                  -1)
            << "the file is not the scene this build makes";
    }
}

TEST(ExampleScenes, EveryObjectStandsOnOrAboveTheGround) {
    for (const ExampleSceneEntry& entry : ExampleSceneEntries()) {
        SCOPED_TRACE(std::string(entry.fileName));
        const LoadedScene s = Load(entry.fileName);
        ASSERT_TRUE(s.read.IsOk());
        const CGSc& scene = *s.read.scene;
        for (int i = 0; i < scene.GetCount(); ++i) {
            const CGOb* obj = scene.GetObjectAt(i);
            for (const CVec& v : obj->GetVertices()) {
                // z points up and the ground is z = 0; the small tolerance absorbs rounding in
                // rotated or shifted vertices. The assertion ends the test at the first vertex
                // found too low.
                ASSERT_GE(v.z, -1e-9) << obj->GetName() << " reaches below the ground";
            }
        }
    }
}

// The classes of a scene's objects and how often each occurs.
std::map<std::string, int> ClassCounts(const CGSc& scene) {
    // Only classes that occur get a key, so readers of the map must ask count before at, which
    // throws for an absent key.
    std::map<std::string, int> counts;
    for (int i = 0; i < scene.GetCount(); ++i) {
        ++counts[std::string(scene.GetObjectAt(i)->GetClassName())];
    }
    return counts;
}

// The index of the first object of the class, -1 when none.
int FindFirst(const CGSc& scene, std::string_view className, int from = 0) {
    // To find a further object of the class, pass the last index found plus one as from.
    for (int i = from; i < scene.GetCount(); ++i) {
        if (scene.GetObjectAt(i)->GetClassName() == className) {
            return i;
        }
    }
    return -1;
}

// Compares whole names, so another class that merely begins with CGOb_RArr is not taken for an
// array.
bool IsArray(const CGOb& obj) {
    const std::string_view c = obj.GetClassName();
    return c == "CGOb_RArr" || c == "CGOb_RArrI" || c == "CGOb_RArrT";
}

// An array that hangs from a face of its parent lies on that face: every vertex, seen in
// the face's frame, is inside the face's outline and between the face plane and a little
// above it. Returns a description of the first fault, empty when it lies on the face.
std::string CheckArrayOnParentFace(const CGSc& scene, const CGOb& array) {
    const CGOb* parent = scene.GetObjectAt(array.GetParentIndex());
    if (!parent) {
        return "no parent";
    }
    const CCS frame = parent->GetRefCS(array.GetRefCSIndex());
    int face = -1;
    // The array knows its place only as a reference frame of the parent, while the outline needs a
    // face. The face is found by exact equality of the two frames, and the first match is used.
    for (int k = 0; k < parent->GetFaceCount(); ++k) {
        if (parent->GetFaceCS(k) == frame) {
            face = k;
            break;
        }
    }
    if (face < 0) {
        return "the frame is not a face of the parent";
    }
    // Starting from plus and minus infinity lets the first vertex set all four limits.
    double lo[2] = {std::numeric_limits<double>::infinity(),
                    std::numeric_limits<double>::infinity()};
    double hi[2] = {-lo[0], -lo[1]};
    // The outline is taken as the bounding rectangle in the face's own frame: a triangle (0, 0),
    // (4, 0), (2, 3) gives x from 0 to 4 and y from 0 to 3.
    for (int v : parent->GetFace(face)->GetVertices()) {
        const CVec p = frame.ToLocal(parent->GetVertices()[static_cast<std::size_t>(v)]);
        lo[0] = std::min(lo[0], p.x);
        lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x);
        hi[1] = std::max(hi[1], p.y);
    }
    const double reach = 3.0; // stage height and tilted rows stay well below this
    for (const CVec& w : array.GetVertices()) {
        const CVec p = frame.ToLocal(w);
        // A vertex exactly on the border passes. There is no tolerance sideways, so an array meant
        // to reach the edge needs coordinates that do not round beyond it.
        if (p.x < lo[0] || p.x > hi[0] || p.y < lo[1] || p.y > hi[1]) {
            return "a vertex lies beyond the face's outline";
        }
        if (p.z < -1e-9 || p.z > reach) {
            return "a vertex lies below the face or far above it";
        }
    }
    return {};
}

TEST(HouseExample, HasAGableRoofCarryingAnInclinedArrayFacingSouth) {
    const LoadedScene s = Load("house.kv1");
    ASSERT_TRUE(s.read.IsOk());
    const CGSc& scene = *s.read.scene;
    const int house = FindFirst(scene, "CGOb_Bld_42");
    // FindFirst returns -1 when the class does not occur, so the index has to be asserted before
    // it is used; the same goes for the array below.
    ASSERT_GE(house, 0);
    const CGOb& building = *scene.GetObjectAt(house);
    EXPECT_EQ(building.GetParentIndex(), -1);
    // The gable roof rises above the walls.
    EXPECT_GT(building.GetParamD(4), 0.0) << "hr";
    EXPECT_GT(building.GetParamD(2), 0.0) << "hw";

    const int arr = FindFirst(scene, "CGOb_RArrI");
    ASSERT_GE(arr, 0);
    const CGOb& array = *scene.GetObjectAt(arr);
    // Ties the array to this very building, so an array on some other object would not satisfy the
    // test.
    EXPECT_EQ(array.GetParentIndex(), house);
    // Frames 0 and 1 of the gable-roof building are its two roof planes.
    EXPECT_TRUE(array.GetRefCSIndex() == 0 || array.GetRefCSIndex() == 1);
    EXPECT_EQ(CheckArrayOnParentFace(scene, array), "");
    // Active for the collector windows: neither the surface nor zone 0 hidden.
    EXPECT_FALSE(array.HasFlag(GOB_HIDE_SURFACE));
    EXPECT_FALSE(array.GetZoneFlags(0) & GOBZ_HIDDEN);
    // Every front face looks south and up (world y is north).
    for (int k = 0; k < array.GetFaceCount(); k += 2) {
        // Faces come in pairs with the front at the even index. For a plane tilted by t towards
        // south the normal is (0, -sin t, cos t), so the two limits accept tilts from about 17.5
        // to 72.5 degrees; 30 degrees gives (0, -0.5, 0.87).
        const CUVec& n = array.GetFace(k)->GetNormal();
        EXPECT_LT(n.y, -0.3) << "face " << k;
        EXPECT_GT(n.z, 0.3) << "face " << k;
        EXPECT_NEAR(n.x, 0.0, 1e-9) << "face " << k;
    }
    EXPECT_GE(array.GetParamN(0) * array.GetParamN(1), 12);
}

TEST(StreetExample, HasSeveralRoofTypesAndInclinedAndTrackingArrays) {
    const LoadedScene s = Load("street.kv1");
    ASSERT_TRUE(s.read.IsOk());
    const CGSc& scene = *s.read.scene;
    const std::map<std::string, int> counts = ClassCounts(scene);
    for (const char* building : {"CGOb_Bld_41", "CGOb_Bld_42", "CGOb_Bld_43", "CGOb_Bld_44"}) {
        // Asking count first turns an absent class into 0 and an ordinary failure naming the
        // class, where at alone would throw.
        EXPECT_GE(counts.count(building) ? counts.at(building) : 0, 1) << building;
    }
    EXPECT_GE(counts.count("CGOb_RArrI") ? counts.at("CGOb_RArrI") : 0, 1);
    EXPECT_GE(counts.count("CGOb_RArrT") ? counts.at("CGOb_RArrT") : 0, 1);

    int onRoofs = 0;
    for (int i = 0; i < scene.GetCount(); ++i) {
        const CGOb& obj = *scene.GetObjectAt(i);
        // Arrays that hang from the scene itself have parent -1 and are passed over, since they
        // have no face to lie on.
        if (IsArray(obj) && obj.GetParentIndex() >= 0) {
            SCOPED_TRACE(obj.GetName());
            EXPECT_EQ(CheckArrayOnParentFace(scene, obj), "");
            ++onRoofs;
        }
    }
    // Without this the loop above would also pass when no array had a parent.
    EXPECT_GE(onRoofs, 2);
    // The trackers follow the sun.
    const int trackers = FindFirst(scene, "CGOb_RArrT");
    EXPECT_TRUE(scene.GetObjectAt(trackers)->HasFlag(GOB_FOLLOWS_SUN));
}

TEST(StreetExample, NoTwoObjectsOfTheSceneOverlapUnlessOneHangsFromTheOther) {
    // Axis-aligned boxes of objects that hang from the scene, road and grounds left out:
    // buildings, trees and the tracker field stand apart.
    const LoadedScene s = Load("street.kv1");
    ASSERT_TRUE(s.read.IsOk());
    const CGSc& scene = *s.read.scene;
    struct Box {
        std::string name;
        int root;
        CVec lo;
        CVec hi;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < scene.GetCount(); ++i) {
        const CGOb& obj = *scene.GetObjectAt(i);
        // Flat rectangles lie under the other objects, so their boxes would meet those standing on
        // them.
        if (obj.GetClassName() == "CGOb_2D_Rect") {
            continue;
        }
        // The limits start reversed, low ends at 1e300 and high ends at -1e300, so the first
        // vertex replaces all of them.
        Box b{
            obj.GetName(), scene.GetRootIndex(i), {1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}};
        for (const CVec& v : obj.GetVertices()) {
            b.lo = {std::min(b.lo.x, v.x), std::min(b.lo.y, v.y), std::min(b.lo.z, v.z)};
            b.hi = {std::max(b.hi.x, v.x), std::max(b.hi.y, v.y), std::max(b.hi.z, v.z)};
        }
        boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            // Objects under the same root belong together, such as an array on its building, and
            // are meant to touch.
            if (a.root == b.root) {
                continue;
            }
            // Boxes are apart as soon as one axis separates them. The comparison includes
            // equality, so a box ending at x = 10 and one beginning at x = 10 pass. The box of a
            // turned building is larger than the building, so the test asks for a little more room
            // than the shapes need.
            const bool apart = a.hi.x <= b.lo.x || b.hi.x <= a.lo.x || a.hi.y <= b.lo.y ||
                               b.hi.y <= a.lo.y || a.hi.z <= b.lo.z || b.hi.z <= a.lo.z;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap";
        }
    }
}

TEST(GalleryExample, HoldsOneObjectOfEveryTypeWithItsDefaults) {
    const LoadedScene s = Load("gallery.kv1");
    ASSERT_TRUE(s.read.IsOk());
    const CGSc& scene = *s.read.scene;
    const ObjectTypeRegistry types;
    // With the total equal to the number of types and each class found exactly once below, there
    // is no room for an object of any other kind.
    ASSERT_EQ(scene.GetCount(), ObjectTypeRegistry::kTypeCount);
    const std::map<std::string, int> counts = ClassCounts(scene);
    for (int t = 0; t < types.GetObjectTypeCount(); ++t) {
        const std::string cls = types.GetObjectTypeClassName(t);
        SCOPED_TRACE(cls);
        ASSERT_EQ(counts.count(cls), 1u);
        EXPECT_EQ(counts.at(cls), 1);
        const CGOb& obj = *scene.GetObjectAt(FindFirst(scene, cls));
        EXPECT_EQ(obj.GetName(), types.GetObjectTypeName(t));
        const std::unique_ptr<CGOb> fresh = types.CreateObjectOfType(t);
        // The loop uses the same index on both objects, so the counts must agree before it starts.
        ASSERT_EQ(obj.GetParamCount(), fresh->GetParamCount());
        for (int i = 0; i < obj.GetParamCount(); ++i) {
            int kind = 0;
            EXPECT_EQ(obj.GetParamText(i, 6, kind), fresh->GetParamText(i, 6, kind))
                << obj.GetParamName(i);
        }
    }
    // The oriel hangs on a wall of a building.
    const CGOb& oriel = *scene.GetObjectAt(FindFirst(scene, "CGOb_BlF_Orl"));
    ASSERT_GE(oriel.GetParentIndex(), 0);
    // The prefix accepts every building class, so the oriel may move to another type of building
    // without a change here.
    EXPECT_TRUE(scene.GetObjectAt(oriel.GetParentIndex())->GetClassName().starts_with("CGOb_Bld"));
    EXPECT_GE(oriel.GetRefCSIndex(), 0);
}

TEST(GalleryExample, ObjectsStandApart) {
    const LoadedScene s = Load("gallery.kv1");
    ASSERT_TRUE(s.read.IsOk());
    const CGSc& scene = *s.read.scene;
    for (int i = 0; i < scene.GetCount(); ++i) {
        for (int j = i + 1; j < scene.GetCount(); ++j) {
            // An object and those hanging from it share a root, as the oriel and its building do,
            // and their spheres may overlap.
            if (scene.GetRootIndex(i) == scene.GetRootIndex(j)) {
                continue;
            }
            const CGOb& a = *scene.GetObjectAt(i);
            const CGOb& b = *scene.GetObjectAt(j);
            const CVec d = a.GetBoundCenter() - b.GetBoundCenter();
            // Compares bounding spheres: with radii 3 and 2 the centres must be 5 apart. The
            // tolerance lets spheres that just touch pass despite rounding.
            EXPECT_GT(d.Length(), a.GetBoundRadius() + b.GetBoundRadius() - 1e-9)
                << a.GetName() << " and " << b.GetName();
        }
    }
}

} // namespace
} // namespace korvel
