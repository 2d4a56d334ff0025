#include "render/gl/CLandscapeDrawer.h"

#include <GL/gl.h>

#include <type_traits>

#include "render/gl/CViewCamera.h"
#include "render/gl/GScViewState.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

// The grids go to OpenGL as they are: three doubles a vertex, three floats a colour.
static_assert(sizeof(CVec) == 3 * sizeof(double) && std::is_standard_layout_v<CVec>);
static_assert(sizeof(LandscapeRGB) == 3 * sizeof(float));

// How much deeper the ground plane goes into the depth buffer: the slope of its depth a
// pixel, and units of the depth buffer's resolution.
constexpr GLfloat kGroundDepthOffsetFactor = 1.0f;
constexpr GLfloat kGroundDepthOffsetUnits = 4.0f;

void VertexArray(const std::vector<CVec>& points) {
    glVertexPointer(3, GL_DOUBLE, static_cast<GLsizei>(sizeof(CVec)), points.data());
}

void Polygon(const std::array<CVec, 4>& quad) {
    glBegin(GL_POLYGON);
    for (const CVec& v : quad) {
        glVertex3d(v.x, v.y, v.z);
    }
    glEnd();
}

} // namespace

void CLandscapeDrawer::DrawLandscape(bool flag, const CViewCamera& camera, const CGSc& scene,
                                     const GScViewState& view) {
    if (!flag) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        return;
    }
    const LandscapeCamera cam = LandscapeCameraOf(camera, view);
    ComputeLandscape(cam, LandscapeLookOf(scene), m_frame);
    BuildGroundShadows(scene, cam, m_frame.layout, m_shadows);

    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glShadeModel(GL_SMOOTH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnableClientState(GL_VERTEX_ARRAY);

    // Sky, and the sun's disc on it.
    if (!m_frame.sky.vertices.empty()) {
        DrawGrid(m_frame.sky, false);
    }
    if (m_frame.sunDisc.visible) {
        glColor3fv(m_frame.sunDisc.color.data());
        glBegin(GL_POLYGON);
        for (const CVec& v : m_frame.sunDisc.points) {
            glVertex3d(v.x, v.y, v.z);
        }
        glEnd();
    }

    if (!m_frame.ground.vertices.empty()) {
        DrawGrid(m_frame.ground, false);
        // Glints of reflected sun, single pixels.
        if (!m_frame.glints.points.empty()) {
            glPointSize(1.0f);
            glDisable(GL_POINT_SMOOTH);
            glColor3fv(m_frame.glints.color.data());
            VertexArray(m_frame.glints.points);
            glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_frame.glints.points.size()));
        }
        if (!m_shadows.sizes.empty()) {
            DrawShadowStencil();
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);

    DrawDepthOnly(m_frame.layout);
    if (culling) {
        glEnable(GL_CULL_FACE);
    }
}

void CLandscapeDrawer::DrawGrid(const LandscapeGrid& grid, bool shadowColors) {
    const std::vector<LandscapeRGB>& colors = shadowColors ? grid.shadowColors : grid.colors;
    const std::vector<std::uint32_t>& cells = LandscapeCellIndices(grid.cells);
    if (cells.empty() || colors.size() != grid.vertices.size()) {
        return;
    }
    // Every cell is a planar convex quadrilateral on the landscape rectangle: one quad a
    // cell fills exactly what one polygon a cell would.
    glEnableClientState(GL_COLOR_ARRAY);
    VertexArray(grid.vertices);
    glColorPointer(3, GL_FLOAT, static_cast<GLsizei>(sizeof(LandscapeRGB)), colors.data());
    glDrawElements(GL_QUADS, static_cast<GLsizei>(cells.size()), GL_UNSIGNED_INT, cells.data());
    glDisableClientState(GL_COLOR_ARRAY);
}

void CLandscapeDrawer::DrawShadowStencil() {
    // Mark the pixels the shadows cover with 1 ...
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    VertexArray(m_shadows.points);
    GLint first = 0;
    for (int size : m_shadows.sizes) {
        glDrawArrays(GL_POLYGON, first, size);
        first += size;
    }
    // ... then draw the ground there again in its shadow colours, clearing the marks.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    DrawGrid(m_frame.ground, true);

    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_STENCIL_TEST);
}

void CLandscapeDrawer::DrawDepthOnly(const LandscapeLayout& layout) {
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The ground plane itself, and the part of the near rectangle below the ground line,
    // where the ground lies in front of the near plane. The plane goes in a hair deeper
    // than it lies: faces of the scene on z = 0 (a lawn, a floor) then stay in front of it
    // with GL_LESS instead of fighting it pixel by pixel.
    if (layout.hasWorldGround) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(kGroundDepthOffsetFactor, kGroundDepthOffsetUnits);
        Polygon(layout.worldGround);
        glPolygonOffset(0.0f, 0.0f);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (layout.hasBelowGroundBand) {
        Polygon(layout.belowGroundBand);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

} // namespace korvel
