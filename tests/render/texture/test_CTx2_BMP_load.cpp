/*
 * Checks how a picture texture turns a path into texels, with the decoder replaced by a lookup
 * from path to ready-made picture. The fixture writes real files, because the loader tells a
 * missing file from one that does not decode, and it sets up three diagnostic pictures for the
 * fallbacks. Tests that choose a size do so before MakeImage, then read back exponents, aspect,
 * link and texels. The size limit, the diagnostic paths and the decoder are shared by the whole
 * program, so the fixture sets them before a test and resets them after it.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "TxTestSupport.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/TxPictureSource.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

TxPicture Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    TxPicture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i)
        p.rgba.insert(p.rgba.end(), {r, g, b, 255});
    return p;
}

// Picture files in a folder of their own; a decoder that knows each file by its path (so
// that the loader's flow is seen without any image format).
class PictureLoadTest : public test::TextureLimitTest {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // m_dir may take the name only after the call.
        std::string templ = (fs::temp_directory_path() / "korvel-bmpload-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        m_dir = templ;
        SetLimitExp(10);
        TxPaths() = {};
        // The three diagnostic pictures differ only in red (1, 2, 3), so the first texel byte
        // tells which one was loaded.
        TxPaths().pathIsEmptyBitmapPath = Add("_path_is_empty.bmp", Solid(16, 16, 1, 0, 0));
        TxPaths().fileNotFoundBitmapPath = Add("_file_not_found.bmp", Solid(16, 16, 2, 0, 0));
        TxPaths().fileNotLoadedBitmapPath = Add("_file_not_loaded.bmp", Solid(16, 16, 3, 0, 0));
        // The lambda holds this, so it must not outlive the fixture; TearDown removes it first. It
        // ignores the size limit passed to it, which leaves any scaling to the texture.
        SetPictureDecoder([this](const std::string& path, int) -> std::optional<TxPicture> {
            auto it = m_pictures.find(path);
            if (it == m_pictures.end())
                return std::nullopt;
            return it->second;
        });
    }
    void TearDown() override {
        SetPictureDecoder({});
        TxPaths() = {};
        std::error_code ec;
        // The overload with an error code does not throw, so a failed delete cannot keep the limit
        // from being restored below.
        fs::remove_all(m_dir, ec);
        test::TextureLimitTest::TearDown();
    }
    // A file on disk whose decoded picture is p.
    std::string Add(const std::string& name, const TxPicture& p) {
        const std::string path = (m_dir / name).string();
        // The content is never read by the test decoder; the file only has to exist so that the
        // loader gets as far as decoding.
        std::ofstream(path) << "x";
        m_pictures[path] = p;
        return path;
    }
    // A file on disk that does not decode.
    std::string AddBroken(const std::string& name) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path) << "not a picture";
        return path;
    }
    // Gives -1 when there are no texels, which no red byte can equal.
    static int FirstRed(const CTx& tx) { return tx.GetTexels().empty() ? -1 : tx.GetTexels()[0]; }

    fs::path m_dir;
    std::map<std::string, TxPicture> m_pictures;
};

TEST_F(PictureLoadTest, APictureSetsItsExponentsAspectAndKeepsTheTextureNoLarger) {
    CTx2_BMP tx(kTxNew, Add("photo.jpg", Solid(363, 362, 9, 8, 7)));
    ASSERT_TRUE(tx.SetSizeExponents(10, 10));
    ASSERT_TRUE(tx.MakeImage());
    EXPECT_EQ(tx.GetIntParam(CTx2_BMP::kLink), 1);
    // The exponent is the nearest one on a log scale: the border between 256 and 512 is 256 *
    // sqrt(2), about 362.04, so 363 goes up to 9 and 362 down to 8. The chosen 1024 x 1024 then
    // shrinks to 512 x 256.
    EXPECT_EQ(tx.GetPicExpX(), 9);
    EXPECT_EQ(tx.GetPicExpY(), 8);
    EXPECT_EQ(tx.GetWidth(), 512);
    EXPECT_EQ(tx.GetHeight(), 256);
    EXPECT_DOUBLE_EQ(tx.GetPicAspect(), 363.0 / 362.0);
    EXPECT_EQ(tx.GetTexels().size(), 512u * 256u * 4u);
    EXPECT_EQ(FirstRed(tx), 9);
    // The fourth byte comes from the texture's own alpha, not from the 255 that Solid stored.
    EXPECT_EQ(tx.GetTexels()[3], tx.GetAlphaByte());

    // A smaller chosen size stays and the picture is scaled down to it.
    CTx2_BMP small(kTxNew, Add("wide.bmp", Solid(256, 64, 5, 5, 5)));
    ASSERT_TRUE(small.SetSizeExponents(5, 6));
    ASSERT_TRUE(small.MakeImage());
    EXPECT_EQ(small.GetWidth(), 32);
    EXPECT_EQ(small.GetHeight(), 64);
}

TEST_F(PictureLoadTest, APictureRenderedSmallerTakesItsExponentsAndAspectFromItsOwnSize) {
    // A decoder that rendered an 8000 x 6000 photo at 1024 x 1024.
    TxPicture rendered = Solid(1024, 1024, 7, 7, 7);
    // Both full sides round to 2^13 and are cut to the limit of 10. The aspect has to be 8000 /
    // 6000; the rendered sides would give 1.
    rendered.fullWidth = 8000;
    rendered.fullHeight = 6000;
    CTx2_BMP tx(kTxNew, Add("photo.jpg", rendered));
    ASSERT_TRUE(tx.SetSizeExponents(10, 10));
    ASSERT_TRUE(tx.MakeImage());
    EXPECT_EQ(tx.GetPicExpX(), 10);
    EXPECT_EQ(tx.GetPicExpY(), 10);
    EXPECT_EQ(tx.GetWidth(), 1024);
    EXPECT_EQ(tx.GetHeight(), 1024);
    EXPECT_DOUBLE_EQ(tx.GetPicAspect(), 8000.0 / 6000.0);
    EXPECT_EQ(FirstRed(tx), 7);

    // And the decoder is asked for the context's limit.
    int asked = -1;
    SetPictureDecoder([&asked](const std::string&, int maxExp) -> std::optional<TxPicture> {
        asked = maxExp;
        return std::nullopt;
    });
    SetLimitExp(8);
    // The result does not matter here. The start value -1 shows up if the decoder is not called at
    // all.
    tx.MakeImage();
    EXPECT_EQ(asked, 8);
}

TEST_F(PictureLoadTest, ThePictureIsRenderedWithinTheContextLimit) {
    SetLimitExp(6);
    CTx2_BMP tx(kTxNew, Add("big.bmp", Solid(1000, 700, 4, 4, 4)));
    ASSERT_TRUE(tx.MakeImage());
    // 1000 and 700 alone would give 10 and 9; the limit cuts both to 6.
    EXPECT_EQ(tx.GetPicExpX(), 6);
    EXPECT_EQ(tx.GetPicExpY(), 6);
    EXPECT_EQ(tx.GetWidth(), 64);
}

TEST_F(PictureLoadTest, DiagnosticPicturesKeepTheStoredSizeAndAspect) {
    struct Case {
        const char* what;
        std::string path;
        int red;
        int link;
    };
    // Link is 1 for the undecodable file because it was found on disk; a folder counts as not
    // found.
    const Case cases[] = {{"empty path", "", 1, 0},
                          {"missing file", (m_dir / "gone.bmp").string(), 2, 0},
                          {"a folder", m_dir.string(), 2, 0},
                          {"undecodable file", AddBroken("bad.bmp"), 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTx2_BMP tx(kTxNew, c.path);
        ASSERT_TRUE(tx.SetSizeExponents(9, 7));
        ASSERT_TRUE(tx.SetPicAspect(2.5));
        // These values differ from what a 16 x 16 diagnostic picture would give (4, 4 and aspect
        // 1), so overwriting any of them is noticed.
        tx.SetPictureExponents(9, 8);
        ASSERT_TRUE(tx.MakeImage());
        EXPECT_EQ(tx.GetIntParam(CTx2_BMP::kLink), c.link);
        EXPECT_EQ(FirstRed(tx), c.red);
        EXPECT_EQ(tx.GetExpX(), 9);
        EXPECT_EQ(tx.GetExpY(), 7);
        EXPECT_EQ(tx.GetPicExpX(), 9);
        EXPECT_EQ(tx.GetPicExpY(), 8);
        EXPECT_DOUBLE_EQ(tx.GetPicAspect(), 2.5);
        EXPECT_EQ(tx.GetTexels().size(), 512u * 128u * 4u);
    }
}

TEST_F(PictureLoadTest, WithoutItsDiagnosticPictureTheLoadFailsAndIsNotRetried) {
    struct Case {
        const char* what;
        // A pointer to member lets each case name the one diagnostic path it clears.
        std::string TxPicturePaths::*cleared;
        std::string path;
    };
    const Case cases[] = {
        {"empty path", &TxPicturePaths::pathIsEmptyBitmapPath, ""},
        {"missing file", &TxPicturePaths::fileNotFoundBitmapPath, (m_dir / "gone.bmp").string()},
        {"undecodable file", &TxPicturePaths::fileNotLoadedBitmapPath, AddBroken("bad.bmp")}};
    // Must be a copy, since TxPaths() itself is changed in the loop and restored from here for the
    // next case.
    const TxPicturePaths all = TxPaths();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TxPaths() = all;
        TxPaths().*c.cleared = {};
        CTx2_BMP tx(kTxNew, c.path);
        ASSERT_EQ(tx.GetUploadState(), TXS_NEW);
        EXPECT_FALSE(tx.MakeImage());
        EXPECT_FALSE(tx.HasTexels());
        // The state leaves TXS_NEW even though the load failed; staying there would ask for the
        // same load again.
        EXPECT_EQ(tx.GetUploadState(), TXS_CURRENT);
        EXPECT_EQ(tx.GetExpX(), CTx2_BMP::kExpX);
    }
    // Without a decoder nothing loads.
    TxPaths() = all;
    // Diagnostic pictures go through the decoder too, so restoring their paths does not help.
    SetPictureDecoder({});
    CTx2_BMP tx(kTxNew, Add("photo.bmp", Solid(8, 8, 1, 1, 1)));
    EXPECT_FALSE(tx.MakeImage());
    EXPECT_EQ(tx.GetUploadState(), TXS_CURRENT);
}

TEST_F(PictureLoadTest, SteppingLinkNeverChangesIt) {
    CTx2_BMP tx(kTxNew, Add("photo.bmp", Solid(8, 8, 1, 1, 1)));
    ASSERT_TRUE(tx.MakeImage());
    ASSERT_EQ(tx.GetIntParam(CTx2_BMP::kLink), 1);
    // From 1 the step down is the telling one: 0 is still inside the range of link.
    EXPECT_FALSE(tx.StepParam(CTx2_BMP::kLink, -1));
    EXPECT_FALSE(tx.StepParam(CTx2_BMP::kLink, 1));
    EXPECT_EQ(tx.GetIntParam(CTx2_BMP::kLink), 1);
}

} // namespace
} // namespace korvel
