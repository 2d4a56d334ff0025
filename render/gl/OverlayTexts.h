#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CVec.h"

// The texts written over the 3D view and where they go, without OpenGL: the help of an
// empty scene, the Sun marks and the object number labels. The GL pass sets the raster
// position at the points given here and draws the texts with the view's bitmap font in
// yellow, lighting off.

namespace korvel {

class CGSc;
class CViewCamera;
struct GScViewState;
struct ViewSun;

// A text on text line `line` (0 at the top of the view).
struct OverlayLine {
    int line = 0;
    std::string text;
};

// The help lines of an empty scene, with their line numbers (some lines stay empty).
std::span<const OverlayLine> EmptySceneHelpLines();

// The Sun marks: date and solar time; the sun's rounded azimuth and elevation; the
// site's time zone and clock time.
std::array<std::string, 3> SunMarkLines(const GScViewState& view, const ViewSun& sun,
                                        const CGSc& scene);

// Line spacing of the view's font, in pixels: the line height (with leadings) and the
// ascent above the baseline.
struct OverlayFontMetrics {
    int lineHeight = 16;
    int ascent = 12;
    // The advance of each character code in pixels (0 where unknown).
    std::array<int, 256> advance{};
};

// The width of a text in pixels by the advances of its characters.
int OverlayTextWidth(std::string_view text, const OverlayFontMetrics& font);

// The lines broken at blanks so that each fits a view of the given width with the text
// lines' margin of 10 pixels on either side; what a line does not hold moves to the next
// line, and every later line moves down with it. A word wider than the room keeps a line
// of its own.
std::vector<OverlayLine> WrapOverlayLines(std::span<const OverlayLine> lines, int viewWidth,
                                          const OverlayFontMetrics& font);

// The world point of the start of text line n's baseline: 10 pixels in from the left
// edge, ascent + 10 pixels below the top edge for line 0 and one line height lower for
// each further line, on the text depth just behind the near plane.
CVec TextLinePoint(const CViewCamera& camera, int line, const OverlayFontMetrics& font);

// The label of an object: its number (index + 1), "_" in front when it has children,
// "(p)" after it with its parent's number when it has a parent index.
struct ObjectLabel {
    int index = 0;
    std::string text;
    CVec position; // where the text starts
};

// The label text for object i with the given parent index and children count.
std::string ObjectLabelText(int index, int parentIndex, int childCount);

// Labels of every object whose bounding-sphere centre lies at or beyond the text depth,
// in index order: each sits on the near side of its object, moved from the centre toward
// the eye by its bounding radius but not in front of the text depth. Only links to
// objects of the scene count as children.
std::vector<ObjectLabel> ObjectLabels(const CGSc& scene, const CViewCamera& camera);

} // namespace korvel
