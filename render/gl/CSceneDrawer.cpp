#include "render/gl/CSceneDrawer.h"

#include <GL/gl.h>

#include <QOpenGLContext>

#include "render/gl/FaceTexCoords.h"
#include "render/gl/SceneDrawRules.h"
#include "render/gl/TextureUpload.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

constexpr GLfloat kSpecularOn[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kSpecularOff[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat kNoEmission[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat kDefaultZoneColor[4] = {0.753f, 0.753f, 0.753f, 1.0f};

GLenum PrimitiveFor(int vertexCount) {
    if (vertexCount == 3) {
        return GL_TRIANGLES;
    }
    if (vertexCount == 4) {
        return GL_QUADS;
    }
    return GL_POLYGON;
}

// What every pass starts from: nothing masked, no stencil, no texture, no blending,
// counter-clockwise fronts.
void BasePassState() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_COLOR_MATERIAL);
    glFrontFace(GL_CCW);
}

void Vertex(const CVec& v) {
    glVertex3d(v.x, v.y, v.z);
}

} // namespace

void CSceneDrawer::Draw(CGSc& scene, bool shadowsAllowed) {
    m_stats = Stats{};
    glDisable(GL_FOG);
    if (scene.HasDisplayOption(GSC_SHOW_FACES)) {
        DrawSolids(scene, shadowsAllowed);
    }
    DrawEdges(scene);
    if (scene.HasDisplayOption(GSC_SHOW_POINTS)) {
        DrawPoints(scene);
    }
    if (scene.GetCount() > 0) {
        if (scene.HasDisplayOption(GSC_SHOW_OWN_CS)) {
            DrawOwnAxes(scene, scene.GetSelected(), 1.0f);
        }
        if (scene.HasDisplayOption(GSC_SHOW_PARENT_CS)) {
            DrawParentAxes(scene, scene.GetMarkedParent(), scene.GetMarkedRefCS(), 3.0f);
        }
    }
    BasePassState();
}

void CSceneDrawer::PrepareTextures(CGOb& obj) {
    const int zones = obj.GetZoneCount();
    for (int z = 0; z < zones; ++z) {
        CTx* tx = obj.GetZoneTexture(z);
        if (!tx) {
            continue;
        }
        if (tx->GetUploadState() != TXS_CURRENT && UploadTexture(*tx, m_release)) {
            tx->SetUploadState(TXS_CURRENT);
            ++m_stats.uploads;
        }
        BindTextureWithFilters(*tx);
    }
}

void CSceneDrawer::DrawSolids(CGSc& scene, bool shadowsAllowed) {
    BasePassState();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glShadeModel(GL_SMOOTH);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER,
                  scene.HasDisplayOption(GSC_PERSPECTIVE) ? GL_TRUE : GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glMaterialfv(GL_FRONT, GL_EMISSION, kNoEmission);

    const bool shadows =
        shadowsAllowed && scene.GetSunDir().z >= 0.0 && scene.HasDisplayOption(GSC_SHOW_SHADOWS);
    PrepareFaces(scene, shadows, m_work);

    const int count = scene.GetCount();
    for (int i = 0; i < count; ++i) {
        CGOb* obj = scene.GetObjectAt(i);
        if (!obj || m_work.objectCulled[static_cast<std::size_t>(i)] != 0 ||
            obj->HasFlag(GOB_HIDE_SURFACE)) {
            continue;
        }
        const bool texturesOn = ObjectTexturesOn(scene, i);
        if (texturesOn) {
            PrepareTextures(*obj);
        }
        const std::vector<CGObFace>& faces = obj->GetFaces();
        for (std::size_t f = 0; f < faces.size(); ++f) {
            const CGObFace& face = faces[f];
            const int fi = static_cast<int>(f);
            if ((face.RenderBits() & GOBF_FRONT) == 0 || (face.GetZoneFlags() & GOBZ_HIDDEN) != 0 ||
                face.GetVertexCount() < 3) {
                continue;
            }
            const float* color = obj->GetFaceColor(fi);
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, color ? color : kDefaultZoneColor);
            if ((face.RenderBits() & GOBF_SPECULAR) != 0) {
                glMaterialfv(GL_FRONT, GL_SPECULAR, kSpecularOn);
                glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
            } else {
                glMaterialfv(GL_FRONT, GL_SPECULAR, kSpecularOff);
                glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);
            }
            const CTx* texture = nullptr;
            if (texturesOn) {
                texture = obj->GetZoneTexture(obj->GetTextureZone(face.GetZone()));
                if (texture) {
                    SetFaceTexCoords(scene, i, fi, *texture, obj->GetFaceCS(fi), m_uv);
                }
            }
            if (shadows && (face.RenderBits() & GOBF_SUNLIT) != 0) {
                DrawShadowed(scene, i, fi, texture);
            } else {
                DrawFacePolygon(*obj, fi, texture);
            }
            ++m_stats.facesDrawn;
        }
    }
    BasePassState();
}

void CSceneDrawer::DrawFacePolygon(const CGOb& obj, int face, const CTx* texture) {
    const CGObFace& f = obj.GetFaces()[static_cast<std::size_t>(face)];
    const int n = f.GetVertexCount();
    const std::vector<CVec>& verts = obj.GetVertices();
    const bool textured =
        texture && texture->GetGLName() != 0 && m_uv.size() >= 2 * static_cast<std::size_t>(n);
    const bool is1D = textured && texture->Is1D();
    const GLenum target = textured ? static_cast<GLenum>(texture->GetTarget()) : GL_TEXTURE_2D;
    if (textured) {
        glBindTexture(target, texture->GetGLName());
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(texture->GetEnvMode()));
        glEnable(target);
    }
    const bool smooth = (f.RenderBits() & GOBF_SMOOTH) != 0;
    if (!smooth) {
        const CUVec& nrm = f.GetNormal();
        glNormal3d(nrm.x, nrm.y, nrm.z);
    }
    glBegin(PrimitiveFor(n));
    for (int k = 0; k < n; ++k) {
        if (textured) {
            const double* uv = m_uv.data() + 2 * static_cast<std::size_t>(k);
            if (is1D) {
                glTexCoord1dv(uv);
            } else {
                glTexCoord2dv(uv);
            }
        }
        if (smooth) {
            const CUVec vn = obj.GetFaceVertexNormal(face, k);
            glNormal3d(vn.x, vn.y, vn.z);
        }
        Vertex(verts[static_cast<std::size_t>(f.GetVertex(k))]);
    }
    glEnd();
    if (textured) {
        glDisable(target);
    }
}

void CSceneDrawer::DrawFaceOutline(const CGOb& obj, int face) {
    const CGObFace& f = obj.GetFaces()[static_cast<std::size_t>(face)];
    const int n = f.GetVertexCount();
    const std::vector<CVec>& verts = obj.GetVertices();
    // The same primitive as the face itself, so that the marked pixels are exactly
    // those the face covers.
    glBegin(PrimitiveFor(n));
    for (int k = 0; k < n; ++k) {
        Vertex(verts[static_cast<std::size_t>(f.GetVertex(k))]);
    }
    glEnd();
}

void CSceneDrawer::DrawShadowed(const CGSc& scene, int object, int face, const CTx* texture) {
    const CGOb& obj = *scene.GetObjectAt(object);
    bool flip = false;
    if (!BuildShadowTriangles(scene, m_work, object, face, m_scratch, m_triangles, flip) ||
        m_triangles.empty()) {
        // Nothing can shade it: the face in the sun, as the stencil sequence would leave it.
        DrawFacePolygon(obj, face, texture);
        return;
    }
    ++m_stats.shadowedFaces;
    m_stats.shadowTriangles += static_cast<int>(m_triangles.size() / 3);

    // 3: a visible pixel of the face, lit; 2: a visible pixel in shadow; 0: the rest.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);

    glStencilFunc(GL_ALWAYS, 3, 3);
    glStencilOp(GL_KEEP, GL_ZERO, GL_REPLACE);
    DrawFaceOutline(obj, face);

    glStencilFunc(GL_LESS, 2, 3);
    glStencilOp(GL_KEEP, GL_ZERO, GL_REPLACE);
    if (flip) {
        glFrontFace(GL_CW);
    }
    glBegin(GL_TRIANGLES);
    for (const CVec& p : m_triangles) {
        Vertex(p);
    }
    glEnd();
    if (flip) {
        glFrontFace(GL_CCW);
    }

    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_LIGHT0);
    glStencilFunc(GL_EQUAL, 2, 3);
    glStencilOp(GL_KEEP, GL_ZERO, GL_ZERO);
    DrawFacePolygon(obj, face, texture);

    glEnable(GL_LIGHT0);
    glStencilFunc(GL_EQUAL, 3, 3);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    DrawFacePolygon(obj, face, texture);

    glDisable(GL_STENCIL_TEST);
}

void CSceneDrawer::DrawEdges(const CGSc& scene) {
    BasePassState();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
    glDisable(GL_LINE_SMOOTH);
    const int count = scene.GetCount();
    for (int i = 0; i < count; ++i) {
        if (!ObjectEdgesDrawn(scene, i)) {
            continue;
        }
        const CGOb& obj = *scene.GetObjectAt(i);
        const std::array<float, 3> c = EdgeDrawColor(scene, i);
        glColor3f(c[0], c[1], c[2]);
        const std::vector<CVec>& verts = obj.GetVertices();
        const auto nv = verts.size();
        glBegin(GL_LINES);
        for (const CGObEdge& e : obj.GetEdges()) {
            if (e.v0 < 0 || e.v1 < 0 || static_cast<std::size_t>(e.v0) >= nv ||
                static_cast<std::size_t>(e.v1) >= nv) {
                continue;
            }
            Vertex(verts[static_cast<std::size_t>(e.v0)]);
            Vertex(verts[static_cast<std::size_t>(e.v1)]);
        }
        glEnd();
    }
}

void CSceneDrawer::DrawPoints(const CGSc& scene) {
    BasePassState();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_LIGHTING);
    glPointSize(1.0f);
    glDisable(GL_POINT_SMOOTH);
    const int count = scene.GetCount();
    for (int i = 0; i < count; ++i) {
        const CGOb* obj = scene.GetObjectAt(i);
        if (!obj || obj->GetVertexCount() == 0) {
            continue;
        }
        const bool bare = obj->HasFlag(GOB_HIDE_EDGES) && obj->HasFlag(GOB_HIDE_SURFACE);
        if (bare) {
            glPointSize(3.0f);
            glEnable(GL_POINT_SMOOTH);
        }
        const std::array<float, 3>& c = obj->PointsColor();
        glColor3f(c[0], c[1], c[2]);
        glBegin(GL_POINTS);
        for (const CVec& v : obj->GetVertices()) {
            Vertex(v);
        }
        glEnd();
        if (bare) {
            glPointSize(1.0f);
            glDisable(GL_POINT_SMOOTH);
        }
    }
}

void CSceneDrawer::DrawAxes(const CCS& frame, double length, float width) {
    BasePassState();
    const float c = width <= 1.0f ? 0.0f : 0.502f;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_LIGHTING);
    glLineWidth(width);
    glEnable(GL_LINE_SMOOTH);
    const CVec o = frame.Origin();
    const float colors[3][3] = {{1.0f, c, c}, {c, 1.0f, c}, {c, c, 1.0f}};
    glBegin(GL_LINES);
    for (int k = 0; k < 3; ++k) {
        glColor3fv(colors[k]);
        Vertex(o);
        Vertex(o + length * frame.Axis(k));
    }
    glEnd();
    glDisable(GL_LINE_SMOOTH);
    glLineWidth(1.0f);
}

void CSceneDrawer::DrawOwnAxes(const CGSc& scene, int index, float width) {
    CCS frame;
    double length = 0.0;
    if (AxesFrame(scene, index, -1, true, frame, length)) {
        DrawAxes(frame, length, width);
    }
}

void CSceneDrawer::DrawParentAxes(const CGSc& scene, int index, int refIndex, float width) {
    CCS frame;
    double length = 0.0;
    if (AxesFrame(scene, index, refIndex, false, frame, length)) {
        DrawAxes(frame, length, width);
    }
}

int CSceneDrawer::ReleaseTextures(CGSc& scene, int newState) {
    if (!QOpenGLContext::currentContext()) {
        return -1;
    }
    const int count = scene.GetCount();
    for (int i = 0; i < count; ++i) {
        CGOb* obj = scene.GetObjectAt(i);
        if (!obj) {
            continue;
        }
        const int zones = obj->GetZoneCount();
        for (int z = 0; z < zones; ++z) {
            if (CTx* tx = obj->GetZoneTexture(z)) {
                tx->DeleteGLTexture();
                tx->SetUploadState(newState);
            }
        }
    }
    return 0;
}

} // namespace korvel
