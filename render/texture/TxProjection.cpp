/*
 * Turns the vertices of a scene face into texture coordinate pairs. TxProjectFace takes the face
 * normal into the projection frame and picks one axis case for the whole face. Each vertex is then
 * taken into that frame, scaled, projected by TxProjectPoint and passed through TransformUV, which
 * applies the texture's own shift, rotation and magnification. Nothing is kept between calls.
 */
#include "render/texture/TxProjection.h"

#include <algorithm>
#include <cmath>

#include "render/texture/CTx.h"

namespace korvel {

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kAxisEps = 1e-9;

// Own parameter 1 of a picture texture: keep the picture's proportions.
constexpr int kAspectParam = 1;

// The angle around the z axis as a fraction of a turn: 0 toward -y, growing toward +x.
double TurnFraction(double x, double y, double r, double nx, double ny) {
    double a = 0.0;
    double q = 0.0;
    if (r > kAxisEps) {
        // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. acos
        // covers only half a turn, 0 to 0.5, and the sign of q picks the side: (1, 0) gives 0.25
        // and (-1, 0) gives -0.25.
        a = std::acos(std::clamp(-y / r, -1.0, 1.0)) / kTwoPi;
        // On the seam at x = 0 and y > 0 both -0.5 and 0.5 are right. The normal decides, so the
        // vertex joins the side its face looks to.
        q = std::fabs(x) <= kAxisEps ? nx : x;
    } else {
        const double rn = std::sqrt(nx * nx + ny * ny);
        if (rn > 0.0) {
            a = std::acos(std::clamp(-ny / rn, -1.0, 1.0)) / kTwoPi;
        }
        q = nx;
    }
    return q <= 0.0 ? -a : a;
}

} // namespace

void TransformUV(const CTx& tx, double& u, double& v) {
    const double c = tx.GetRotCos();
    const double s = tx.GetRotSin();
    // The shift is taken off before the rotation, so MoveX and MoveY are measured along the
    // unrotated axes.
    const double du = u - 0.5 - tx.GetMoveX();
    const double dv = v - 0.5 - tx.GetMoveY();
    double ku = tx.GetMagnXInv();
    double kv = tx.GetMagnYInv();
    if (tx.IsFromFile() && tx.GetIntParamCount() > kAspectParam &&
        tx.GetIntParam(kAspectParam) != 0) {
        // Only the factor of the shorter picture side grows: an aspect of 2 doubles kv, an aspect
        // of 0.5 doubles ku.
        const double a = tx.GetPicAspect();
        if (a > 1.0) {
            kv *= a;
        } else {
            ku /= a;
        }
    }
    u = (du * c + dv * s) * ku + 0.5;
    v = (dv * c - du * s) * kv + 0.5;
}

void TransformUVTo(const CTx& tx, const double in[2], double out[2]) {
    double u = in[0];
    double v = in[1];
    TransformUV(tx, u, v);
    out[0] = u;
    out[1] = v;
}

int TxAxisCase(int prType, const CVec& n) {
    switch (prType) {
    case TXPR_ALONG_X:
        // A component of exactly 0 falls to the negative side.
        return n.x > 0.0 ? 3 : 2;
    case TXPR_ALONG_Y:
        return n.y > 0.0 ? 4 : 1;
    case TXPR_ALONG_Z:
        return n.z > 0.0 ? 0 : 5;
    case TXPR_CUBE: {
        // Ties go to the candidate examined first.
        const double cand[6] = {n.z, -n.z, n.y, -n.y, n.x, -n.x};
        const int cases[6] = {0, 5, 4, 1, 3, 2};
        int m = cases[0];
        double best = cand[0];
        // With normal (0.7, 0.7, 0) the +y candidate is reached before +x and an equal value does
        // not replace it, so the case is 4. A zero normal keeps case 0.
        for (int i = 1; i < 6; ++i) {
            if (cand[i] > best) {
                best = cand[i];
                m = cases[i];
            }
        }
        return m;
    }
    default:
        return -1;
    }
}

void TxProjectPoint(int prType, int m, const CVec& p, const CVec& n, double& pu, double& pv) {
    const double x = p.x;
    const double y = p.y;
    const double z = p.z;
    switch (prType) {
    case TXPR_ALONG_X:
    case TXPR_ALONG_Y:
    case TXPR_ALONG_Z:
    case TXPR_CUBE:
        // The signs keep the picture unmirrored when each side is seen from outside in a
        // right-handed frame; case 2, for example, looks along +x, where right is -y.
        switch (m) {
        case 0:
            pu = x + 0.5;
            pv = y + 0.5;
            break;
        case 1:
            pu = x + 0.5;
            pv = z + 0.5;
            break;
        case 2:
            pu = 0.5 - y;
            pv = z + 0.5;
            break;
        case 3:
            pu = y + 0.5;
            pv = z + 0.5;
            break;
        case 4:
            pu = 0.5 - x;
            pv = z + 0.5;
            break;
        default:
            pu = x + 0.5;
            pv = 0.5 - y;
            break;
        }
        return;
    case TXPR_CYLINDER: {
        const double r = std::sqrt(x * x + y * y);
        pu = TurnFraction(x, y, r, n.x, n.y) + 0.5;
        if (r > kAxisEps) {
            // A height of one diameter fills the picture: z = -r gives 0 and z = r gives 1.
            pv = z / (2.0 * r) + 0.5;
        } else {
            // On the axis the height has no finite share of the radius: the edge of
            // the picture on its side, the middle at z = 0.
            pv = z > 0.0 ? 1.0 : (z < 0.0 ? 0.0 : 0.5);
        }
        return;
    }
    case TXPR_SPHERE: {
        const double r = std::sqrt(x * x + y * y);
        pu = TurnFraction(x, y, r, n.x, n.y) + 0.5;
        const double R = std::sqrt(x * x + y * y + z * z);
        // The latitude is divided by a full turn as the longitude is, so pv runs from 0.25 at the
        // lower pole to 0.75 at the upper one.
        pv = R > 0.0 ? std::asin(std::clamp(z / R, -1.0, 1.0)) / kTwoPi + 0.5 : 0.5;
        return;
    }
    case TXPR_FACE:
        pu = x + 0.5;
        pv = y + 0.5;
        return;
    default:
        pu = 0.5;
        pv = 0.5;
        return;
    }
}

void TxProjectFace(const CTx& tx, const CCS& P, double k, const CVec& worldNormal,
                   std::span<const CVec> verts, std::span<const int> idx, std::vector<double>& uv) {
    uv.clear();
    const int prType = tx.GetPrType();
    if (prType < TXPR_ALONG_X || prType > TXPR_FACE) {
        return;
    }
    CVec n;
    P.GetLocalDir(worldNormal, n);
    const int m = TxAxisCase(prType, n);
    uv.reserve(2 * idx.size());
    for (int i : idx) {
        // An index outside verts is replaced by a zero vector, so uv still holds two values for
        // each entry of idx and stays in step with it.
        const CVec w = (i >= 0 && static_cast<std::size_t>(i) < verts.size())
                           ? verts[static_cast<std::size_t>(i)]
                           : CVec{};
        const CVec p = k * P.ToLocal(w);
        double in[2] = {0.5, 0.5};
        TxProjectPoint(prType, m, p, n, in[0], in[1]);
        double out[2];
        TransformUVTo(tx, in, out);
        uv.push_back(out[0]);
        uv.push_back(out[1]);
    }
}

} // namespace korvel
