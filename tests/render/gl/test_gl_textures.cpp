// Texture upload with mipmaps and clamped edges, GL names, and textured faces.

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>

#include "GLTestSupport.h"
#include "render/gl/CGLTextureSpace.h"
#include "render/gl/CView3DRenderer.h"
#include "render/gl/TextureUpload.h"
#include "render/texture/TxImage.h"
#include "scene/CGSc.h"

namespace korvel::test {
namespace {

constexpr TxColor kRed{255, 0, 0, 255};

struct Level {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    TxColor At(int x, int y) const {
        const std::size_t i = 4 * (static_cast<std::size_t>(y) * w + x);
        return TxColor{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Every mipmap level of the bound texture of the target, down to 1 x 1.
std::vector<Level> ReadLevels(GLenum target) {
    std::vector<Level> levels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int level = 0; level < 16; ++level) {
        GLint w = 0;
        GLint h = 0;
        glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &h);
        if (w <= 0 || h <= 0) {
            break;
        }
        Level l{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
        glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
        levels.push_back(std::move(l));
        if (w == 1 && h == 1) {
            break;
        }
    }
    return levels;
}

class TextureUploadTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        space = std::make_unique<CGLTextureSpace>(m_gl.Context());
    }
    void TearDown() override {
        space.reset();
        GLTest::TearDown();
    }
    std::unique_ptr<CGLTextureSpace> space;
};

TEST_F(TextureUploadTest, ClampedEdgesOnEveryLevelOfANonSquareTexture) {
    SolidTx tx(2, 4, 3, kRed);    // 16 x 8
    ASSERT_TRUE(tx.SetRepeat(0)); // clamped along S and T
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    EXPECT_NE(tx.GetGLName(), 0u);
    EXPECT_FALSE(tx.HasTexels()); // the image lives only on the graphics side
    glBindTexture(GL_TEXTURE_2D, tx.GetGLName());
    const std::vector<Level> levels = ReadLevels(GL_TEXTURE_2D);
    ASSERT_EQ(levels.size(), 5u); // 16x8, 8x4, 4x2, 2x1, 1x1
    for (const Level& l : levels) {
        for (int y = 0; y < l.h; ++y) {
            for (int x = 0; x < l.w; ++x) {
                const bool edge = x == 0 || x == l.w - 1 || y == 0 || y == l.h - 1;
                EXPECT_EQ(l.At(x, y), edge ? kTxEdgeTexel : kRed)
                    << l.w << "x" << l.h << " at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(levels.back().At(0, 0), kTxEdgeTexel);
    GLfloat border[4] = {0, 0, 0, 1};
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    EXPECT_EQ(border[0], 1.0f);
    EXPECT_EQ(border[3], 0.0f);
}

TEST_F(TextureUploadTest, ClampedAlongSOnlyClearsTheFirstAndLastColumn) {
    SolidTx tx(2, 3, 3, kRed);    // 8 x 8
    ASSERT_TRUE(tx.SetRepeat(2)); // S clamped, T repeated
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    glBindTexture(GL_TEXTURE_2D, tx.GetGLName());
    GLint wrapT = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapT, GL_REPEAT);
    for (const Level& l : ReadLevels(GL_TEXTURE_2D)) {
        for (int y = 0; y < l.h; ++y) {
            for (int x = 0; x < l.w; ++x) {
                const bool edge = x == 0 || x == l.w - 1;
                EXPECT_EQ(l.At(x, y), edge ? kTxEdgeTexel : kRed);
            }
        }
    }
}

TEST_F(TextureUploadTest, OneDimensionalClampedTexture) {
    SolidTx tx(1, 3, 0, kRed); // 8 texels
    ASSERT_TRUE(tx.SetRepeat(0));
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    glBindTexture(GL_TEXTURE_1D, tx.GetGLName());
    const std::vector<Level> levels = ReadLevels(GL_TEXTURE_1D);
    ASSERT_EQ(levels.size(), 4u);
    for (const Level& l : levels) {
        for (int x = 0; x < l.w; ++x) {
            EXPECT_EQ(l.At(x, 0), (x == 0 || x == l.w - 1) ? kTxEdgeTexel : kRed);
        }
    }
}

TEST_F(TextureUploadTest, RepeatedTextureKeepsItsImage) {
    SolidTx tx(2, 2, 2, kRed);
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    glBindTexture(GL_TEXTURE_2D, tx.GetGLName());
    const std::vector<Level> levels = ReadLevels(GL_TEXTURE_2D);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].At(0, 0), kRed);
    EXPECT_EQ(levels[2].At(0, 0), kRed);
}

TEST_F(TextureUploadTest, CurrentTextureIsLeftAlone) {
    SolidTx tx(2, 3, 3, kRed);
    tx.SetUploadState(TXS_CURRENT);
    EXPECT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    EXPECT_EQ(tx.makeCount, 0);
    EXPECT_EQ(tx.GetGLName(), 0u);
}

TEST_F(TextureUploadTest, FailedImageLeavesNoNameAndTheNextUploadTakesANewOne) {
    SolidTx tx(2, 3, 3, kRed);
    tx.failMake = true;
    EXPECT_FALSE(UploadTexture(tx, space->ReleaseFunction()));
    EXPECT_EQ(tx.GetGLName(), 0u);
    EXPECT_EQ(tx.GetUploadState(), TXS_NEW); // the state stays: the next drawing retries
    // Only a colour changed since: the texture has no name to use again, so it takes one.
    tx.failMake = false;
    tx.SetUploadState(TXS_COLOR_CHANGED);
    EXPECT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    EXPECT_TRUE(IsLiveTexture(tx.GetGLName()));
}

TEST_F(TextureUploadTest, NameThatIsNoLongerATextureIsReplaced) {
    SolidTx tx(2, 3, 3, kRed);
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    const GLuint old = tx.GetGLName();
    glDeleteTextures(1, &old); // behind the texture's back
    tx.SetUploadState(TXS_PARAM_CHANGED);
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    EXPECT_TRUE(IsLiveTexture(tx.GetGLName()));
}

TEST_F(TextureUploadTest, SmallChangesReuseTheNameSizeChangesTakeANewOne) {
    SolidTx tx(2, 3, 3, kRed);
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    const std::uint32_t first = tx.GetGLName();
    tx.SetUploadState(TXS_ALPHA_CHANGED);
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    EXPECT_EQ(tx.GetGLName(), first);
    ASSERT_TRUE(tx.SetExpX(4));
    tx.SetUploadState(TXS_SIZE_CHANGED);
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    EXPECT_NE(tx.GetGLName(), first);
    EXPECT_FALSE(IsLiveTexture(first)); // the old name was given back
    EXPECT_EQ(tx.makeCount, 3);
}

TEST_F(TextureUploadTest, NamesAreGivenBackWithNoContextCurrent) {
    auto tx = std::make_unique<SolidTx>(2, 3, 3, kRed);
    ASSERT_TRUE(UploadTexture(*tx, space->ReleaseFunction()));
    const std::uint32_t name = tx->GetGLName();
    m_gl.DoneCurrent();
    tx.reset(); // the destructor gives the name back under a context of the group
    ASSERT_TRUE(m_gl.MakeCurrent());
    EXPECT_FALSE(IsLiveTexture(name));
}

TEST_F(TextureUploadTest, FiltersFollowLinear) {
    SolidTx tx(2, 3, 3, kRed);
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    ASSERT_TRUE(BindTextureWithFilters(tx));
    GLint minF = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minF);
    EXPECT_EQ(minF, GL_LINEAR_MIPMAP_LINEAR);
    tx.SetLinear(false);
    ASSERT_TRUE(BindTextureWithFilters(tx));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minF);
    EXPECT_EQ(minF, GL_NEAREST);
    SolidTx none(2, 3, 3, kRed);
    EXPECT_FALSE(BindTextureWithFilters(none));
}

// Faces drawn with a texture in the whole frame.
class TexturedFrame : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(renderer.InitializeGL(QGuiApplication::font()));
        rect = AddRect(scene, 4.0, 4.0, 0.0, 0.0, 0.0);
        scene.UpdateExtent();
        for (int z = 0; z < rect->GetZoneCount(); ++z) {
            auto tx = std::make_unique<SolidTx>(2, 3, 3, kRed);
            tx->SetEMode(1); // modulate
            rect->SetZoneTexture(z, std::move(tx));
        }
    }
    void TearDown() override {
        if (renderer.Initialized()) {
            renderer.ShutdownGL(&scene, true);
        }
        GLTest::TearDown();
    }
    // Red and green at the image centre.
    std::pair<int, int> Centre() {
        const QImage img = renderer.RenderToImage(scene, TopDownView(), 64, 64, 1280);
        const QRgb c = img.pixel(32, 32);
        return {qRed(c), qGreen(c)};
    }
    CGSc scene;
    CGOb* rect = nullptr;
    CView3DRenderer renderer;
};

TEST_F(TexturedFrame, TexturesShowOnlyWhereTheyAreOn) {
    auto [r, g] = Centre();
    EXPECT_GT(r, g + 60) << r << " " << g;
    // Every zone texture of a drawn object is uploaded, the hidden back face's too.
    EXPECT_EQ(renderer.Drawer().LastStats().uploads, rect->GetZoneCount());
    EXPECT_EQ(rect->GetZoneTexture(rect->GetFaces()[0].GetZone())->GetUploadState(), TXS_CURRENT);

    scene.SetDisplayOption(FlagBit(GSC_SHOW_TEXTURES), false);
    std::tie(r, g) = Centre();
    EXPECT_NEAR(r, g, 3);

    // The selected object keeps its textures while the selection is hidden.
    scene.SetSelected(0);
    scene.SetDisplayOption(FlagBit(GSC_HIDE_SELECTION), true);
    std::tie(r, g) = Centre();
    EXPECT_GT(r, g + 60);
}

TEST_F(TexturedFrame, ReleasingTexturesMarksThemNew) {
    Centre();
    CTx* tx = rect->GetZoneTexture(rect->GetFaces()[0].GetZone());
    const std::uint32_t name = tx->GetGLName();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(CSceneDrawer::ReleaseTextures(scene, TXS_NEW), 0);
    EXPECT_EQ(tx->GetGLName(), 0u);
    EXPECT_EQ(tx->GetUploadState(), TXS_NEW);
    EXPECT_FALSE(IsLiveTexture(name));
    // The next drawing uploads it again.
    auto [r, g] = Centre();
    EXPECT_GT(r, g + 60);
}

TEST_F(TexturedFrame, TextureWhoseImageFailsDrawsTheFacePlain) {
    for (int z = 0; z < rect->GetZoneCount(); ++z) {
        static_cast<SolidTx*>(rect->GetZoneTexture(z))->failMake = true;
    }
    auto [r, g] = Centre();
    EXPECT_NEAR(r, g, 3);
    EXPECT_EQ(rect->GetZoneTexture(rect->GetFaces()[0].GetZone())->GetGLName(), 0u);
}

} // namespace
} // namespace korvel::test
