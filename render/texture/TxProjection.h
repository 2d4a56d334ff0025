#pragma once

#include <span>
#include <vector>

#include "foundation/CCS.h"

namespace korvel {

class CTx;

// Projection types of a texture (PrType).
inline constexpr int TXPR_GENERIC = 0;
inline constexpr int TXPR_ALONG_X = 1;
inline constexpr int TXPR_ALONG_Y = 2;
inline constexpr int TXPR_ALONG_Z = 3;
inline constexpr int TXPR_CUBE = 4;
inline constexpr int TXPR_CYLINDER = 5;
inline constexpr int TXPR_SPHERE = 6;
inline constexpr int TXPR_FACE = 7;

// Shifts, rotates and magnifies one texture coordinate pair by the texture's MoveX,
// MoveY, Rot_A, MagnX and MagnY, about the centre (0.5, 0.5). A picture texture whose
// "aspect" parameter is on keeps the picture's width : height.
void TransformUV(const CTx& tx, double& u, double& v);
void TransformUVTo(const CTx& tx, const double in[2], double out[2]);

// The side of the cube (or the axis projection's side) a face with normal n (in the
// projection frame) is mapped from, for PrType 1 to 4: 0 +z, 1 -y, 2 -x, 3 +x, 4 +y,
// 5 -z. -1 for other types.
int TxAxisCase(int prType, const CVec& n);

// The projected pair of point p (in the projection frame, already scaled) for PrType 1
// to 7; m is the axis case for PrType 1 to 4 and n the face normal in the projection
// frame. Every result is finite: a point on the axis of a cylinder or at the centre of
// a sphere takes its angle from the normal (or 0.5 when the normal runs along the axis),
// and a height on the axis or a zero radius gives the middle or the edge of the picture.
void TxProjectPoint(int prType, int m, const CVec& p, const CVec& n, double& pu, double& pv);

// The pairs of a face for PrType 1 to 7: the vertices idx of verts (world) taken into
// frame P, scaled by k, projected and transformed. uv gets two values a vertex; it stays
// empty for another PrType.
void TxProjectFace(const CTx& tx, const CCS& P, double k, const CVec& worldNormal,
                   std::span<const CVec> verts, std::span<const int> idx, std::vector<double>& uv);

} // namespace korvel
