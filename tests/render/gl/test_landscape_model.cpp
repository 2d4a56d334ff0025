// The landscape's values without OpenGL: sky colours, the split of the view into sky and
// ground, the ground's pattern, the sun disc, the glints and the ground shadows, and no
// NaN for the degenerate views.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ViewModelScene.h"
#include "foundation/SunTime.h"
#include "render/gl/LandscapeModel.h"

namespace korvel::test {
namespace {

void ExpectColor(const LandscapeRGB& c, double r, double g, double b, double tol = 1e-6) {
    EXPECT_NEAR(c[0], r, tol);
    EXPECT_NEAR(c[1], g, tol);
    EXPECT_NEAR(c[2], b, tol);
}

// Every colour channel in 0..1 (NaN fails) and every point finite.
void ExpectSound(const LandscapeFrame& f, const std::string& what) {
    SCOPED_TRACE(what);
    auto colors = [](const std::vector<LandscapeRGB>& cs) {
        for (const LandscapeRGB& c : cs) {
            for (float v : c) {
                ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
            }
        }
    };
    auto points = [](const std::vector<CVec>& ps) {
        for (const CVec& p : ps) {
            ASSERT_TRUE(Finite(p)) << p.x << " " << p.y << " " << p.z;
        }
    };
    for (const CVec& c : f.layout.corners) {
        ASSERT_TRUE(Finite(c));
    }
    EXPECT_TRUE(std::isfinite(f.layout.horizon));
    EXPECT_TRUE(std::isfinite(f.layout.groundLine));
    EXPECT_TRUE(std::isfinite(f.layout.farLine));
    if (f.layout.hasWorldGround) {
        for (const CVec& g : f.layout.worldGround) {
            ASSERT_TRUE(Finite(g));
        }
    }
    points(f.sky.vertices);
    colors(f.sky.colors);
    points(f.ground.vertices);
    colors(f.ground.colors);
    colors(f.ground.shadowColors);
    points(f.sunDisc.points);
    points(f.glints.points);
    EXPECT_EQ(f.sky.vertices.size(), f.layout.hasSky ? 441u : 0u);
    EXPECT_EQ(f.ground.vertices.size(), f.layout.hasGround ? 2601u : 0u);
    EXPECT_EQ(f.ground.colors.size(), f.ground.vertices.size());
    EXPECT_EQ(f.ground.shadowColors.size(), f.ground.vertices.size());
}

// A scene of one box standing at the origin, the sun at latitude 45 on day 80.
class LandscapeScene : public ::testing::Test {
protected:
    void SetUp() override {
        AddModelBox(scene, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0);
        scene.SetLandscapeReflection(1);
    }
    LandscapeFrame Frame(const GScViewState& view, int w = 400, int h = 300) {
        const CViewCamera cam = MakeCamera(scene, view, w, h);
        camera = LandscapeCameraOf(cam, view);
        LandscapeFrame f;
        ComputeLandscape(camera, LandscapeLookOf(scene), f);
        return f;
    }
    CGSc scene;
    LandscapeCamera camera;
};

TEST(LandscapeSky, BrightnessBySunHeight) {
    struct Case {
        double sz;
        double b;
    };
    const Case cases[] = {{1.0, 1.0},  {0.5, 1.0},  {0.25, 0.95}, {0.0, 0.9},
                          {-0.1, 0.6}, {-0.3, 0.0}, {-1.0, 0.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(SkyBrightness(c.sz), c.b, 1e-12) << c.sz;
    }
}

TEST(LandscapeSky, KnownColours) {
    const CUVec zenith(0.0, 0.0, 1.0, true);
    // Straight up with the sun at the zenith: the deep blue of a clear sky.
    ExpectColor(SkyColor(zenith, zenith), 0.2, 0.8, 1.0);
    // The horizon under a high sun: paler.
    ExpectColor(SkyColor(CVec(1.0, 0.0, 0.0), zenith), 0.8, 1.0, 1.0);
    // Toward a sun on the horizon: red, no blue (b = 0.9, w = 1).
    const CUVec north(0.0, 1.0, 0.0, true);
    ExpectColor(SkyColor(north, north), 1.0, 0.3645, 0.0);
}

TEST(LandscapeSky, BlackOnceTheSunIsWellBelowTheHorizon) {
    const CUVec below = CUVec::FromAzEl(0.3, DegToRad(-30.0));
    ASSERT_LT(below.z, -0.3);
    const CVec dirs[] = {CVec(0, 0, 1), CVec(1, 0, 0), below, CUVec::FromAzEl(2.0, 0.4)};
    for (const CVec& u : dirs) {
        ExpectColor(SkyColor(u, below), 0.0, 0.0, 0.0);
    }
    // Just below the horizon the sky still glows.
    const CUVec dusk = CUVec::FromAzEl(0.3, DegToRad(-3.0));
    EXPECT_GT(SkyColor(CVec(0, 0, 1), dusk)[2], 0.5f);
}

TEST_F(LandscapeScene, LookingStraightUpTheSkyCentreHasTheZenithColour) {
    scene.SetLatitude(0.0); // day 80 at noon: the sun at the zenith
    const LandscapeFrame f = Frame(ViewAt(150, -90));
    ASSERT_GT(camera.sun.z, 0.9999);
    ASSERT_TRUE(f.layout.hasSky);
    EXPECT_FALSE(f.layout.hasGround);
    // The middle vertex of the grid looks straight up.
    ExpectColor(f.sky.colors[10 * 21 + 10], 0.2, 0.8, 1.0, 0.01);
    ExpectSound(f, "up");
}

TEST_F(LandscapeScene, SunBelowTheHorizonLeavesTheSkyBlack) {
    GScViewState view = ViewAt(150, 0);
    view.m_nTimeMin = -660; // 01:00 solar time
    view.m_dSolarHours = -11.0;
    const LandscapeFrame f = Frame(view);
    ASSERT_LT(camera.sun.z, -0.3);
    ASSERT_TRUE(f.layout.hasSky);
    for (const LandscapeRGB& c : f.sky.colors) {
        ExpectColor(c, 0.0, 0.0, 0.0);
    }
    EXPECT_TRUE(f.glints.points.empty());
    ExpectSound(f, "night");
}

TEST_F(LandscapeScene, SplitOfTheViewByProjectionAndElevation) {
    struct Case {
        const char* name;
        bool perspective;
        int elevation;
        double boxZ; // where the box stands: far below the ground puts the eye below it
        bool sky;
        bool ground;
        bool skyWhole;
    };
    const Case cases[] = {
        {"perspective, straight down", true, 90, 0.0, false, true, false},
        {"perspective, level", true, 0, 0.0, true, true, false},
        {"perspective, up from below the ground", true, -45, 0.0, true, false, true},
        {"perspective, down from below the ground", true, 45, -1000.0, true, false, true},
        {"orthographic, down", false, 45, 0.0, false, true, false},
        {"orthographic, up", false, -30, 0.0, true, false, true},
        {"orthographic, level", false, 0, 0.0, true, false, false},
        {"orthographic, down from below the ground", false, 45, -1000.0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGSc s;
        AddModelBox(s, 2.0, 2.0, 2.0, 0.0, 0.0, c.boxZ);
        s.SetDisplayOption(FlagBit(GSC_PERSPECTIVE), c.perspective);
        const GScViewState view = ViewAt(150, c.elevation);
        const LandscapeCamera cam = LandscapeCameraOf(MakeCamera(s, view), view);
        LandscapeFrame f;
        ComputeLandscape(cam, LandscapeLookOf(s), f);
        EXPECT_EQ(f.layout.hasSky, c.sky);
        EXPECT_EQ(f.layout.hasGround, c.ground);
        if (c.skyWhole) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(f.layout.skyQuad[k], f.layout.corners[k]);
            }
        }
        if (!c.ground) {
            EXPECT_FALSE(f.layout.hasWorldGround);
            EXPECT_FALSE(f.layout.hasBelowGroundBand);
        } else {
            EXPECT_TRUE(f.layout.hasWorldGround);
            for (const CVec& g : f.layout.worldGround) {
                EXPECT_EQ(g.z, 0.0);
            }
        }
        ExpectSound(f, c.name);
    }
}

TEST_F(LandscapeScene, LevelOrthographicViewShowsSkyAboveTheGroundLine) {
    scene.SetDisplayOption(FlagBit(GSC_PERSPECTIVE), false);
    // A tall window: the ground line (1 below the eye) lies inside it.
    const LandscapeFrame f = Frame(ViewAt(150, 0), 400, 800);
    ASSERT_GT(camera.eye.z, 0.0);
    ASSERT_LT(camera.eye.z, camera.halfHeight);
    EXPECT_NEAR(f.layout.horizon, -camera.eye.z, 1e-9);
    // The sky's bottom edge is the ground seen edge-on: world z = 0.
    EXPECT_NEAR(f.layout.skyQuad[0].z, 0.0, 1e-9);
    EXPECT_NEAR(f.layout.skyQuad[1].z, 0.0, 1e-9);
    EXPECT_FALSE(f.layout.hasGround);
}

TEST_F(LandscapeScene, GroundGridHazeAndShadowColours) {
    const LandscapeFrame f = Frame(ViewAt(0, 2));
    ASSERT_TRUE(f.layout.hasGround);
    ASSERT_TRUE(f.layout.hasSky);
    const LandscapeLook look = LandscapeLookOf(scene);
    // Where shadows fall only the ambient light is left: never brighter than the lit
    // ground, and black where the landscape colour has no red.
    for (std::size_t i = 0; i < f.ground.colors.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(f.ground.shadowColors[i][k], f.ground.colors[i][k] + 1e-6f);
        }
        EXPECT_EQ(f.ground.shadowColors[i][0], 0.0f);
    }
    // The ground darkens toward the horizon (haze down to 0.7): compare the shadow colours
    // (no spot in them) of the bottom and the top row at the left edge.
    const float bottom = f.ground.shadowColors[0][1];
    const float top = f.ground.shadowColors[50 * 51][1];
    EXPECT_LT(top, bottom);
    EXPECT_GT(look.ambient, 0.0);
}

TEST(LandscapeGround, PatternWeightAtTheOriginIsTheLimit) {
    const double limit = std::exp(-2.8);
    EXPECT_DOUBLE_EQ(GroundPatternWeight(CVec(0.0, 0.0, 0.0), 10.0), limit);
    EXPECT_NEAR(GroundPatternWeight(CVec(1e-300, 0.0, 0.0), 10.0), limit, 1e-12);
    EXPECT_NEAR(GroundPatternWeight(CVec(1e-9, -1e-9, 0.0), 10.0), limit, 1e-6);
    // Far away the pattern fades into the weight 0.35.
    EXPECT_NEAR(GroundPatternWeight(CVec(1e12, 1e12, 0.0), 1.0), 0.35, 1e-6);
    EXPECT_DOUBLE_EQ(GroundPatternWeight(CVec(1e308, 1e308, 0.0), 1e-10), 0.35);
    // Without a scale there is no pattern.
    EXPECT_DOUBLE_EQ(GroundPatternWeight(CVec(1.0, 1.0, 0.0), 0.0), 0.35);
    for (double x = -3.0; x <= 3.0; x += 0.25) {
        for (double y = -3.0; y <= 3.0; y += 0.25) {
            const double w = GroundPatternWeight(CVec(x, y, 0.0), 1.0);
            ASSERT_TRUE(w >= 0.0 && w <= 1.0) << x << " " << y;
        }
    }
}

TEST_F(LandscapeScene, LookingStraightDownAtTheOriginGivesNoNaN) {
    const LandscapeFrame f = Frame(ViewAt(180, 90));
    ASSERT_TRUE(f.layout.hasGround);
    ExpectSound(f, "down");
}

TEST(LandscapeCells, QuadTables) {
    const auto& sky = LandscapeCellIndices(kSkyCells);
    const auto& ground = LandscapeCellIndices(kGroundCells);
    ASSERT_EQ(sky.size(), 4u * 400u);
    ASSERT_EQ(ground.size(), 4u * 2500u);
    EXPECT_EQ((std::vector<std::uint32_t>(sky.begin(), sky.begin() + 4)),
              (std::vector<std::uint32_t>{0, 1, 22, 21}));
    EXPECT_EQ((std::vector<std::uint32_t>(ground.end() - 4, ground.end())),
              (std::vector<std::uint32_t>{2548, 2549, 2600, 2599}));
    EXPECT_EQ(*std::max_element(sky.begin(), sky.end()), 440u);
    EXPECT_EQ(&LandscapeCellIndices(kSkyCells), &sky); // built once
    EXPECT_TRUE(LandscapeCellIndices(7).empty());
}

TEST_F(LandscapeScene, SunDiscWhereTheRayToTheSunCrossesTheRectangle) {
    // Facing the sun (south, 45 degrees up) from the north side below it.
    const LandscapeFrame f = Frame(ViewAt(0, -45));
    ASSERT_TRUE(f.sunDisc.visible);
    ASSERT_EQ(f.sunDisc.points.size(), 18u);
    CVec mid;
    for (const CVec& p : f.sunDisc.points) {
        EXPECT_NEAR(camera.frame.ToLocal(p).z, -camera.textDepth, 1e-6 * camera.textDepth);
        mid = mid + p / 18.0;
    }
    const CUVec toMid(mid - camera.eye);
    EXPECT_NEAR(Dot(toMid, camera.sun), 1.0, 1e-9);
    EXPECT_NEAR((f.sunDisc.points[0] - mid).Length(), kSunAngularRadius * camera.textDepth,
                1e-6 * camera.textDepth);
    ExpectColor(f.sunDisc.color, 1.0, 1.0, camera.sun.z);

    // Looking from the sun, it is behind the eye.
    GScViewState fromSun = ViewAt(0, 45);
    fromSun.m_bViewFromSun = true;
    EXPECT_FALSE(Frame(fromSun).sunDisc.visible);
}

TEST_F(LandscapeScene, GlintsStayPutForOneZoomAndMoveWithAnother) {
    // From the north, 45 degrees up: the mirror image of the noon sun is in view.
    const GScViewState view = ViewAt(0, 45);
    const LandscapeFrame a = Frame(view);
    const LandscapeFrame b = Frame(view);
    ASSERT_FALSE(a.glints.points.empty());
    EXPECT_LE(a.glints.points.size(), 400u * 300u / 40u);
    EXPECT_EQ(a.glints.points, b.glints.points);
    for (const CVec& p : a.glints.points) {
        EXPECT_NEAR(std::fabs(camera.frame.ToLocal(p).z), camera.textDepth,
                    1e-6 * camera.textDepth);
    }

    // The same camera with another seed, and the next zoom step.
    LandscapeCamera other = camera;
    other.zoom = camera.zoom + 1;
    LandscapeGlints g;
    ComputeGlints(other, LandscapeLookOf(scene), a.layout, g);
    EXPECT_NE(g.points, a.glints.points);
    const LandscapeFrame zoomed = Frame(ViewAt(0, 45, 9));
    EXPECT_NE(zoomed.glints.points, a.glints.points);

    // None without the reflection switch.
    scene.SetLandscapeReflection(0);
    EXPECT_TRUE(Frame(view).glints.points.empty());
}

TEST_F(LandscapeScene, OrthographicGlintsLieInsideTheView) {
    scene.SetDisplayOption(FlagBit(GSC_PERSPECTIVE), false);
    const LandscapeFrame f = Frame(ViewAt(0, 45));
    ASSERT_FALSE(f.glints.points.empty());
    for (const CVec& p : f.glints.points) {
        const CVec l = camera.frame.ToLocal(p);
        EXPECT_LE(std::fabs(l.x), camera.halfWidth * (1 + 1e-9));
        EXPECT_LE(std::fabs(l.y), camera.halfHeight * (1 + 1e-9));
    }
    EXPECT_EQ(Frame(ViewAt(0, 45)).glints.points, f.glints.points);
}

TEST_F(LandscapeScene, DegenerateViewsGiveNoNaN) {
    struct Case {
        const char* name;
        bool perspective;
        int elevation;
        int timeMin;
        double spotWidth;
    };
    const Case cases[] = {
        {"straight down, noon", true, 90, 0, 10.0},
        {"straight up", true, -90, 0, 10.0},
        {"level", true, 0, 0, 10.0},
        {"orthographic straight down", false, 90, 0, 10.0},
        {"orthographic straight up", false, -90, 0, 10.0},
        {"orthographic level", false, 0, 0, 10.0},
        {"sunset", true, 3, -360, 10.0},
        {"midnight", true, 30, -720, 10.0},
        {"no spot width", true, 30, 0, 0.0},
        {"orthographic, no spot width", false, 30, 0, 0.0},
    };
    for (const Case& c : cases) {
        scene.SetDisplayOption(FlagBit(GSC_PERSPECTIVE), c.perspective);
        scene.SetSpotWidth(c.spotWidth);
        GScViewState view = ViewAt(0, c.elevation);
        view.m_nTimeMin = c.timeMin;
        view.m_dSolarHours = c.timeMin / 60.0;
        ExpectSound(Frame(view), c.name);
        ExpectSound(Frame(view, 1, 1), std::string(c.name) + ", 1 x 1");
    }
}

TEST(LandscapeLayoutDegenerate, GrazingOrthographicViewHasNoGround) {
    // An orthographic camera looking along the horizon, a hair above it.
    LandscapeCamera cam;
    bool ok = false;
    cam.frame = CCS::FromZ(CVec(0.0, -100.0, 1.0), CUVec(CVec(0.0, -1.0, 1e-12)), ok);
    ASSERT_TRUE(ok);
    cam.eye = cam.frame.Origin();
    cam.viewDir = -cam.frame.AxisZ();
    cam.elevation = 1e-12;
    cam.perspective = false;
    cam.textDepth = 50.0;
    cam.farDistance = 200.0;
    cam.halfWidth = 4.0;
    cam.halfHeight = 3.0;
    cam.viewportWidth = 400;
    cam.viewportHeight = 300;
    cam.sun = CUVec::FromAzEl(1.0, 0.5);
    LandscapeLook look;
    look.reflection = true;
    look.specular = 1.0;
    LandscapeFrame f;
    ComputeLandscape(cam, look, f);
    EXPECT_FALSE(f.layout.hasGround);
    EXPECT_TRUE(f.layout.hasSky);
    EXPECT_NEAR(f.layout.horizon, -1.0, 1e-9);
    ExpectSound(f, "grazing");
}

// ----- ground shadows ------------------------------------------------------------------

// Where the ray from the eye through a point of the landscape rectangle meets the ground.
CVec GroundBehind(const LandscapeCamera& cam, const CVec& p) {
    const CVec u = p - cam.eye;
    return cam.eye - (cam.eye.z / u.z) * u;
}

TEST_F(LandscapeScene, ShadowOfASquareFallsAlongTheSun) {
    const GScViewState view = ViewAt(180, 90); // straight down
    Frame(view);
    const CUVec& sun = camera.sun;
    ASSERT_GT(sun.z, 0.5);
    const std::vector<CVec> square = {CVec(-0.5, -0.5, 1.0), CVec(0.5, -0.5, 1.0),
                                      CVec(0.5, 0.5, 1.0), CVec(-0.5, 0.5, 1.0)};
    std::vector<CVec> out;
    ASSERT_TRUE(ProjectGroundShadow(square, camera, out));
    ASSERT_EQ(out.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(camera.frame.ToLocal(out[k]).z, -camera.textDepth, 1e-6 * camera.textDepth);
        const CVec expected = square[k] - (1.0 / sun.z) * sun;
        const CVec g = GroundBehind(camera, out[k]);
        EXPECT_NEAR(g.x, expected.x, 1e-6);
        EXPECT_NEAR(g.y, expected.y, 1e-6);
    }
}

TEST_F(LandscapeScene, ShadowOfAFaceThroughTheGroundStartsAtTheGround) {
    Frame(ViewAt(180, 90));
    const CUVec& sun = camera.sun;
    // A wall facing the sun (south) from z = -1 to z = 1.
    const std::vector<CVec> wall = {CVec(-1.0, 0.0, -1.0), CVec(1.0, 0.0, -1.0),
                                    CVec(1.0, 0.0, 1.0), CVec(-1.0, 0.0, 1.0)};
    std::vector<CVec> out;
    ASSERT_TRUE(ProjectGroundShadow(wall, camera, out));
    ASSERT_EQ(out.size(), 4u);
    const double reach = -sun.y / sun.z; // the top edge's shadow runs north by this much
    double minY = 1e9;
    double maxY = -1e9;
    for (const CVec& p : out) {
        const CVec g = GroundBehind(camera, p);
        minY = std::min(minY, g.y);
        maxY = std::max(maxY, g.y);
        EXPECT_LE(std::fabs(g.x), 1.0 + 1e-6);
    }
    EXPECT_NEAR(minY, 0.0, 1e-6);
    EXPECT_NEAR(maxY, reach, 1e-6);

    // Wholly below the ground: no shadow.
    const std::vector<CVec> buried = {CVec(-1, 0, -2), CVec(1, 0, -2), CVec(1, 0, -1),
                                      CVec(-1, 0, -1)};
    EXPECT_FALSE(ProjectGroundShadow(buried, camera, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(LandscapeScene, NoGroundShadowsWithTheSunAtOrBelowTheHorizon) {
    Frame(ViewAt(180, 90));
    const std::vector<CVec> square = {CVec(-0.5, -0.5, 1.0), CVec(0.5, -0.5, 1.0),
                                      CVec(0.5, 0.5, 1.0), CVec(-0.5, 0.5, 1.0)};
    std::vector<CVec> out;
    for (const double elevation : {0.0, -1e-300, -0.3, -1.5}) {
        LandscapeCamera cam = camera;
        cam.sun = CUVec::FromAzEl(-kPi / 2.0, elevation);
        EXPECT_FALSE(ProjectGroundShadow(square, cam, out)) << elevation;
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(LandscapeScene, ShadowReachingBehindTheEyeIsCutInFrontOfIt) {
    Frame(ViewAt(0, 10));
    // A large roof over everything, eye included.
    const double big = 50.0 * camera.textDepth;
    const std::vector<CVec> roof = {CVec(-big, -big, 1.0), CVec(big, -big, 1.0),
                                    CVec(big, big, 1.0), CVec(-big, big, 1.0)};
    std::vector<CVec> out;
    ASSERT_TRUE(ProjectGroundShadow(roof, camera, out));
    EXPECT_GE(out.size(), 3u);
    for (const CVec& p : out) {
        ASSERT_TRUE(Finite(p));
        EXPECT_NEAR(camera.frame.ToLocal(p).z, -camera.textDepth, 1e-6 * camera.textDepth);
    }
}

TEST_F(LandscapeScene, SceneGroundShadowsFollowTheShadowerFlags) {
    LandscapeFrame f = Frame(ViewAt(0, 45));
    ASSERT_TRUE(f.layout.hasGround);
    LandscapePolygons shadows;
    BuildGroundShadows(scene, camera, f.layout, shadows);
    ASSERT_FALSE(shadows.sizes.empty());
    std::size_t total = 0;
    for (int n : shadows.sizes) {
        EXPECT_GE(n, 3);
        total += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(total, shadows.points.size());
    // Only the faces turned to the sun: at most 3 of the box's 6.
    EXPECT_LE(shadows.sizes.size(), 3u);

    // Hidden objects still cast them; objects that are not shadowers do not.
    CGOb* box = scene.GetObjectAt(0);
    box->SetFlag(FlagBit(GOB_HIDE_SURFACE), true);
    BuildGroundShadows(scene, camera, f.layout, shadows);
    EXPECT_FALSE(shadows.sizes.empty());
    box->SetFlag(FlagBit(GOB_NO_SHADOWER), true);
    BuildGroundShadows(scene, camera, f.layout, shadows);
    EXPECT_TRUE(shadows.sizes.empty());
    EXPECT_TRUE(shadows.points.empty());
    box->SetFlag(FlagBit(GOB_NO_SHADOWER), false);

    // No ground, no ground shadows.
    LandscapeLayout noGround = f.layout;
    noGround.hasGround = false;
    BuildGroundShadows(scene, camera, noGround, shadows);
    EXPECT_TRUE(shadows.sizes.empty());

    // Night: none.
    GScViewState night = ViewAt(0, 45);
    night.m_nTimeMin = -720;
    night.m_dSolarHours = -12.0;
    f = Frame(night);
    BuildGroundShadows(scene, camera, f.layout, shadows);
    EXPECT_TRUE(shadows.sizes.empty());
}

} // namespace
} // namespace korvel::test
