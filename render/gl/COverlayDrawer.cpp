#include "render/gl/COverlayDrawer.h"

#include <GL/gl.h>

#include <algorithm>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include "render/gl/CGLBitmapFont.h"
#include "render/gl/CViewCamera.h"
#include "render/gl/GScViewState.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

// Yellow text, unlit and untextured.
void BeginOverlay() {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_FOG);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glColor3f(1.0f, 1.0f, 0.0f);
}

// The depth test as the landscape and the scene leave it.
void RestoreDepthTest() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
}

} // namespace

OverlayFontMetrics OverlayFontMetricsOf(const QFont& font) {
    const QFontMetrics fm(font);
    // The cell height is ascent plus descent; what lies above the em square within it is
    // the internal leading, the recommended gap between lines the external one.
    const int height = fm.ascent() + fm.descent();
    const int internalLeading = std::max(0, height - QFontInfo(font).pixelSize());
    const int externalLeading = std::max(0, fm.leading());
    OverlayFontMetrics m;
    m.lineHeight = std::max(1, height + internalLeading + externalLeading);
    m.ascent = std::max(0, fm.ascent());
    for (int c = 0; c < 256; ++c)
        m.advance[static_cast<std::size_t>(c)] = fm.horizontalAdvance(QChar(c));
    return m;
}

void COverlayDrawer::DrawTextLine(const CViewCamera& camera, const OverlayFontMetrics& font,
                                  int line, std::string_view text) {
    glDisable(GL_DEPTH_TEST);
    DrawTextAt(TextLinePoint(camera, line, font), text);
}

void COverlayDrawer::DrawTextAt(const CVec& point, std::string_view text) {
    const GLdouble p[3] = {point.x, point.y, point.z};
    glRasterPos3dv(p);
    CGLBitmapFont::DrawText(text);
}

void COverlayDrawer::DrawEmptySceneHelp(bool flag, const CViewCamera& camera,
                                        const OverlayFontMetrics& font) {
    if (!flag) {
        return;
    }
    BeginOverlay();
    // Broken into more lines where the view is narrower than a line.
    for (const OverlayLine& line :
         WrapOverlayLines(EmptySceneHelpLines(), camera.ViewportWidth(), font)) {
        DrawTextLine(camera, font, line.line, line.text);
    }
    RestoreDepthTest();
}

void COverlayDrawer::DrawSunMarks(bool flag, const CViewCamera& camera, const GScViewState& view,
                                  const CGSc& scene, const OverlayFontMetrics& font) {
    if (!flag) {
        return;
    }
    BeginOverlay();
    const std::array<std::string, 3> lines = SunMarkLines(view, camera.Sun(), scene);
    for (int n = 0; n < 3; ++n) {
        DrawTextLine(camera, font, n, lines[static_cast<std::size_t>(n)]);
    }
    RestoreDepthTest();
}

void COverlayDrawer::DrawObjectNumbers(bool flag, const CViewCamera& camera, const CGSc& scene) {
    if (!flag) {
        return;
    }
    BeginOverlay();
    RestoreDepthTest();
    m_labels = ObjectLabels(scene, camera);
    for (const ObjectLabel& label : m_labels) {
        DrawTextAt(label.position, label.text);
    }
}

} // namespace korvel
