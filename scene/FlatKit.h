#pragma once

// Helpers of the flat object types beyond scene/GeomKit.h (rings, flat front-and-back
// sheets, planar texture coordinates, the shifted own frame). The band texture
// coordinates and strip frames of the mantles live with the solids (scene/SolidKit.h).
//
//   Frame recipes   Turned, Moved: build a frame step by step, each step in the axes of
//                   the frame built so far, starting from geom::ShiftedOwnCS.
//   Sheet frames    SheetFaceCS: the front and back frames of a sheet that mirrors its
//                   front face on the shape's own centre.
//   Sheet textures  CornerTexCoords: one fixed (u, v) list for a face.
//
// Every function is pure: it reads its arguments and writes only its result or the
// caller's output array.
//
//   CCS f = flat::Moved(flat::Turned(geom::ShiftedOwnCS(obj), 2, t), {0.0, r / 2.0, 0.0});

#include <vector>

#include "foundation/CCS.h"

namespace korvel {

class CGOb;

namespace flat {

// The frame turned about its own axis i (0 X, 1 Y, 2 Z) by t radians, right-handed
// (CCS::RotateAboutAxis); the origin stays. Any other i gives the frame unchanged.
CCS Turned(const CCS& frame, int axis, double t);
// The frame with its origin moved by v, given in the frame's own axes (CCS::MoveLocal).
CCS Moved(const CCS& frame, const CVec& v);
// Frame of a face of a sheet centred on its shape origin: the own CS moved by the shift,
// turned by pi about its X axis for face 1 (X stays, Y and Z reversed). Every other
// index, also one out of range, gives the unturned frame.
CCS SheetFaceCS(const CGOb& obj, int face);
// Texture coordinates given by a fixed list of (u, v) pairs, one pair per vertex of the
// face in its order: uv is cleared and receives the list when the object has the face
// and the list has one pair for each of its vertices; otherwise uv stays empty.
void CornerTexCoords(const CGOb& obj, int face, const std::vector<double>& corners,
                     std::vector<double>& uv);

} // namespace flat
} // namespace korvel
