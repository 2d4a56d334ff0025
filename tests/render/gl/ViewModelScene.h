#pragma once

// Small scenes and cameras for the tests of the view's models (landscape, overlays):
// plain C++, no OpenGL context needed.

#include <cmath>
#include <memory>

#include "foundation/CVec.h"
#include "render/gl/CViewCamera.h"
#include "render/gl/GScViewState.h"
#include "scene/CGOb.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"

namespace korvel::test {

// A box dX x dY x dZ standing on (x, y, z); the scene's extent follows.
inline CGOb* AddModelBox(CGSc& scene, double dX, double dY, double dZ, double x, double y,
                         double z) {
    const int i = scene.AddObject(std::make_unique<CGOb_3D_Box>(dX, dY, dZ));
    CGOb* obj = scene.GetObjectAt(i);
    obj->SetOriginXYZ(0, x);
    obj->SetOriginXYZ(1, y);
    obj->SetOriginXYZ(2, z);
    obj->UpdateOwnCS();
    scene.UpdateExtent();
    return obj;
}

// The camera of one drawing of the scene for the view, as the drawing computes it, with
// the scene's light levels set for its sun.
inline CViewCamera MakeCamera(CGSc& scene, const GScViewState& view, int w = 400, int h = 300,
                              int horzRes = 1280) {
    CViewCamera cam;
    cam.SetViewport(w, h);
    cam.UpdateViewVolume(scene, view, horzRes);
    cam.SetupModelView(view);
    cam.PassCameraToScene(scene, view.m_bLandscape);
    scene.SetSunLight();
    return cam;
}

inline GScViewState ViewAt(int azimuth, int elevation, int zoom = 8) {
    GScViewState v;
    v.m_nAzimuth = azimuth;
    v.m_nElevation = elevation;
    v.m_nZoom = zoom;
    return v;
}

inline bool Finite(const CVec& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace korvel::test
