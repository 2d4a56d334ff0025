#pragma once

#include <array>
#include <string>

#include "foundation/CCS.h"

namespace korvel {

class CGSc;
struct GScViewState;

// The sun of a 3D view for its day and solar time.
struct ViewSun {
    CUVec dir;                  // unit vector toward the sun (x east, y north, z up)
    double z = 1.0;             // dir.z, the sine of the elevation
    double azimuthDeg = 180.0;  // compass azimuth; 180 when the sun has no horizontal part
    double elevationDeg = 90.0; // elevation above the horizon
    int azimuthRounded = 180;   // both rounded half away from zero
    int elevationRounded = 90;
};

// The angles of a sun direction.
ViewSun ViewSunFromDir(const CUVec& dir);
// The sun at latitude (degrees north) on the day, hours from solar noon.
ViewSun ComputeViewSun(double latitude, int day, double solarHours);

// Pane 4 of the status bar: "%3i, %2i" of the rounded azimuth and elevation.
std::string SunPaneText(const ViewSun& sun);

// Camera, projection and sun of a 3D view, recomputed before every drawing (on the
// screen and off-screen) from the view state, the scene's extent and the viewport.
// The camera frame has its origin at the eye, X to the right of the screen, Y up the
// screen and Z from the scene centre toward the eye. Matrices are column-major 4 x 4,
// as OpenGL takes them. Nothing here calls OpenGL.
class CViewCamera {
public:
    // Stores the viewport size; a zero or negative size is ignored (false).
    bool SetViewport(int width, int height);
    int ViewportWidth() const { return m_nViewportW; }
    int ViewportHeight() const { return m_nViewportH; }

    // Sun for the view's day and time, handed to the scene (the extent is updated when
    // an object follows the sun); then distances and half extents of the view volume.
    // horzRes is the screen width in pixels: it sets the eye distance.
    void UpdateViewVolume(CGSc& scene, const GScViewState& view, int horzRes);
    // Camera frame, eye and view direction from the viewpoint (or the sun's).
    void SetupModelView(const GScViewState& view);
    // Hands the camera and the landscape switch to the scene.
    void PassCameraToScene(CGSc& scene, bool landscape) const;

    // World to camera: the eye at the origin, the scene centre at (0, 0, -(d + R)).
    const std::array<double, 16>& ModelViewMatrix() const { return m_modelView; }
    // glFrustum (perspective) or glOrtho with (-hw, hw, -hh, hh, d, far).
    std::array<double, 16> ProjectionMatrix() const;
    // A world point to normalised device coordinates (x, y in -1..1 inside the view).
    CVec ToDevice(const CVec& world) const;

    const ViewSun& Sun() const { return m_sun; }
    double HalfWidth() const { return m_dHalfW; }
    double HalfHeight() const { return m_dHalfH; }
    double CentreDistance() const { return m_dCentreDist; }
    double SceneRadius() const { return m_dRadius; }
    double EyeDistance() const { return m_dEyeDist; }
    double FarDistance() const { return m_dFarDist; }
    double ZoomFactor() const { return m_dZoomFactor; }
    // World units per pixel at the near distance.
    double UnitsPerPixel() const { return m_dUnitsPerPixel; }
    double ElevationRad() const { return m_dElevation; }
    const CVec& Centre() const { return m_centre; }
    const CCS& Frame() const { return m_cs; }
    const CVec& Eye() const { return m_eye; }
    const CUVec& ViewDir() const { return m_viewDir; }
    bool Perspective() const { return m_bPerspective; }
    // Depth just behind the near plane for overlays: 1.0001 d.
    double TextDepth() const { return m_dTextDepth; }

private:
    int m_nViewportW = 1;
    int m_nViewportH = 1;
    ViewSun m_sun;
    double m_dHalfW = 1.0;
    double m_dHalfH = 1.0;
    double m_dCentreDist = 2.0;
    double m_dRadius = 1.0;
    double m_dEyeDist = 1.0;
    double m_dFarDist = 3.0;
    double m_dZoomFactor = 1.0;
    double m_dUnitsPerPixel = 1.0;
    double m_dElevation = 0.0;
    CVec m_centre;
    CCS m_cs;
    CVec m_eye;
    CUVec m_viewDir;
    bool m_bPerspective = true;
    double m_dTextDepth = 1.0001;
    std::array<double, 16> m_modelView{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

} // namespace korvel
