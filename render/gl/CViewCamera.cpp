/*
 * Works out the sun, the view volume and the camera of a 3D view by plain arithmetic. The order is
 * SetViewport, then UpdateViewVolume for sun, distances and half extents, then SetupModelView,
 * which needs those results, then PassCameraToScene, which copies the outcome into the scene.
 * ProjectionMatrix and ToDevice read the stored values, so they answer for the last view set up.
 */
#include "render/gl/CViewCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/SunTime.h"
#include "render/gl/GScViewState.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

using Mat4 = std::array<double, 16>; // column-major: element (row r, column c) at 4 c + r

constexpr Mat4 kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Returns a times b, so b acts on a point first. The sums go into a fresh matrix, which lets a
// caller assign the result to one of its operands.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 m{};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) {
                s += a[4 * k + r] * b[4 * c + k];
            }
            m[4 * c + r] = s;
        }
    }
    return m;
}

Mat4 Translation(double x, double y, double z) {
    Mat4 m = kIdentity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// The matrices of glRotate about X and about Z, angle in degrees.
Mat4 RotationX(double deg) {
    const double t = DegToRad(deg);
    const double c = std::cos(t);
    const double s = std::sin(t);
    Mat4 m = kIdentity;
    m[5] = c;
    m[6] = s;
    m[9] = -s;
    m[10] = c;
    return m;
}

Mat4 RotationZ(double deg) {
    const double t = DegToRad(deg);
    const double c = std::cos(t);
    const double s = std::sin(t);
    Mat4 m = kIdentity;
    m[0] = c;
    m[1] = s;
    m[4] = -s;
    m[5] = c;
    return m;
}

std::array<double, 4> Apply(const Mat4& m, const CVec& p) {
    std::array<double, 4> out{};
    for (int r = 0; r < 4; ++r) {
        out[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
    }
    return out;
}

} // namespace

ViewSun ComputeViewSun(double latitude, int day, double solarHours) {
    return ViewSunFromDir(SunVector(latitude, day, solarHours));
}

ViewSun ViewSunFromDir(const CUVec& dir) {
    ViewSun sun;
    sun.dir = dir;
    sun.z = sun.dir.z;
    bool ok = false;
    const double az = sun.dir.AzimuthDeg(ok);
    sun.azimuthDeg = ok ? az : 180.0;
    sun.elevationDeg = sun.dir.ElevationDeg();
    sun.azimuthRounded = static_cast<int>(std::lround(sun.azimuthDeg));
    sun.elevationRounded = static_cast<int>(std::lround(sun.elevationDeg));
    return sun;
}

std::string SunPaneText(const ViewSun& sun) {
    char text[32];
    std::snprintf(text, sizeof text, "%3i, %2i", sun.azimuthRounded, sun.elevationRounded);
    return text;
}

bool CViewCamera::SetViewport(int width, int height) {
    // Refusing the size keeps the old one, so the pixel sizes that UpdateViewVolume divides by
    // stay above zero.
    if (width <= 0 || height <= 0) {
        return false;
    }
    m_nViewportW = width;
    m_nViewportH = height;
    return true;
}

void CViewCamera::UpdateViewVolume(CGSc& scene, const GScViewState& view, int horzRes) {
    m_sun = ComputeViewSun(scene.GetLatitude(), view.m_nDay, view.m_dSolarHours);
    // A changed extent has to be in place before the radii and the centre are read below.
    if (scene.SetSunDir(m_sun.dir)) {
        scene.UpdateExtent();
    }

    const int w = m_nViewportW;
    const int h = m_nViewportH;
    // A very narrow window still shows the scene at a quarter of its longer side.
    double m = std::min(w, h);
    const double longer = std::max(w, h);
    // In a 1200 x 100 window m becomes 300 instead of 100.
    if (m < longer / 4.0) {
        m = longer / 4.0;
    }
    // A scene of one point has no extent: it is shown as if it were a unit across.
    const double nearRadius = scene.GetNearRadius();
    m_dRadius = (nearRadius > 0.0 && std::isfinite(nearRadius)) ? nearRadius : 1.0;
    m_dZoomFactor = view.ZoomFactor();
    // Radius 10, zoom 1 and a 1000 x 800 window give 20 / 800 = 0.025 units per pixel; on a screen
    // 1920 wide the eye distance is then 2.5 * 1920 * 0.025 = 120. Both shrink together as the
    // zoom grows, so the angle of view stays the same.
    m_dUnitsPerPixel = 2.0 * m_dRadius / (m_dZoomFactor * m);
    // Without a screen size the eye stands as far as for a common screen.
    const int screenWidth = horzRes > 0 ? horzRes : 1024;
    m_dEyeDist = 2.5 * screenWidth * m_dUnitsPerPixel;
    m_dTextDepth = 1.0001 * m_dEyeDist;
    m_dCentreDist = m_dEyeDist + m_dRadius;
    m_bPerspective = scene.HasDisplayOption(GSC_PERSPECTIVE);
    // The orthographic volume is as wide as the perspective one at the centre's depth,
    // so that the centre keeps its size when the projection changes.
    const double k = m_bPerspective ? 1.0 : m_dCentreDist / m_dEyeDist;
    m_dHalfW = 0.5 * w * k * m_dUnitsPerPixel;
    m_dHalfH = 0.5 * h * k * m_dUnitsPerPixel;
    const double farRadius = scene.GetFarRadius();
    m_dFarDist = m_dEyeDist + m_dRadius +
                 ((farRadius > 0.0 && std::isfinite(farRadius)) ? farRadius : m_dRadius);
    m_centre = scene.GetCenter();
}

void CViewCamera::SetupModelView(const GScViewState& view) {
    double e = view.m_nElevation;
    double a = view.m_nAzimuth;
    if (view.m_bViewFromSun) {
        e = m_sun.elevationDeg;
        a = m_sun.azimuthDeg;
    }
    m_dElevation = DegToRad(e);

    // As OpenGL would build it: back by the centre distance, tilt, turn, then the
    // scene centre to the origin.
    Mat4 mv = Translation(0.0, 0.0, -m_dCentreDist);
    // Elevation 90 and azimuth 180 make both turns zero: the eye looks straight down with north
    // up. At elevation 0 the tilt of -90 degrees brings world Z to the screen's up.
    mv = Multiply(mv, RotationX(e - 90.0));
    mv = Multiply(mv, RotationZ(a - 180.0));
    mv = Multiply(mv, Translation(-m_centre.x, -m_centre.y, -m_centre.z));
    m_modelView = mv;

    // The same camera as a frame, the inverse of the modelview: its steps run in reverse order
    // with opposite signs. A change to one has to be made in the other.
    CCS cs;
    cs.SetOrigin(m_centre);
    cs.RotateAboutAxis(2, DegToRad(180.0 - a));
    cs.RotateAboutAxis(0, DegToRad(90.0 - e));
    cs.MoveLocal(CVec(0.0, 0.0, m_dCentreDist));
    m_cs = cs;
    m_eye = cs.Origin();
    m_viewDir = -cs.AxisZ();
}

void CViewCamera::PassCameraToScene(CGSc& scene, bool landscape) const {
    scene.SetLandscapeShown(landscape);
    GScCamera& cam = scene.Camera();
    cam.cs = m_cs;
    cam.viewDir = m_viewDir;
    cam.eye = m_eye;
    cam.eyeDistance = m_dEyeDist;
    cam.nearHalfWidth = m_dHalfW;
    cam.nearHalfHeight = m_dHalfH;
    cam.viewportWidth = m_nViewportW;
    cam.viewportHeight = m_nViewportH;
}

// DrawFrame sets the projection by glFrustum or glOrtho from the same values and not through this
// matrix, so both have to change together.
std::array<double, 16> CViewCamera::ProjectionMatrix() const {
    const double l = -m_dHalfW;
    const double r = m_dHalfW;
    const double b = -m_dHalfH;
    const double t = m_dHalfH;
    const double n = m_dEyeDist;
    const double f = m_dFarDist;
    Mat4 p{};
    if (m_bPerspective) {
        p[0] = 2.0 * n / (r - l);
        p[5] = 2.0 * n / (t - b);
        p[8] = (r + l) / (r - l);
        p[9] = (t + b) / (t - b);
        p[10] = -(f + n) / (f - n);
        // Makes clip w the distance in front of the eye; after the division the near plane lands
        // at -1 and the far plane at 1.
        p[11] = -1.0;
        p[14] = -2.0 * f * n / (f - n);
    } else {
        p[0] = 2.0 / (r - l);
        p[5] = 2.0 / (t - b);
        p[10] = -2.0 / (f - n);
        p[12] = -(r + l) / (r - l);
        p[13] = -(t + b) / (t - b);
        p[14] = -(f + n) / (f - n);
        p[15] = 1.0;
    }
    return p;
}

CVec CViewCamera::ToDevice(const CVec& world) const {
    const auto eyeP = Apply(m_modelView, world);
    const Mat4 p = ProjectionMatrix();
    std::array<double, 4> clip{};
    for (int r = 0; r < 4; ++r) {
        clip[r] = p[r] * eyeP[0] + p[4 + r] * eyeP[1] + p[8 + r] * eyeP[2] + p[12 + r] * eyeP[3];
    }
    // In perspective w is positive only in front of the eye, and only there does the result have a
    // meaning; in orthographic projection w is 1.
    return CVec(clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]);
}

} // namespace korvel
