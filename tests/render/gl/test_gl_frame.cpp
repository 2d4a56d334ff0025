// Pixel probes of whole frames drawn off-screen: shadows, projections, stencil and
// repeatability. Probes compare regions of one image with tolerances; no golden images.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>

#include "GLTestSupport.h"
#include "RendererTestSupport.h"
#include "render/gl/CDrawTimer.h"
#include "render/gl/CGLFrameTarget.h"
#include "render/gl/CView3DRenderer.h"
#include "scene/CGSc.h"

namespace korvel::test {
namespace {

// The renderer fixture with a ground and a box.
class FrameTest : public RendererTest {
protected:
    // A ground of 20 x 20 with a 2 x 2 x 4 box in its middle.
    CGOb* BuildBoxOnGround() {
        AddRect(scene, 20.0, 20.0, 0.0, 0.0, 0.0);
        CGOb* box = AddBox(scene, 2.0, 2.0, 4.0, 0.0, 0.0, 0.0);
        scene.UpdateExtent();
        return box;
    }
};

// North of the box (away from the sun) lies in its shadow, south of it (toward the sun)
// does not.
const CVec kAwayFromSun(0.0, 3.0, 0.0);
const CVec kTowardSun(0.0, -3.0, 0.0);

TEST_F(FrameTest, BoxShadesTheGroundOnTheSideAwayFromTheSun) {
    BuildBoxOnGround();
    const QImage img = Render(TopDownView());
    const double shaded = GreyAt(img, kAwayFromSun);
    const double lit = GreyAt(img, kTowardSun);
    EXPECT_GT(lit, shaded + 20.0) << "lit " << lit << " shaded " << shaded;
    // Beyond the shadow's reach the ground is lit again.
    EXPECT_NEAR(GreyAt(img, CVec(0.0, 8.0, 0.0)), lit, 3.0);
    EXPECT_NEAR(GreyAt(img, CVec(5.0, 3.0, 0.0)), lit, 3.0);
}

TEST_F(FrameTest, NoShadowWithShadowsOffOrTheSunDown) {
    BuildBoxOnGround();
    scene.SetDisplayOption(FlagBit(GSC_SHOW_SHADOWS), false);
    QImage img = Render(TopDownView());
    EXPECT_NEAR(GreyAt(img, kAwayFromSun), GreyAt(img, kTowardSun), 2.0);

    scene.SetDisplayOption(FlagBit(GSC_SHOW_SHADOWS), true);
    GScViewState night = TopDownView();
    night.SetTimeMin(-8 * 60);
    img = Render(night);
    ASSERT_LT(renderer.Camera().Sun().z, 0.0);
    EXPECT_EQ(renderer.Drawer().LastStats().shadowedFaces, 0);
    EXPECT_GT(renderer.Drawer().LastStats().facesDrawn, 0);
    EXPECT_NEAR(GreyAt(img, kAwayFromSun), GreyAt(img, kTowardSun), 2.0);
}

TEST_F(FrameTest, NonShadowerCastsNothing) {
    CGOb* box = BuildBoxOnGround();
    box->SetFlag(FlagBit(GOB_NO_SHADOWER), true);
    const QImage img = Render(TopDownView());
    EXPECT_NEAR(GreyAt(img, kAwayFromSun), GreyAt(img, kTowardSun), 2.0);
}

TEST_F(FrameTest, HiddenObjectStillCasts) {
    CGOb* box = BuildBoxOnGround();
    box->SetFlag(FlagBit(GOB_HIDE_SURFACE), true);
    const QImage img = Render(TopDownView());
    EXPECT_GT(GreyAt(img, kTowardSun), GreyAt(img, kAwayFromSun) + 20.0);
}

TEST_F(FrameTest, StencilIsZeroAfterAFrame) {
    BuildBoxOnGround();
    AddBox(scene, 1.0, 3.0, 2.0, 4.0, 2.0, 0.0);
    scene.UpdateExtent();
    GScViewState view; // the default oblique viewpoint: faces partly hidden
    view.m_bLandscape = false;
    CGLFrameTarget target(kW, kH);
    ASSERT_TRUE(target.IsValid());
    std::string error;
    ASSERT_TRUE(renderer.RenderToTarget(target, scene, view, kHorzRes, &error)) << error;
    EXPECT_GT(renderer.Drawer().LastStats().shadowedFaces, 0);
    const std::vector<std::uint8_t> stencil = target.ReadStencil();
    ASSERT_EQ(stencil.size(), static_cast<std::size_t>(kW * kH));
    int nonZero = 0;
    for (std::uint8_t s : stencil) {
        nonZero += s != 0 ? 1 : 0;
    }
    EXPECT_EQ(nonZero, 0);
}

// Width in pixels of the lit run through the middle row.
int MiddleRunWidth(const QImage& img) {
    const int y = img.height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (Grey(img, x, y) > 40) {
            if (first < 0) {
                first = x;
            }
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(FrameTest, SwitchingProjectionKeepsTheCentreWidth) {
    AddRect(scene, 6.0, 6.0, 0.0, 0.0, 0.0);
    scene.UpdateExtent();
    GScViewState view = TopDownView();
    view.m_nZoom = 4;
    const QImage persp = Render(view);
    scene.SetDisplayOption(FlagBit(GSC_PERSPECTIVE), false);
    const QImage ortho = Render(view);
    const int wp = MiddleRunWidth(persp);
    const int wo = MiddleRunWidth(ortho);
    ASSERT_GT(wp, 20);
    EXPECT_NEAR(wo, wp, 0.02 * wp);
}

TEST_F(FrameTest, TwoRendersOfOneStateAreIdentical) {
    BuildBoxOnGround();
    GScViewState view;
    view.m_bLandscape = false;
    const QImage a = Render(view);
    const QImage b = Render(view);
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b);
}

// The passes in their order: the landscape behind, the scene over it, the text on top;
// an empty scene gets neither landscape nor scene, only its help.
TEST_F(FrameTest, LandscapeThenSceneThenOverlays) {
    AddBox(scene, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    scene.UpdateExtent();
    GScViewState view;
    view.m_nZoom = 0;
    view.m_nElevation = 0; // sky above the middle, ground below
    renderer.SetOverlayModes({true, false});
    const QImage img = Render(view);
    const QRgb sky = img.pixel(kW - 3, 2);
    const QRgb ground = img.pixel(kW - 3, kH - 3);
    const QRgb box = img.pixel(PixelOfPoint(Cam(), CVec(0.0, 0.0, 0.5)));
    EXPECT_GT(qBlue(sky), qRed(sky) + 40);
    EXPECT_GT(qGreen(ground), qRed(ground) + 40);
    EXPECT_GT(qGreen(ground), qBlue(ground) + 40);
    EXPECT_NEAR(qRed(box), qBlue(box), 12);
    EXPECT_NEAR(qGreen(box), qBlue(box), 12);
    EXPECT_GT(YellowPixels(img, QRect(10, 10, kW / 2, 20)), 20);

    CGSc empty;
    std::string error;
    const QImage help = renderer.RenderToImage(empty, view, kW, kH, kHorzRes, &error);
    ASSERT_FALSE(help.isNull()) << error;
    EXPECT_EQ(help.pixel(kW - 3, 2), qRgb(0, 0, 0));
    EXPECT_EQ(help.pixel(kW - 3, kH - 3), qRgb(0, 0, 0));
    EXPECT_GT(YellowPixels(help, QRect(10, 10, kW / 2, 20)), 20);
    renderer.SetOverlayModes({});
}

TEST_F(FrameTest, PaintTimesShadowedDrawingsOnly) {
    BuildBoxOnGround();
    std::uint64_t now = 0;
    std::vector<bool> cursor;
    // Every reading of the clock is 600 ms after the one before.
    CDrawTimer timer([&] { return now += 600; }, [&](bool on) { cursor.push_back(on); });
    bool slow = false;
    CGLFrameTarget target(kW, kH);
    ASSERT_TRUE(target.Bind());
    renderer.Resize(kW, kH);
    renderer.PaintFrame(scene, TopDownView(), kHorzRes, timer, slow);
    EXPECT_TRUE(slow);
    EXPECT_TRUE(cursor.empty());
    renderer.PaintFrame(scene, TopDownView(), kHorzRes, timer, slow);
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    // Without shadows nothing is timed and the flag stays.
    scene.SetDisplayOption(FlagBit(GSC_SHOW_SHADOWS), false);
    const std::uint64_t before = now;
    renderer.PaintFrame(scene, TopDownView(), kHorzRes, timer, slow);
    EXPECT_EQ(now, before);
    EXPECT_TRUE(slow);
    target.Release();
}

TEST_F(FrameTest, EmptySceneIsClearedToBlack) {
    const QImage img = Render(TopDownView());
    // Black behind the yellow help text.
    EXPECT_EQ(
        CountPixels(img, img.rect(), [](QRgb c) { return c != qRgb(0, 0, 0) && !IsYellow(c); }), 0);
    EXPECT_EQ(renderer.Drawer().LastStats().facesDrawn, 0);
}

TEST_F(FrameTest, TooSmallTargetIsRefusedWithAMessage) {
    std::string error;
    EXPECT_TRUE(renderer.RenderToImage(scene, TopDownView(), 0, 10, kHorzRes, &error).isNull());
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace korvel::test
