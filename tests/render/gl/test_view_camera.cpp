// Camera, projection and sun of the 3D view, without OpenGL.

#include <cmath>

#include <ostream>

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "foundation/SunTime.h"
#include "render/gl/CViewCamera.h"
#include "render/gl/GScViewState.h"
#include "scene/CGSc.h"

namespace korvel::test {
namespace {

constexpr double kTol = 1e-9;

void ExpectVec(const CVec& a, const CVec& b, double tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// world -> camera coordinates through the matrix.
CVec ApplyModelView(const CViewCamera& cam, const CVec& p) {
    const auto& m = cam.ModelViewMatrix();
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

struct CameraFixture : ::testing::Test {
    CameraFixture() {
        AddBox(scene, 4.0, 6.0, 2.0, 10.0, -5.0, 0.0);
        scene.UpdateExtent();
    }
    void Setup(int w, int h, const GScViewState& view, int horzRes = 1280) {
        cam.SetViewport(w, h);
        cam.UpdateViewVolume(scene, view, horzRes);
        cam.SetupModelView(view);
    }
    CGSc scene;
    CViewCamera cam;
};

TEST(ViewState, DefaultsAndRanges) {
    GScViewState v;
    EXPECT_EQ(v.m_nDay, 80);
    EXPECT_EQ(v.m_nAzimuth, 150);
    EXPECT_EQ(v.m_nElevation, 45);
    EXPECT_EQ(v.m_nZoom, 8);
    EXPECT_EQ(v.m_dSolarHours, 0.0);
    EXPECT_FALSE(v.m_bViewFromSun);
    EXPECT_TRUE(v.m_bLandscape);
    EXPECT_NEAR(v.ZoomFactor(), 2.14358881, 1e-8);

    // The keys, the wheel and the spins step through ViewKeys.h; the time setter clamps.
    EXPECT_TRUE(v.SetTimeMin(-10));
    EXPECT_EQ(v.m_nTimeMin, -10);
    EXPECT_NEAR(v.m_dSolarHours, -10.0 / 60.0, 1e-15);
    EXPECT_FALSE(v.SetTimeMin(-10));
    v.SetTimeMin(1000);
    EXPECT_EQ(v.m_nTimeMin, 720);
    EXPECT_EQ(v.m_dSolarHours, 12.0);

    v.m_nAzimuth = 3;
    v.SetDefaults();
    EXPECT_EQ(v.m_nTimeMin, 0);
    EXPECT_EQ(v.m_nAzimuth, 150);
}

TEST(ViewSun, AnglesAndPaneText) {
    // Equinox noon at 45 degrees north: due south, 45 degrees up.
    const ViewSun noon = ComputeViewSun(45.0, 80, 0.0);
    EXPECT_NEAR(noon.azimuthDeg, 180.0, 1e-6);
    EXPECT_NEAR(noon.elevationDeg, 45.0, 1e-6);
    EXPECT_EQ(noon.azimuthRounded, 180);
    EXPECT_EQ(noon.elevationRounded, 45);
    EXPECT_EQ(SunPaneText(noon), "180, 45");
    EXPECT_NEAR(noon.z, std::sin(DegToRad(45.0)), 1e-9);

    // The morning sun is east of south.
    const ViewSun morning = ComputeViewSun(45.0, 80, -3.0);
    EXPECT_GT(morning.azimuthDeg, 90.0);
    EXPECT_LT(morning.azimuthDeg, 180.0);

    // A sun with no horizontal part has azimuth 180.
    const ViewSun zenith = ViewSunFromDir(CUVec(0.0, 0.0, 1.0, true));
    EXPECT_EQ(zenith.azimuthDeg, 180.0);
    EXPECT_EQ(zenith.elevationRounded, 90);

    // Rounded half away from zero; narrow numbers keep their width.
    const ViewSun low = ViewSunFromDir(CUVec(CVec(1.0, 0.0, -0.02)));
    EXPECT_EQ(low.azimuthRounded, 90);
    EXPECT_EQ(low.elevationRounded, -1);
    EXPECT_EQ(SunPaneText(low), " 90, -1");
}

TEST_F(CameraFixture, NarrowViewportUsesAQuarterOfTheLongerSide) {
    GScViewState view;
    view.m_nZoom = 0;
    Setup(400, 50, view);
    const double R = scene.GetNearRadius();
    EXPECT_NEAR(cam.UnitsPerPixel(), 2.0 * R / 100.0, 1e-12);
    Setup(400, 300, view);
    EXPECT_NEAR(cam.UnitsPerPixel(), 2.0 * R / 300.0, 1e-12);
}

TEST_F(CameraFixture, DistancesAndHalfExtents) {
    GScViewState view;
    Setup(640, 480, view, 1600);
    const double R = scene.GetNearRadius();
    const double f = std::pow(1.1, 8);
    const double s = 2.0 * R / (f * 480.0);
    EXPECT_NEAR(cam.ZoomFactor(), f, 1e-12);
    EXPECT_NEAR(cam.EyeDistance(), 2.5 * 1600 * s, 1e-9);
    EXPECT_NEAR(cam.TextDepth(), 1.0001 * cam.EyeDistance(), 1e-9);
    EXPECT_NEAR(cam.CentreDistance(), cam.EyeDistance() + R, 1e-9);
    EXPECT_NEAR(cam.HalfWidth(), 0.5 * 640 * s, 1e-12);
    EXPECT_NEAR(cam.HalfHeight(), 0.5 * 480 * s, 1e-12);
    EXPECT_NEAR(cam.FarDistance(), cam.EyeDistance() + R + scene.GetFarRadius(), 1e-9);

    // Orthographic: the volume is as wide as the perspective one at the centre.
    scene.SetDisplayOption(FlagBit(GSC_PERSPECTIVE), false);
    Setup(640, 480, view, 1600);
    const double k = (cam.EyeDistance() + R) / cam.EyeDistance();
    EXPECT_NEAR(cam.HalfWidth(), 0.5 * 640 * k * s, 1e-12);
    EXPECT_FALSE(cam.Perspective());
}

TEST_F(CameraFixture, ZoomIndexZeroFitsTheSceneInTheSmallerSide) {
    GScViewState view;
    view.m_nZoom = 0;
    Setup(300, 200, view);
    // The scene's diameter at the centre spans m d / (d + R) pixels.
    const CVec c = scene.GetCenter();
    const double R = scene.GetNearRadius();
    const CVec right = c + R * cam.Frame().AxisX();
    const CVec left = c - R * cam.Frame().AxisX();
    const double px = (cam.ToDevice(right).x - cam.ToDevice(left).x) * 0.5 * 300.0;
    const double d = cam.EyeDistance();
    EXPECT_NEAR(px, 200.0 * d / (d + R), 1e-6);
    EXPECT_LT(px, 200.0);
}

TEST_F(CameraFixture, ProjectionSwitchKeepsTheCentreSize) {
    GScViewState view;
    Setup(500, 400, view);
    const CVec c = scene.GetCenter();
    const CVec x = cam.Frame().AxisX();
    const double persp = cam.ToDevice(c + x).x - cam.ToDevice(c - x).x;
    scene.SetDisplayOption(FlagBit(GSC_PERSPECTIVE), false);
    Setup(500, 400, view);
    const double ortho = cam.ToDevice(c + x).x - cam.ToDevice(c - x).x;
    EXPECT_NEAR(ortho, persp, 1e-9 * persp);
}

struct EyeCase {
    int azimuth;
    int elevation;
    CVec eyeDir; // from the centre toward the eye
};

void PrintTo(const EyeCase& c, std::ostream* os) {
    *os << "az " << c.azimuth << " el " << c.elevation;
}

class EyeDirection : public CameraFixture, public ::testing::WithParamInterface<EyeCase> {};

TEST_P(EyeDirection, EyeStandsWhereTheViewpointSays) {
    GScViewState view;
    view.m_nAzimuth = GetParam().azimuth;
    view.m_nElevation = GetParam().elevation;
    Setup(640, 480, view);
    const CVec c = scene.GetCenter();
    const CVec toEye = cam.Eye() - c;
    ExpectVec(toEye / toEye.Length(), GetParam().eyeDir, 1e-12);
    EXPECT_NEAR(toEye.Length(), cam.CentreDistance(), 1e-9);
    ExpectVec(cam.ViewDir(), -1.0 * GetParam().eyeDir, 1e-12);
    // The frame and the matrix agree: the eye at the origin, the centre straight ahead,
    // the frame's axes onto the unit axes.
    ExpectVec(ApplyModelView(cam, cam.Eye()), CVec(0, 0, 0), 1e-9);
    ExpectVec(ApplyModelView(cam, c), CVec(0, 0, -cam.CentreDistance()), 1e-9);
    const CCS& f = cam.Frame();
    ExpectVec(ApplyModelView(cam, cam.Eye() + f.AxisX()), CVec(1, 0, 0), 1e-9);
    ExpectVec(ApplyModelView(cam, cam.Eye() + f.AxisY()), CVec(0, 1, 0), 1e-9);
    ExpectVec(ApplyModelView(cam, cam.Eye() + f.AxisZ()), CVec(0, 0, 1), 1e-9);
    // Y up the screen: upward (or north when looking down) in the world.
    EXPECT_GE(f.AxisY().z, -1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Viewpoints, EyeDirection,
    ::testing::Values(EyeCase{90, 0, CVec(1, 0, 0)}, EyeCase{180, 0, CVec(0, -1, 0)},
                      EyeCase{0, 0, CVec(0, 1, 0)}, EyeCase{270, 0, CVec(-1, 0, 0)},
                      EyeCase{180, 90, CVec(0, 0, 1)},
                      EyeCase{150, 45,
                              CVec(std::cos(DegToRad(45.0)) * std::sin(DegToRad(150.0)),
                                   std::cos(DegToRad(45.0)) * std::cos(DegToRad(150.0)),
                                   std::sin(DegToRad(45.0)))}));

TEST_F(CameraFixture, ViewFromTheZenithSunHasNorthUp) {
    // A scene at the equator at equinox noon: the sun (nearly) at the zenith.
    scene.SetLatitude(0.0);
    GScViewState view;
    view.m_bViewFromSun = true;
    Setup(640, 480, view);
    EXPECT_GT(cam.Sun().elevationDeg, 89.9);
    const CVec toEye = cam.Eye() - scene.GetCenter();
    EXPECT_GT(toEye.z / toEye.Length(), 0.99999);
    EXPECT_GT(cam.Frame().AxisY().y, 0.99999);
    EXPECT_NEAR(cam.ElevationRad(), DegToRad(cam.Sun().elevationDeg), 1e-12);
}

TEST_F(CameraFixture, SunAndCameraReachTheScene) {
    GScViewState view;
    view.SetTimeMin(-120);
    Setup(320, 240, view);
    cam.PassCameraToScene(scene, false);
    const CUVec expected = SunVector(scene.GetLatitude(), 80, -2.0);
    ExpectVec(scene.GetSunDir(), expected, 1e-15);
    EXPECT_FALSE(scene.GetLandscapeShown());
    const GScCamera& c = scene.Camera();
    ExpectVec(c.eye, cam.Eye(), 0.0);
    EXPECT_EQ(c.eyeDistance, cam.EyeDistance());
    EXPECT_EQ(c.nearHalfWidth, cam.HalfWidth());
    EXPECT_EQ(c.viewportWidth, 320);
    EXPECT_EQ(c.viewportHeight, 240);
}

TEST(ViewCamera, SceneOfOnePointStillHasAViewVolume) {
    CGSc scene;
    AddRect(scene, 1.0, 1.0, 0.0, 0.0, 0.0);
    CGOb* obj = scene.GetObjectAt(0);
    for (int i = 0; i < obj->GetVertexCount(); ++i) {
        obj->SetVertex(i, CVec(2.0, 2.0, 2.0));
    }
    scene.UpdateExtent();
    ASSERT_EQ(scene.GetNearRadius(), 0.0);
    CViewCamera cam;
    GScViewState view;
    cam.SetViewport(100, 100);
    cam.UpdateViewVolume(scene, view, 1280);
    cam.SetupModelView(view);
    EXPECT_GT(cam.EyeDistance(), 0.0);
    EXPECT_GT(cam.FarDistance(), cam.EyeDistance());
    EXPECT_TRUE(std::isfinite(cam.ToDevice(CVec(2.0, 2.0, 2.0)).x));
}

TEST(ViewCamera, IgnoresEmptyViewports) {
    CViewCamera cam;
    EXPECT_TRUE(cam.SetViewport(10, 20));
    EXPECT_FALSE(cam.SetViewport(0, 20));
    EXPECT_FALSE(cam.SetViewport(10, -1));
    EXPECT_EQ(cam.ViewportWidth(), 10);
    EXPECT_EQ(cam.ViewportHeight(), 20);
}

} // namespace
} // namespace korvel::test
