// The yellow text over the 3D view as drawn: the help of an empty scene, the Sun marks
// and the object numbers, probed in frames drawn off-screen.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "RendererTestSupport.h"
#include "render/gl/COverlayDrawer.h"
#include "render/gl/OverlayTexts.h"

namespace korvel::test {
namespace {

class OverlayTest : public RendererTest {
protected:
    // The rows of the image that hold yellow pixels, top to bottom.
    static std::vector<int> YellowRows(const QImage& img) {
        std::vector<int> rows;
        for (int y = 0; y < img.height(); ++y) {
            if (YellowPixels(img, QRect(0, y, img.width(), 1)) > 0) {
                rows.push_back(y);
            }
        }
        return rows;
    }
};

TEST_F(OverlayTest, FontMetricsOfTheViewsFont) {
    const OverlayFontMetrics& m = renderer.FontMetrics();
    const QFontMetrics fm(QGuiApplication::font());
    EXPECT_EQ(m.ascent, fm.ascent());
    const int cell = fm.ascent() + fm.descent();
    EXPECT_GE(m.lineHeight, cell);
    // A cell taller than the em square has internal leading, which the line height adds.
    if (QFontInfo(QGuiApplication::font()).pixelSize() < cell) {
        EXPECT_GT(m.lineHeight, cell);
    }
    EXPECT_LE(m.lineHeight, 2 * (fm.ascent() + fm.descent()));
}

TEST_F(OverlayTest, EmptySceneShowsTheHelpOnBlack) {
    GScViewState view; // the landscape is on, yet an empty scene has none
    ASSERT_TRUE(view.m_bLandscape);
    const QImage img = Render(view);
    const OverlayFontMetrics& m = renderer.FontMetrics();
    EXPECT_EQ(
        CountPixels(img, img.rect(), [](QRgb c) { return c != qRgb(0, 0, 0) && !IsYellow(c); }), 0);
    // Line 0 starts 10 pixels from the left, its baseline ascent + 10 below the top.
    const int baseline0 = 10 + m.ascent;
    EXPECT_GT(YellowPixels(img, QRect(10, 10, 60, m.ascent)), 20);
    EXPECT_EQ(YellowPixels(img, QRect(0, 0, 9, kH)), 0);
    EXPECT_EQ(YellowPixels(img, QRect(0, 0, kW, 9)), 0);
    // The lines are broken to the view's width: nothing reaches its right edge.
    EXPECT_EQ(YellowPixels(img, QRect(kW - 9, 0, 9, kH)), 0);
    // The line after the first paragraph (line 2 of the wide view) is left empty: nothing
    // between the descenders of the paragraph's last line and the top of the next one.
    const std::vector<OverlayLine> lines = WrapOverlayLines(EmptySceneHelpLines(), kW, m);
    std::size_t next = 0;
    while (next < lines.size() && lines[next].text != "1. To create an object:")
        ++next;
    ASSERT_TRUE(next > 0 && next < lines.size());
    const int top3 = baseline0 + lines[next].line * m.lineHeight - m.ascent;
    const int below1 = baseline0 + lines[next - 1].line * m.lineHeight + (m.lineHeight - m.ascent);
    ASSERT_LT(below1 + 1, top3);
    EXPECT_EQ(YellowPixels(img, QRect(0, below1 + 1, kW, top3 - below1 - 1)), 0);
    EXPECT_GT(YellowPixels(img, QRect(10, top3, 60, m.ascent)), 20);
}

TEST_F(OverlayTest, SunMarksOnlyWhenSwitchedOn) {
    AddBox(scene, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    scene.UpdateExtent();
    GScViewState view = TopDownView();
    view.m_bLandscape = true;
    EXPECT_EQ(YellowPixels(Render(view), QRect(0, 0, kW, kH)), 0);

    renderer.SetOverlayModes({true, false});
    const QImage img = Render(view);
    const OverlayFontMetrics& m = renderer.FontMetrics();
    const std::vector<int> rows = YellowRows(img);
    ASSERT_FALSE(rows.empty());
    // Three lines from the top-left corner down, nothing elsewhere.
    const int lastBaseline = 10 + m.ascent + 2 * m.lineHeight;
    EXPECT_GE(rows.front(), 10);
    EXPECT_LE(rows.front(), 10 + m.ascent);
    EXPECT_GT(rows.back(), lastBaseline - m.ascent);
    EXPECT_LE(rows.back(), lastBaseline + m.lineHeight - m.ascent);
    EXPECT_EQ(YellowPixels(img, QRect(0, 0, 9, kH)), 0);
    for (int line = 0; line < 3; ++line) {
        const int top = 10 + line * m.lineHeight;
        EXPECT_GT(YellowPixels(img, QRect(10, top, kW - 10, m.ascent + 1)), 10) << line;
    }
}

TEST_F(OverlayTest, SunMarksStayInFrontOfTheGroundsDepth) {
    // A scene sunk below the ground seen from above: the depth-only band of the ground
    // covers the whole view right at the text depth.
    AddBox(scene, 2.0, 2.0, 2.0, 0.0, 0.0, -12.0);
    scene.UpdateExtent();
    GScViewState view;
    view.m_nElevation = 30;
    renderer.SetOverlayModes({true, false});
    const QImage img = Render(view);
    const LandscapeLayout& layout = renderer.Landscape().LastFrame().layout;
    ASSERT_TRUE(layout.hasBelowGroundBand);
    ASSERT_GT(layout.groundLine, Cam().HalfHeight());
    EXPECT_GT(YellowPixels(img, QRect(10, 10, kW - 10, 3 * renderer.FontMetrics().lineHeight)), 60);
}

TEST_F(OverlayTest, ObjectNumbersNextToTheirObjects) {
    AddBox(scene, 1.0, 1.0, 1.0, -3.0, 0.0, 0.0);
    AddBox(scene, 1.0, 1.0, 1.0, 3.0, 0.0, 0.0);
    scene.UpdateExtent();
    GScViewState view = TopDownView();
    view.m_bLandscape = true;
    renderer.SetOverlayModes({false, true});
    const QImage img = Render(view);
    const std::vector<ObjectLabel>& labels = renderer.Overlays().LastLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "1");
    EXPECT_EQ(labels[1].text, "2");
    const int ascent = renderer.FontMetrics().ascent;
    int total = 0;
    for (const ObjectLabel& label : labels) {
        // The text starts at the label's point, its baseline through it.
        const QPoint p = PixelOfPoint(Cam(), label.position);
        const QPoint centre = PixelOfPoint(Cam(), scene.GetObjectAt(label.index)->GetBoundCenter());
        EXPECT_LE((p - centre).manhattanLength(), 2);
        const int near = YellowPixels(img, QRect(p.x() - 1, p.y() - ascent - 1, 14, ascent + 4));
        EXPECT_GT(near, 4) << label.text;
        total += near;
    }
    // Nothing but the two labels, and no Sun marks.
    EXPECT_EQ(YellowPixels(img, img.rect()), total);
}

} // namespace
} // namespace korvel::test
