#pragma once

#include <string_view>
#include <vector>

#include "render/gl/OverlayTexts.h"

class QFont;

namespace korvel {

class CGSc;
class CViewCamera;
struct GScViewState;

// The line height (with the internal and external leadings) and the ascent of a font,
// in pixels, for placing text lines.
OverlayFontMetrics OverlayFontMetricsOf(const QFont& font);

// Writes the yellow bitmap text over the 3D view after the scene: the help of an empty
// scene, the Sun marks and the object number labels, with the shared font lists. Each
// overlay switches lighting off first. The text lines lie on the text depth just behind
// the near plane and are written without the depth test, so that nothing of the frame
// covers them; the labels sit on the near side of their objects and keep the depth test,
// so that nearer objects hide them.
class COverlayDrawer {
public:
    // The help lines, when the flag is set.
    void DrawEmptySceneHelp(bool flag, const CViewCamera& camera, const OverlayFontMetrics& font);
    // Date and solar time, the sun's azimuth and elevation, time zone and clock time, when
    // the flag is set.
    void DrawSunMarks(bool flag, const CViewCamera& camera, const GScViewState& view,
                      const CGSc& scene, const OverlayFontMetrics& font);
    // A label for every object far enough in front of the eye, when the flag is set.
    void DrawObjectNumbers(bool flag, const CViewCamera& camera, const CGSc& scene);

    // Text line n from the top of the view; the depth test is off while it is written.
    static void DrawTextLine(const CViewCamera& camera, const OverlayFontMetrics& font, int line,
                             std::string_view text);
    // Text starting at a world point, in the current colour. A point outside the view
    // volume makes the raster position invalid: then nothing is written.
    static void DrawTextAt(const CVec& point, std::string_view text);

    // Labels written by the last DrawObjectNumbers.
    const std::vector<ObjectLabel>& LastLabels() const { return m_labels; }

private:
    std::vector<ObjectLabel> m_labels;
};

} // namespace korvel
