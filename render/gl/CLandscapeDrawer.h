#pragma once

#include "render/gl/LandscapeModel.h"

namespace korvel {

class CGSc;
class CViewCamera;
struct GScViewState;

// Draws the landscape behind the scene into the current context: the sky with the sun's
// disc, the ground with its glints and the shadows the scene casts on it, then the
// ground plane into the depth buffer alone, so that whatever lies below z = 0 is hidden.
// It runs after the camera, the lights and the projection of the frame are set and
// before the scene. It keeps its grids and polygon lists from one drawing to the next.
class CLandscapeDrawer {
public:
    // Nothing is drawn when the flag is false (an empty scene, or the landscape switched
    // off: the background stays as cleared). Either way it leaves the depth test on with
    // GL_LESS; after a drawing also depth and colour writes on, the stencil test off,
    // lighting off, client arrays off and culling as it found it.
    void DrawLandscape(bool flag, const CViewCamera& camera, const CGSc& scene,
                       const GScViewState& view);

    // What the last drawing computed (left as it was by a drawing with a false flag).
    const LandscapeFrame& LastFrame() const { return m_frame; }
    const LandscapePolygons& LastShadows() const { return m_shadows; }

private:
    void DrawGrid(const LandscapeGrid& grid, bool shadowColors);
    void DrawShadowStencil();
    void DrawDepthOnly(const LandscapeLayout& layout);

    LandscapeFrame m_frame;
    LandscapePolygons m_shadows;
};

} // namespace korvel
