// Bitmap text as display lists, shared by the views and deleted with the last one.

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>

#include "GLTestSupport.h"
#include "render/gl/CGLBitmapFont.h"
#include "render/gl/CGLFrameTarget.h"
#include "render/gl/CView3DRenderer.h"

namespace korvel::test {
namespace {

// Adds nothing to GLTest but a suite name; the code page test below needs no OpenGL and uses plain
// TEST.
class FontTest : public GLTest {};

// Lit pixels after drawing text at (4, 8) in a 64 x 32 frame.
int LitPixelsOf(std::string_view text) {
    CGLFrameTarget target(64, 32);
    EXPECT_TRUE(target.IsValid());
    target.Bind();
    glViewport(0, 0, 64, 32);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Lighting, depth testing or texturing left on could change or drop the text's pixels and so
    // the count.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with the origin at the bottom left, so the raster position below is
    // pixel (4, 8).
    glOrtho(0, 64, 0, 32, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The colour must come before glRasterPos, which stores the current colour for the bitmaps
    // that follow.
    glColor3f(1, 1, 1);
    glRasterPos2i(4, 8);
    CGLBitmapFont::DrawText(text);
    glFinish();
    const QImage img = target.ToImage();
    target.Release();
    int lit = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            lit += Grey(img, x, y) > 128 ? 1 : 0;
        }
    }
    return lit;
}

TEST_F(FontTest, ListsDrawTheGlyphs) {
    ASSERT_TRUE(CGLBitmapFont::Acquire(QGuiApplication::font()));
    EXPECT_TRUE(glIsList(CGLBitmapFont::kListBase + 'W'));
    // A character's list is kListBase plus its code; 254 probes the upper end.
    EXPECT_TRUE(glIsList(CGLBitmapFont::kListBase + 254));
    const int w = LitPixelsOf("W");
    EXPECT_GT(w, 5);
    // If the raster position stayed, the second W would cover the first and the count would not
    // grow.
    EXPECT_GT(LitPixelsOf("WW"), w); // the raster position moves on
    EXPECT_EQ(LitPixelsOf(" "), 0);
    EXPECT_GT(LitPixelsOf("\xB0"), 0); // the degree sign of the program's code page
    CGLBitmapFont::Release();
    EXPECT_FALSE(glIsList(CGLBitmapFont::kListBase + 'W'));
}

TEST_F(FontTest, SharedByTheViewsAndDeletedWithTheLast) {
    // Uses left over from another test would upset the counts below.
    ASSERT_EQ(CGLBitmapFont::UseCount(), 0);
    CView3DRenderer first;
    CView3DRenderer second;
    ASSERT_TRUE(first.InitializeGL(QGuiApplication::font()));
    ASSERT_TRUE(second.InitializeGL(QGuiApplication::font()));
    EXPECT_EQ(CGLBitmapFont::UseCount(), 2);
    // The lists outlive the first renderer because the second still holds a use, and they must
    // still draw.
    first.ShutdownGL(nullptr, false);
    EXPECT_EQ(CGLBitmapFont::UseCount(), 1);
    EXPECT_TRUE(glIsList(CGLBitmapFont::kListBase + 'A'));
    EXPECT_GT(LitPixelsOf("A"), 0);
    second.ShutdownGL(nullptr, true);
    EXPECT_EQ(CGLBitmapFont::UseCount(), 0);
    EXPECT_FALSE(glIsList(CGLBitmapFont::kListBase + 'A'));
    // The count stops at 0 instead of going negative, which would upset the next Acquire.
    CGLBitmapFont::Release(); // one too many changes nothing
    EXPECT_EQ(CGLBitmapFont::UseCount(), 0);
}

TEST(FontCodes, Windows1252) {
    EXPECT_EQ(CGLBitmapFont::CodeToUnicode('A'), u'A');
    EXPECT_EQ(CGLBitmapFont::CodeToUnicode(0xB0), u'\u00B0');
    // Codes 0x80 to 0x9F differ from Unicode, so 0x80 becomes U+20AC; 0x81 has no character and
    // gives U+FFFD.
    EXPECT_EQ(CGLBitmapFont::CodeToUnicode(0x80), u'\u20AC');
    EXPECT_EQ(CGLBitmapFont::CodeToUnicode(0x96), u'\u2013');
    EXPECT_EQ(CGLBitmapFont::CodeToUnicode(0x81), u'\uFFFD');
}

} // namespace
} // namespace korvel::test
