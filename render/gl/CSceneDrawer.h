#pragma once

#include <vector>

#include "foundation/CCS.h"
#include "render/gl/SceneFaceWork.h"
#include "render/gl/ShadowProjection.h"
#include "render/texture/CTx.h"

namespace korvel {

class CGOb;
class CGSc;

// Draws a scene's objects into the current context after the camera, the lights and the
// projection are set: faces lit with their zone colours, materials and textures, with
// stencil shadows where the sun shines on them, then edges, points and the axes of the
// selected object's frames, each by the scene's display options. Every pass sets the
// state it relies on. It keeps its work buffers from one drawing to the next.
class CSceneDrawer {
public:
    // Counts of the last drawing.
    struct Stats {
        int facesDrawn = 0;      // faces given to OpenGL (a shadowed face counts once)
        int shadowedFaces = 0;   // faces drawn through the stencil sequence
        int shadowTriangles = 0; // triangles projected onto receiving faces
        int uploads = 0;         // textures uploaded
    };

    // The release function for the GL names of textures uploaded here.
    void SetTextureRelease(TxGLNameRelease release) { m_release = std::move(release); }

    // All passes: faces (with the faces option), edges, points (with the points option)
    // and, when the scene has objects, the axes of the own frame of the selected object
    // (width 1) and of the marked reference frame (width 3).
    void Draw(CGSc& scene, bool shadowsAllowed);

    // Faces; shadows when allowed, the sun is not below the horizon and the shadows
    // option is on.
    void DrawSolids(CGSc& scene, bool shadowsAllowed);
    void DrawEdges(const CGSc& scene);
    void DrawPoints(const CGSc& scene);
    void DrawOwnAxes(const CGSc& scene, int index, float width);
    void DrawParentAxes(const CGSc& scene, int index, int refIndex, float width);

    // Deletes the GL texture of every zone texture of the scene (the context that owns
    // them must be current) and gives each the upload state. -1 without a current
    // context, else 0.
    static int ReleaseTextures(CGSc& scene, int newState);

    const SceneFaceWork& Work() const { return m_work; }
    const Stats& LastStats() const { return m_stats; }

private:
    void DrawFacePolygon(const CGOb& obj, int face, const CTx* texture);
    void DrawFaceOutline(const CGOb& obj, int face);
    void DrawShadowed(const CGSc& scene, int object, int face, const CTx* texture);
    void DrawAxes(const CCS& frame, double length, float width);
    void PrepareTextures(CGOb& obj);

    SceneFaceWork m_work;
    ShadowScratch m_scratch;
    std::vector<CVec> m_triangles;
    std::vector<double> m_uv;
    TxGLNameRelease m_release;
    Stats m_stats;
};

} // namespace korvel
