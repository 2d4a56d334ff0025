#pragma once

#include <array>

#include "foundation/CCS.h"

namespace korvel {

class CGSc;

// Choices of the scene drawing that need no OpenGL, by the scene's display options and
// selection marks.

// Whether object i shows its textures: the selected object always does while the
// selection is hidden; every other case follows the textures option.
bool ObjectTexturesOn(const CGSc& scene, int i);

// Whether the edges of object i are drawn. The selected object shows them while the
// selection is marked (whatever its flags and the edge option), and while it is hidden
// when edges are shown, faces are not, or it has no faces. Any other object needs the
// edge option unless it has no faces (a wire grid, shown with faces or edges), and
// nothing with hidden edges. An object without edges draws none.
bool ObjectEdgesDrawn(const CGSc& scene, int i);

// The colour of object i's edges: the marked selection in the inverse of its edge
// colour (each channel 1 below 0.503, else 0), red when that is black over neither the
// landscape nor faces; any other edges in their colour times 1.6666666666666667 times
// the scene's ambient level.
std::array<float, 3> EdgeDrawColor(const CGSc& scene, int i);

// The frame and axis length of the axes drawn for object index (-1 the world): the
// object's own frame (own) or its reference frame refIndex, with length the smaller of
// twice its bounding radius and the scene's near radius; the world with the near radius
// (1 when not positive). False for any other index or an object without vertices.
bool AxesFrame(const CGSc& scene, int index, int refIndex, bool own, CCS& frame, double& length);

} // namespace korvel
