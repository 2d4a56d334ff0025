// The landscape as drawn: the sky's colour for the sun's height, the ground shadows, the
// ground plane in the depth buffer and the glints, probed in frames drawn off-screen.

#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "RendererTestSupport.h"
#include "foundation/SunTime.h"
#include "render/gl/LandscapeModel.h"
#include "render/gl/ViewKeys.h"

namespace korvel::test {
namespace {

// An object that only widens the scene's extent: nothing of it is drawn and it casts no
// shadow.
void AddExtentMarker(CGSc& scene, double size) {
    CGOb* rect = AddRect(scene, size, size, 0.0, 0.0, 0.0);
    rect->SetFlag(FlagBit(GOB_HIDE_SURFACE), true);
    rect->SetFlag(FlagBit(GOB_HIDE_EDGES), true);
    rect->SetFlag(FlagBit(GOB_NO_SHADOWER), true);
}

bool IsGreenGround(QRgb c) {
    return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
}

bool IsGrey(QRgb c) {
    return std::abs(qRed(c) - qGreen(c)) < 12 && std::abs(qGreen(c) - qBlue(c)) < 12 &&
           qRed(c) > 30;
}

class LandscapeTest : public RendererTest {};

TEST_F(LandscapeTest, SkyHasTheColourOfItsDirectionAndTheSun) {
    AddBox(scene, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    scene.UpdateExtent();
    struct Case {
        const char* what;
        double latitude;
        int timeMin;
        int azimuth;
    };
    // Day 80 has no declination: at latitude 0 the noon sun stands at the zenith.
    const Case cases[] = {
        {"sun at the zenith", 0.0, 0, 150},
        {"morning sun ahead", 0.0, -300, 270},
        {"midnight", 45.0, -720, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.SetLatitude(c.latitude);
        GScViewState view;
        view.m_nZoom = 0;
        view.m_nElevation = 0; // the horizon across the middle of the view
        view.m_nAzimuth = c.azimuth;
        view.SetTimeMin(c.timeMin);
        const QImage img = Render(view);
        const CUVec sun = Cam().Sun().dir;
        if (c.timeMin == 0) {
            ASSERT_GT(sun.z, 0.9999);
        }
        ASSERT_TRUE(renderer.Landscape().LastFrame().layout.hasSky);
        // Left and right of the box, from the top edge down to just above the horizon.
        for (const QPoint p :
             {QPoint(6, 1), QPoint(kW - 7, 1), QPoint(6, kH / 4), QPoint(kW - 7, kH / 2 - 4)}) {
            const LandscapeRGB want = SkyColor(PixelDirection(Cam(), p.x(), p.y()), sun);
            const QRgb got = img.pixel(p);
            EXPECT_NEAR(qRed(got), 255.0 * want[0], 3.0) << p.x() << "," << p.y();
            EXPECT_NEAR(qGreen(got), 255.0 * want[1], 3.0) << p.x() << "," << p.y();
            EXPECT_NEAR(qBlue(got), 255.0 * want[2], 3.0) << p.x() << "," << p.y();
        }
        if (c.timeMin == -720) {
            // The night sky is black.
            EXPECT_EQ(CountPixels(img, QRect(0, 0, 20, kH / 2 - 2),
                                  [](QRgb q) { return q != qRgb(0, 0, 0); }),
                      0);
        } else {
            EXPECT_GT(qBlue(img.pixel(6, 1)), 200);
        }
    }
}

TEST_F(LandscapeTest, GroundLiesInTheBoxsShadowAwayFromTheSun) {
    // Looking down at a box on the bare landscape, the sun due south at 45 degrees: its
    // shadow falls 2 to the north. Object shadows switched off change nothing.
    AddExtentMarker(scene, 12.0);
    AddBox(scene, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0);
    scene.UpdateExtent();
    GScViewState view = TopDownView();
    view.m_bLandscape = true;
    for (const bool objectShadows : {true, false}) {
        SCOPED_TRACE(objectShadows ? "object shadows on" : "object shadows off");
        scene.SetDisplayOption(FlagBit(GSC_SHOW_SHADOWS), objectShadows);
        const QImage img = Render(view);
        EXPECT_FALSE(renderer.Landscape().LastShadows().sizes.empty());
        const double shaded = GreyAt(img, CVec(0.0, 2.0, 0.0));
        const double lit = GreyAt(img, CVec(0.0, -2.0, 0.0));
        EXPECT_GT(lit, shaded + 15.0) << "lit " << lit << " shaded " << shaded;
        EXPECT_GT(shaded, 0.0); // the ambient light still shows the ground
        EXPECT_NEAR(GreyAt(img, CVec(-2.5, 2.0, 0.0)), lit, 3.0);
        EXPECT_NEAR(GreyAt(img, CVec(0.0, 4.0, 0.0)), lit, 3.0);
        EXPECT_TRUE(IsGreenGround(img.pixel(PixelOfPoint(Cam(), CVec(0.0, 2.0, 0.0)))));
    }
    // The stencil marks of the ground shadows are all cleared again.
    CGLFrameTarget target(kW, kH);
    ASSERT_TRUE(renderer.RenderToTarget(target, scene, view, kHorzRes));
    for (std::uint8_t s : target.ReadStencil()) {
        ASSERT_EQ(s, 0);
    }

    // With the sun below the horizon nothing casts a shadow on the ground.
    view.SetTimeMin(-720);
    const QImage night = Render(view);
    ASSERT_LT(Cam().Sun().z, 0.0);
    EXPECT_TRUE(renderer.Landscape().LastShadows().sizes.empty());
    EXPECT_NEAR(GreyAt(night, CVec(0.0, 2.0, 0.0)), GreyAt(night, CVec(0.0, -2.0, 0.0)), 1.0);
}

TEST_F(LandscapeTest, TheNoonShadowFollowsTheDayStepsOfTheView) {
    // A box 2 high at latitude 45, seen from above at solar noon: on day 172 the sun stands
    // 68.4 degrees high and the shadow ends 0.8 north of the box; stepped on to day 355 it
    // stands 21.6 degrees high and the shadow reaches 5.1 north of it.
    AddExtentMarker(scene, 16.0);
    AddBox(scene, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0);
    scene.UpdateExtent();
    GScViewState view = TopDownView();
    view.m_bLandscape = true;
    view.m_nDay = 171;
    ASSERT_TRUE(StepDay(view, 1));
    ASSERT_EQ(view.m_nDay, 172);
    const QImage summer = Render(view);
    EXPECT_EQ(Cam().Sun().dir, SunVector(scene.GetLatitude(), 172, 0.0));
    // Six months on to 15 December, then six days.
    for (int i = 0; i < 6; ++i)
        StepMonth(view, 1);
    ASSERT_EQ(view.m_nDay, 349);
    for (int i = 0; i < 6; ++i)
        StepDay(view, 1);
    ASSERT_EQ(view.m_nDay, 355);
    const QImage winter = Render(view);
    EXPECT_EQ(Cam().Sun().dir, SunVector(scene.GetLatitude(), 355, 0.0));

    const CVec probe(0.0, 3.5, 0.0);  // between the two shadows' ends
    const CVec near(0.0, 1.4, 0.0);   // in both shadows
    const CVec south(0.0, -3.5, 0.0); // in the sun on both days
    EXPECT_GT(GreyAt(summer, probe), GreyAt(summer, near) + 15.0) << "the probe is lit in June";
    EXPECT_NEAR(GreyAt(summer, probe), GreyAt(summer, south), 3.0);
    // The low winter sun lights the ground less: a smaller step between sun and shadow.
    EXPECT_GT(GreyAt(winter, south), GreyAt(winter, probe) + 8.0)
        << "the probe lies in the shadow in December";
    EXPECT_NEAR(GreyAt(winter, probe), GreyAt(winter, near), 3.0);
}

TEST_F(LandscapeTest, GroundPlaneHidesWhatLiesBelowIt) {
    // A lawn on the ground plane west, a box sunk below it east.
    AddRect(scene, 4.0, 4.0, -3.0, 0.0, 0.0);
    AddBox(scene, 2.0, 2.0, 2.0, 3.0, 0.0, -3.0);
    scene.UpdateExtent();
    for (const bool perspective : {true, false}) {
        SCOPED_TRACE(perspective ? "perspective" : "orthographic");
        scene.SetDisplayOption(FlagBit(GSC_PERSPECTIVE), perspective);
        GScViewState view = TopDownView();
        for (const bool landscape : {true, false}) {
            SCOPED_TRACE(landscape ? "landscape" : "no landscape");
            view.m_bLandscape = landscape;
            const QImage img = Render(view);
            const QPoint box = PixelOfPoint(Cam(), CVec(3.0, 0.0, -1.0));
            const QRgb atBox = img.pixel(box);
            if (landscape) {
                EXPECT_TRUE(IsGreenGround(atBox)) << std::hex << atBox;
            } else {
                EXPECT_TRUE(IsGrey(atBox)) << std::hex << atBox;
            }
            // The lawn stays whole in front of the ground plane it lies on.
            const QPoint a = PixelOfPoint(Cam(), CVec(-4.7, 1.7, 0.0));
            const QPoint b = PixelOfPoint(Cam(), CVec(-1.3, -1.7, 0.0));
            const QRect lawn(a, b);
            ASSERT_GT(lawn.width() * lawn.height(), 100);
            EXPECT_EQ(CountPixels(img, lawn, [](QRgb c) { return !IsGrey(c); }), 0);
        }
    }
}

// The pixels showing glints (the sun's colour (1, 1, sun z) on the ground).
std::set<std::pair<int, int>> GlintPixels(const QImage& img) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 140 && qBlue(c) < 220) {
                out.insert({x, y});
            }
        }
    }
    return out;
}

TEST_F(LandscapeTest, GlintsStayPutUntilTheZoomChanges) {
    // The view's middle, where the glints crowd, shows bare ground.
    AddExtentMarker(scene, 20.0);
    AddBox(scene, 0.5, 0.5, 0.5, 8.0, 8.0, 0.0);
    scene.UpdateExtent();
    scene.SetLandscapeReflection(1);
    // From the north at the sun's elevation the view looks into the sun's reflection.
    GScViewState view;
    view.m_nAzimuth = 0;
    view.m_nElevation = 45;
    const QImage a = Render(view);
    const auto glintsA = GlintPixels(a);
    ASSERT_GE(glintsA.size(), 3u);
    const QImage b = Render(view);
    EXPECT_TRUE(a == b);

    view.m_nZoom += 1;
    const auto glintsC = GlintPixels(Render(view));
    ASSERT_GE(glintsC.size(), 3u);
    std::size_t same = 0;
    for (const auto& p : glintsC) {
        same += glintsA.count(p);
    }
    EXPECT_LT(same, glintsC.size() / 2);

    // Without the reflection switch there are none.
    scene.SetLandscapeReflection(0);
    view.m_nZoom -= 1;
    EXPECT_TRUE(GlintPixels(Render(view)).empty());
}

} // namespace
} // namespace korvel::test
