/*
 * Groups matching collector arrays of a scene into one system, computes how much of its elements
 * lies in shade for one sun direction, and repeats that over a day or a year to build tables and
 * energy sums. BuildCollectorSystem comes first. SetSunDirection then turns the scene and
 * refreshes the local coordinates that ComputeShading and GetCosIncidence read. The run methods
 * drive these three over the time steps from SetupDaySteps, and the sum and evaluation methods
 * combine the resulting tables with climate values. The sampling fields are shared and overwritten
 * by nearly all of these runs, so tables must be evaluated with the latitude and days they were
 * made for.
 */
#pragma once

// The collector engine written plainly, element by element, object by object and face by
// face, with every face frame and polygon rebuilt where it is used: the reference that the
// fast engine must match bit for bit. Header only, so that the benchmark can run it too.
//
// It holds what the common base of the Solar Day and Solar Year windows holds: the system
// (with references to the front-face centres of the member arrays), the sun, the sampling
// fields, the four scratch buffers of 1024 entries, and it runs the day and year shading
// and the sums the way those windows do.
//
// The faults the engine mends are mended here the same way, so that the two can be
// compared on every scene:
// - cell offsets are decided on the floating-point value before the integer conversion;
// - a system of zero area gives SHADE_DONE with zeros;
// - the means are at most the largest element values (rounded weights 1 / N can add up to
//   a hair above 1);
// - a sample within 1e-9 of the scene's size of a face plane is not behind it;
// - faces of any vertex count (the polygon buffer grows);
// - membership sizes within 0.01 with a little slack for decimal differences.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/CAtmPars.h"
#include "foundation/CBirdModel.h"
#include "foundation/CClimate.h"
#include "foundation/CCrtRand.h"
#include "foundation/SunTime.h"
#include "scene/CGOb.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"
#include "solar/engine/SolarEngineDefs.h"

namespace korvel::test {

// Running totals over the life of the oracle object; BuildCollectorSystem does not reset them.
struct OracleStats {
    long long calls = 0;
    long long raysTested = 0;
};

// Owns none of the scene: the scene, the arrays and the element centres are raw pointers that must
// outlive their use here. Adding, removing or resizing objects calls for a new
// BuildCollectorSystem, because the per-object and per-element vectors are indexed by the order
// found then.
class CSolRadOracle {
public:
    // ----- the system --------------------------------------------------------------------
    CGSc* m_pScene = nullptr;
    // Type per scene index for visible arrays of either kind, 0 for everything else. m_membership
    // is narrower: it is nonzero just for the arrays that joined the system.
    std::vector<int> m_objectTypes;
    int m_nSystemType = COLLSYS_NONE;
    CGOb* m_pFirstArray = nullptr;
    CCS m_systemCS;
    CUVec m_sun;
    CUVec m_localSun;
    std::vector<int> m_membership;
    double m_dX = 0.0;
    double m_dY = 0.0;
    int m_nSystemArrays = 0;
    std::vector<CGOb*> m_systemArrays;
    std::vector<int> m_systemArrayElements;
    int m_nElements = 0;
    double m_dArea = 0.0;
    double m_dEfficiency = 0.0;
    // Addresses of centres inside the scene's faces, not copies. After the scene turns its arrays,
    // SetSunDirection reads the new positions through them.
    std::vector<const CVec*> m_elementCenters;
    std::vector<CVec> m_localCenters;
    std::vector<double> m_polyX, m_polyY;
    // World offsets from an element's centre, the same for all elements, row by row at index i * k
    // + j. Only the first k * k entries are in use during a call.
    std::vector<CVec> m_sampleOffsets = std::vector<CVec>(SOLRAD_MAX_SAMPLES);
    std::vector<CVec> m_samplePoints = std::vector<CVec>(SOLRAD_MAX_SAMPLES);
    // Lit share of a sample's patch, from 0 to 1. It starts with the self shading result and drops
    // to 0 when another object blocks the sample.
    std::vector<double> m_sampleShares = std::vector<double>(SOLRAD_MAX_SAMPLES);

    // ----- the sampling fields -----------------------------------------------------------
    double m_dHalfSpan = 0.0;
    // Filled by SetupDaySteps together with the half spans, which are in hours; m_nHalfSteps
    // counts ten-minute steps on one side of noon.
    int m_nSpanDivisions = 0;
    int m_nHalfSteps = 0;
    int m_nSamples = 0;
    double m_dSampledHalfSpan = 0.0;
    bool m_bDayHasSteps = false;

    OracleStats stats;

    // The slack lets through differences that decimal input puts a hair above the limit: 0.31 -
    // 0.30 comes out as about 0.010000000000000009 and still counts as within 0.01.
    static bool Within(double d) { return std::fabs(d) <= 0.01 + 1e-9; }

    // Works in two passes: the first finds the visible arrays and lets the first one fix the
    // system's type, frame and element size, the second admits the arrays that match it. With no
    // scene or no visible array the type stays COLLSYS_NONE, which the other methods check.
    void BuildCollectorSystem(CGSc* scene) {
        m_objectTypes.clear();
        m_membership.clear();
        m_systemArrays.clear();
        m_systemArrayElements.clear();
        m_elementCenters.clear();
        m_localCenters.clear();
        m_nSystemArrays = 0;
        m_nElements = 0;
        m_dArea = 0.0;
        m_nSystemType = COLLSYS_NONE;
        m_pFirstArray = nullptr;
        m_pScene = scene;
        if (!scene || scene->GetCount() == 0)
            return;
        const int count = scene->GetCount();
        m_objectTypes.assign(count, 0);
        m_membership.assign(count, 0);
        for (int i = 0; i < count; ++i) {
            CGOb* obj = scene->GetObjectAt(i);
            if (!obj)
                continue;
            int type = 0;
            if (dynamic_cast<CGOb_RArrI*>(obj))
                type = COLLSYS_INCLINED;
            else if (dynamic_cast<CGOb_RArrT*>(obj))
                type = COLLSYS_TRACKING;
            else
                continue;
            // A hidden array keeps type 0 and so never becomes a member. ComputeShading then
            // handles it like an ordinary object in the full shading part.
            const bool active = (obj->GetFlags() & GOB_HIDE_SURFACE) == 0 &&
                                (obj->GetZoneFlags(0) & GOBZ_HIDDEN) == 0;
            if (!active)
                continue;
            m_objectTypes[i] = type;
            if (m_nSystemType == COLLSYS_NONE) {
                m_nSystemType = type;
                m_pFirstArray = obj;
            }
        }
        if (m_nSystemType == COLLSYS_NONE)
            return;
        m_systemCS = m_pFirstArray->GetFaceCS(0);
        // With the origin at zero, local coordinates differ from world coordinates by a rotation
        // alone, so centres of different arrays can be subtracted directly.
        m_systemCS.SetOrigin(CVec(0, 0, 0));
        m_dX = m_pFirstArray->GetParamD(0);
        m_dY = m_pFirstArray->GetParamD(1);
        for (int i = 0; i < count; ++i) {
            if (m_objectTypes[i] != m_nSystemType)
                continue;
            CGOb* obj = scene->GetObjectAt(i);
            const CCS F = obj->GetFaceCS(0);
            // Equal element size and parallel axes are what allow the shadow of one element on
            // another to be treated as the same rectangle, merely shifted. An axis difference of
            // 0.01 is a turn of about 0.57 degrees.
            if (obj != m_pFirstArray &&
                !(Within(obj->GetParamD(0) - m_dX) && Within(obj->GetParamD(1) - m_dY) &&
                  Within((F.AxisX() - m_systemCS.AxisX()).Length()) &&
                  Within((F.AxisY() - m_systemCS.AxisY()).Length())))
                continue;
            // Marks the object so that the full shading loop leaves it out; its shade is already
            // counted by the element masks.
            m_membership[i] = m_nSystemType;
            m_systemArrays.push_back(obj);
            m_systemArrayElements.push_back(obj->GetParamN(0) * obj->GetParamN(1));
            ++m_nSystemArrays;
        }
        for (int n : m_systemArrayElements)
            m_nElements += n;
        m_dArea = m_nElements * m_dY * m_dX;
        m_dEfficiency = scene->GetEfficiency();
        // Elements are numbered through all member arrays in order, and ComputeShading relies on
        // this numbering. Element e of an array takes its centre from face 2 * e.
        for (int a = 0; a < m_nSystemArrays; ++a)
            for (int e = 0; e < m_systemArrayElements[a]; ++e)
                m_elementCenters.push_back(&m_systemArrays[a]->GetFaces()[2 * e].GetCenter());
        m_sun = scene->GetSunDir();
        m_localSun = m_systemCS.ToLocalUnit(m_sun);
        for (const CVec* c : m_elementCenters)
            m_localCenters.push_back(m_systemCS.ToLocal(*c));
    }

    // Without a system nothing changes, not even m_sun. Membership, element size and efficiency
    // keep their values from the build.
    void SetSunDirection(const CUVec& sun) {
        if (!m_pScene || m_nSystemType == COLLSYS_NONE)
            return;
        // A true result means the first array's frame may have turned, so it is read again before
        // the sun and the centres are converted with it.
        if (m_pScene->SetSunDir(sun)) {
            m_systemCS = m_pFirstArray->GetFaceCS(0);
            m_systemCS.SetOrigin(CVec(0, 0, 0));
        }
        m_sun = sun;
        m_localSun = m_systemCS.ToLocalUnit(m_sun);
        for (std::size_t k = 0; k < m_elementCenters.size(); ++k)
            m_localCenters[k] = m_systemCS.ToLocal(*m_elementCenters[k]);
    }

    // The sun is a unit vector, so its local z is the cosine of its angle to the frame's z axis.
    // One value serves the whole system because the members are parallel within the tolerance.
    double GetCosIncidence() const {
        if (m_nSystemType != COLLSYS_NONE && m_sun.z >= 0 && m_localSun.z >= 0)
            return m_localSun.z;
        return 0.0;
    }

    // Example: h = 6.2 gives a half span of 7, 14 divisions, 37 half steps, 75 samples and a
    // sampled half span of 370 / 60, about 6.17 hours. Returns false when the half day is shorter
    // than 20 minutes, which leaves fewer than two half steps.
    bool SetupDaySteps(double latitude, int day) {
        double h = HalfDayLength(latitude, day);
        // The negated test also catches NaN. The upper limit of 12 bounds the samples at 2 * 72 +
        // 1 = 145, the length of the day and year tables.
        if (!(h >= 0.0 && h <= 12.0))
            h = 0.0;
        m_dHalfSpan = (double)(int)(h + 0.99);
        m_nSpanDivisions = (int)(m_dHalfSpan + m_dHalfSpan);
        m_nHalfSteps = (int)(h * 60) / 10;
        m_nSamples = 2 * m_nHalfSteps + 1;
        m_dSampledHalfSpan = (double)(m_nHalfSteps * 10) * (1.0 / 60);
        m_bDayHasSteps = m_nHalfSteps > 1;
        return m_bDayHasSteps;
    }

    // The plot base's equally spaced arguments from -sampled half span to +sampled half span.
    double DayArgument(int j) const {
        const double mn = -m_dSampledHalfSpan;
        const double mx = m_dSampledHalfSpan;
        // Returning the ends directly keeps them exact, and it avoids a division by zero when
        // there is just one sample.
        if (j == 0)
            return mn;
        if (j == m_nSamples - 1)
            return mx;
        return j * (mx - mn) / (m_nSamples - 1) + mn;
    }

    // ----- the shading computation -------------------------------------------------------
    int ComputeShading(double& meanSelf, double& meanFull, double& maxSelf, double& maxFull) {
        ++stats.calls;
        meanSelf = meanFull = maxSelf = maxFull = 0.0;
        if (m_nSystemType == COLLSYS_NONE)
            return SHADE_NO_SYSTEM;
        const CUVec S = m_sun;
        const CUVec s = m_localSun;
        if (S.z < -1e-6)
            return SHADE_SUN_BELOW_HORIZON;
        if (s.z < -1e-6)
            return SHADE_SUN_BEHIND;
        // A lone element has nothing that could shade it.
        if (m_pScene->GetCount() == 1 && m_nElements == 1)
            return SHADE_DONE;
        if (!(m_dX > 0.0 && m_dY > 0.0))
            return SHADE_DONE;

        // The scene's size for the plane tolerance.
        double L = 1.0;
        // Measured from the world origin, since rounding errors grow with the size of the
        // coordinates. Starting at 1 keeps the tolerance at 1e-9 or more.
        for (int i = 0; i < m_pScene->GetCount(); ++i) {
            const CGOb* o = m_pScene->GetObjectAt(i);
            if (o && o->GetVertexCount() > 0)
                L = std::max(L, o->GetBoundCenter().Length() + o->GetBoundRadius());
        }
        const double tol = 1e-9 * L;

        const int N = m_nElements;
        // Half the element's diagonal: no point of an element lies farther from its centre, which
        // the sphere tests below depend on.
        const double r_e = 0.5 * std::sqrt(m_dX * m_dX + m_dY * m_dY);
        const double w = 1.0 / N;
        const CUVec X = m_systemCS.AxisX();
        const CUVec Y = m_systemCS.AxisY();
        const CUVec Z = m_systemCS.AxisZ();
        // Spreads about 1024 samples over the system, with k by k on each element. For N = 10,
        // 1024 / 10 is 102, the rounded root is 10 and k becomes 8. Beyond 1024 elements the
        // quotient is 0 and k is raised to 1.
        int k0 = (int)(std::sqrt((double)(1024 / N)) + 0.5);
        if (k0 < 1)
            k0 = 1;
        int k = 1;
        for (int c : {1, 2, 4, 8, 16, 32})
            if (c <= k0)
                k = c;
        // Since k is a power of two up to 32, it divides the grid evenly and each sample stands
        // for m by m whole cells.
        const int m = 32 / k;
        const double sx = m_dX / k;
        const double sy = m_dY / k;
        // Row 0 lies at the +Y edge and column 0 at the -X edge, in step with the mask rows and
        // bits. With m_dX = 2 and k = 2 the x offsets are -0.5 and 0.5.
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j)
                m_sampleOffsets[i * k + j] =
                    (-(m_dX - sx) / 2 + j * sx) * X + ((m_dY - sy) / 2 - i * sy) * Y;
        // Sideways travel of a sun ray per unit of height above the element plane. Both become
        // infinite or NaN when the sun lies exactly in that plane; the range test on fx and fy
        // rejects such values.
        const double sxz = s.x / s.z;
        const double syz = s.y / s.z;

        for (int e = 0; e < N; ++e) {
            const CVec& ce = m_localCenters[e];
            const CVec& Ce = *m_elementCenters[e];
            // Self shading.
            std::uint32_t mask[32];
            // A set bit is a lit cell. Lit rows can only be found from lo up to, but not
            // including, hi.
            for (auto& row : mask)
                row = 0xFFFFFFFFu;
            int lo = 0;
            int hi = 32;
            bool fully = false;
            int f = 0;
            for (int a = 0; a < m_nSystemArrays && !fully; ++a) {
                const CGOb* arr = m_systemArrays[a];
                const int n = m_systemArrayElements[a];
                if ((arr->GetFlags() & GOB_NO_SHADOWER) ||
                    (arr->GetZoneFlags(0) & GOBZ_NO_SHADOWER)) {
                    // The running index must pass over the skipped elements too, or f would no
                    // longer match m_localCenters.
                    f += n;
                    continue;
                }
                for (int q = 0; q < n && !fully; ++q, ++f) {
                    if (f == e)
                        continue;
                    const CVec& cf = m_localCenters[f];
                    const double dz = cf.z - ce.z;
                    // An element in the same plane or lower cannot shade this one; the small
                    // threshold keeps rounding from turning coplanar neighbours into shadowers.
                    if (!(dz >= 0.001))
                        continue;
                    const double dx = (cf.x - ce.x) - dz * sxz;
                    const double dy = (cf.y - ce.y) - dz * syz;
                    // Shadow shift in cells, rounded half away from zero. With m_dX = 2 and dx =
                    // 0.5 the value is 8.5, so ox is 8 and columns 8 to 31 are covered.
                    const double fx = dx >= 0 ? dx * 32 / m_dX + 0.5 : dx * 32 / m_dX - 0.5;
                    const double fy = dy >= 0 ? dy * 32 / m_dY + 0.5 : dy * 32 / m_dY - 0.5;
                    // Keeps the shifts below 32, as shifting a 32-bit value by its full width is
                    // undefined. Being negated, the test also drops NaN.
                    if (!(std::fabs(fx) < 32.0 && std::fabs(fy) < 32.0))
                        continue; // |ox| > 31 or |oy| > 31
                    const int ox = (int)fx;
                    const int oy = (int)fy;
                    // Covered columns and rows.
                    std::uint32_t cols = 0xFFFFFFFFu;
                    if (ox > 0)
                        cols = 0xFFFFFFFFu << ox;
                    else if (ox < 0)
                        cols = 0xFFFFFFFFu >> (-ox);
                    // A shadow moved towards +Y covers the upper rows: oy = 8 leaves rows 0 to 23
                    // dark.
                    int r0 = 0;
                    int r1 = 31;
                    if (oy > 0)
                        r1 = 31 - oy;
                    else if (oy < 0)
                        r0 = -oy;
                    for (int r = r0; r <= r1; ++r) {
                        if (r < lo || r >= hi || mask[r] == 0)
                            continue;
                        mask[r] &= ~cols;
                    }
                    // Dark band.
                    if (ox == 0 && oy == 0) {
                        fully = true;
                    } else if (ox == 0 && oy < 0) {
                        hi = std::min(hi, -oy);
                    } else if (ox == 0 && oy > 0) {
                        lo = std::max(lo, 32 - oy);
                    }
                    if (hi <= lo)
                        fully = true;
                }
            }
            // No ray could darken the element further, so the object loop is skipped and both
            // means get the full weight.
            if (fully) {
                meanSelf += w;
                meanFull += w;
                maxSelf = 1.0;
                maxFull = 1.0;
                continue;
            }
            for (int r = 0; r < 32; ++r)
                if (r < lo || r >= hi)
                    mask[r] = 0;
            int dark = 0;
            for (int r = 0; r < 32; ++r)
                for (int c = 0; c < 32; ++c)
                    if (!((mask[r] >> c) & 1u))
                        ++dark;
            const double self_e = dark / 1024.0;
            if (self_e > maxSelf)
                maxSelf = self_e;
            meanSelf += self_e * w;

            // Lit shares of the samples.
            for (int i = 0; i < k; ++i) {
                for (int j = 0; j < k; ++j) {
                    int d = 0;
                    for (int r = i * m; r < i * m + m; ++r)
                        for (int c = j * m; c < j * m + m; ++c)
                            if (!((mask[r] >> c) & 1u))
                                ++d;
                    m_samplePoints[i * k + j] = Ce + m_sampleOffsets[i * k + j];
                    // Carries partial self shading into the full result: with m = 4 and 4 dark
                    // cells the sample starts at 12 / 16 = 0.75.
                    m_sampleShares[i * k + j] = (double)(m * m - d) / (double)(m * m);
                }
            }

            // Full shading.
            for (int o = 0; o < m_pScene->GetCount(); ++o) {
                if (m_membership[o] != 0)
                    continue;
                const CGOb* obj = m_pScene->GetObjectAt(o);
                if (!obj || obj->GetFaceCount() < 1 || (obj->GetFlags() & GOB_NO_SHADOWER))
                    continue;
                const CVec B = obj->GetBoundCenter();
                const double R = obj->GetBoundRadius();
                const CVec d = B - Ce;
                // Distance of the bounding sphere's centre from the sun ray through the element's
                // centre. If it exceeds both radii together, no ray from the element can reach the
                // object.
                if ((d - Dot(d, S) * S).Length() > R + r_e)
                    continue;
                // These two tests drop objects lying wholly behind the element along the sun
                // direction, or wholly below its plane.
                if (Dot(d, S) < -(R + r_e))
                    continue;
                if (Dot(d, Z) < -(R + r_e))
                    continue;
                for (int fi = 0; fi < obj->GetFaceCount(); ++fi) {
                    const CGObFace& face = obj->GetFaces()[fi];
                    if (face.GetZoneFlags() & GOBZ_NO_SHADOWER)
                        continue;
                    const CUVec n = face.GetNormal();
                    // Leaves out faces turned away from the sun or nearly edge-on, and keeps the
                    // divisor of t at 0.001 or more.
                    if (!(Dot(n, S) >= 0.001))
                        continue;
                    // The qualified name calls the base class version even if the object's class
                    // overrides GetFaceCS.
                    const CCS frame = obj->CGOb::GetFaceCS(fi);
                    const int nv = face.GetVertexCount();
                    // One extra place repeats the first vertex, so the edge loop can use c + 1
                    // without wrapping round.
                    m_polyX.assign(nv + 1, 0.0);
                    m_polyY.assign(nv + 1, 0.0);
                    for (int c = 0; c < nv; ++c) {
                        const int vi = face.GetVertex(c);
                        // A vertex index out of range is replaced by a default CVec, so nothing is
                        // read outside the vertex array.
                        const CVec p = (vi >= 0 && vi < obj->GetVertexCount())
                                           ? obj->GetVertices()[vi]
                                           : CVec();
                        const CVec lp = frame.ToLocal(p);
                        m_polyX[c] = lp.x;
                        m_polyY[c] = lp.y;
                    }
                    m_polyX[nv] = m_polyX[0];
                    m_polyY[nv] = m_polyY[0];
                    const CVec F = face.GetCenter();
                    const double r_F = face.GetRadius();
                    const CVec dF = F - Ce;
                    if ((dF - Dot(dF, S) * S).Length() > r_F + r_e)
                        continue;
                    if (Dot(dF, S) < -(r_F + r_e))
                        continue;
                    // The whole element is on the sunward side of the face plane, so the face
                    // cannot stand between it and the sun.
                    if (Dot(dF, n) < -(r_F + r_e))
                        continue;
                    for (int si = 0; si < k * k; ++si) {
                        // Samples already dark need no further test, whether an element or an
                        // earlier face darkened them.
                        if (m_sampleShares[si] == 0.0)
                            continue;
                        ++stats.raysTested;
                        const CVec P = m_samplePoints[si];
                        const CVec v = F - P;
                        if (Dot(v, n) <= tol)
                            continue;
                        if ((v - Dot(v, S) * S).Length() > r_F)
                            continue;
                        // Distance along the sun ray to the face plane, positive because both
                        // products are. A plane offset of 2 with Dot(n, S) = 0.5 gives t = 4.
                        const double t = Dot(v, n) / Dot(n, S);
                        const CVec Q = P + t * S;
                        const CVec q = frame.ToLocal(Q);
                        bool dark = true;
                        for (int c = 0; c < nv; ++c) {
                            // The point is inside when it lies to the left of each edge or on it,
                            // which presumes a convex polygon running counterclockwise in the face
                            // frame. For the edge (0,0) to (2,0) and the point (1,1) the value is
                            // 2.
                            if (!((m_polyX[c] - q.x) * (m_polyY[c + 1] - q.y) -
                                      (m_polyY[c] - q.y) * (m_polyX[c + 1] - q.x) >=
                                  0)) {
                                dark = false;
                                break;
                            }
                        }
                        if (dark)
                            m_sampleShares[si] = 0.0;
                    }
                }
            }
            double sum = 0.0;
            for (int si = 0; si < k * k; ++si)
                sum += m_sampleShares[si];
            // Shares are multiples of 1 / (m * m), a power of two, so the sum is exact. If no
            // object blocks a sample, full_e equals self_e to the last bit.
            const double full_e = 1 - sum / (k * k);
            if (full_e > maxFull)
                maxFull = full_e;
            meanFull += full_e * w;
        }
        meanSelf = std::min(meanSelf, maxSelf);
        meanFull = std::min(meanFull, maxFull);
        return SHADE_DONE;
    }

    // ----- the Solar Day run -------------------------------------------------------------
    struct DayTables {
        int samples = 0;
        std::array<double, 145> meanSelf{}, meanFull{}, maxFull{}, cosInc{};
    };

    // Rebuild steps 2 and 6 of the Solar Day window.
    DayTables RunShadingDay(double latitude, int viewDay, double viewHours) {
        DayTables t;
        SetupDaySteps(latitude, viewDay);
        if (!m_pScene || m_nSystemType == COLLSYS_NONE || !m_bDayHasSteps)
            return t;
        t.samples = m_nSamples;
        for (int j = 0; j < m_nSamples; ++j) {
            SetSunDirection(SunVector(latitude, viewDay, DayArgument(j)));
            double maxSelf = 0.0;
            ComputeShading(t.meanSelf[j], t.meanFull[j], maxSelf, t.maxFull[j]);
            t.cosInc[j] = GetCosIncidence();
        }
        SetSunDirection(SunVector(latitude, viewDay, viewHours));
        return t;
    }

    // ----- the Solar Year run ------------------------------------------------------------
    struct YearTables {
        int days = 0;
        std::array<int, 36> x{};
        std::array<std::array<double, 145>, 36> meanSelf{}, meanFull{}, cosInc{};
    };

    // 36 gives three days per month, any other count gives one near the middle of each month. Days
    // count from 1 in a year of 365 days.
    static std::vector<int> SampleDays(int count) {
        if (count == 36)
            return {5,   15,  25,  36,  46,  56,  64,  74,  84,  95,  105, 115,
                    125, 135, 145, 156, 166, 176, 186, 196, 206, 217, 227, 237,
                    248, 258, 268, 278, 288, 298, 309, 319, 329, 339, 349, 359};
        return {15, 46, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349};
    }

    // Days too short for steps keep rows of zeros.
    YearTables RunShadingYear(double latitude, int dayCount, int viewDay, double viewHours) {
        YearTables t;
        const std::vector<int> days = SampleDays(dayCount);
        t.days = (int)days.size();
        for (int j = 0; j < t.days; ++j)
            t.x[j] = days[j];
        for (int j = 0; j < t.days; ++j) {
            const int day = (int)(t.x[j] + 0.5);
            SetupDaySteps(latitude, day);
            if (!m_bDayHasSteps)
                continue;
            for (int s = 0; s <= 2 * m_nHalfSteps; ++s) {
                // The time is built from the step length, not by DayArgument, as the two formulas
                // can round differently.
                const double tt = s * g_dSolarTimeStepH - m_dSampledHalfSpan;
                SetSunDirection(SunVector(latitude, day, tt));
                double maxSelf = 0.0, maxFull = 0.0;
                ComputeShading(t.meanSelf[j][s], t.meanFull[j][s], maxSelf, maxFull);
                t.cosInc[j][s] = GetCosIncidence();
            }
        }
        // The loop left the sampling fields and the sun at the last sampled day, so both are put
        // back to the viewed day.
        SetupDaySteps(latitude, viewDay);
        SetSunDirection(SunVector(latitude, viewDay, viewHours));
        return t;
    }

    // ComputeDailyAndYearlySums of the Solar Year window.
    struct YearSums {
        // The first index follows sums[2] to sums[9]: DN, DH, DF, DF + DH, DS, DS + DF, and DS
        // weighted with the self and the full shading means. The last index is 0 for unscaled
        // values and 1 for those scaled by GetProb and GetDcs.
        double daily[8][36][2] = {};
        double meanCosZ[36] = {};
        double meanCosI[36] = {};
        double yearly[8] = {};
    };

    // Both climate lookups count from 0, while day and month count from 1.
    static CAtmPars DayClimate(const CClimate& climate, int monthMode, int day) {
        return monthMode == 1 ? climate.GetDayPars(day - 1)
                              : climate.GetMonthPars(MonthDayOfDoy(day).month - 1);
    }

    // Integrates the table rows over each sampled day, then weights the days into yearly totals.
    // It needs the latitude used for t, since the sample count is worked out again, and it leaves
    // the sampling fields and the bird parameters at the last day handled.
    YearSums ComputeDailyAndYearlySums(const YearTables& t, double latitude, int monthMode,
                                       const CClimate& climate, CBirdModel& bird) {
        YearSums r;
        // This small value remains for days without steps and for places past t.days; the other
        // days overwrite it.
        for (int j = 0; j < 36; ++j)
            for (int p = 0; p < 2; ++p)
                r.daily[5][j][p] = 1e-9;
        for (int j = 0; j < t.days; ++j) {
            const int day = (int)(t.x[j] + 0.5);
            SetupDaySteps(latitude, day);
            r.meanCosZ[j] = 0.0;
            r.meanCosI[j] = 0.0;
            if (!m_bDayHasSteps)
                continue;
            bird.SetPars(DayClimate(climate, monthMode, day));
            for (int p = 0; p < 2; ++p) {
                const double cf = p == 0 ? 1.0 : bird.GetProb();
                const double df = p == 0 ? 1.0 : bird.GetDcs();
                double sums[10] = {};
                for (int s = 0; s < m_nSamples; ++s) {
                    const double tt = s * g_dSolarTimeStepH - m_dSampledHalfSpan;
                    const double cz = std::max(0.0, SinAltitude(latitude, day, tt));
                    const double DN = bird.DirNAtTime(latitude, day, tt) * cf;
                    const double DH = DN * cz;
                    const double DF = bird.DifHAtTime(latitude, day, tt) * df;
                    const double DS = DN * t.cosInc[j][s];
                    sums[0] += cz;
                    sums[1] += t.cosInc[j][s];
                    sums[2] += DN;
                    sums[3] += DH;
                    sums[4] += DF;
                    sums[5] += DF + DH;
                    sums[6] += DS;
                    sums[7] += DS + DF;
                    sums[8] += DS * t.meanSelf[j][s];
                    sums[9] += DS * t.meanFull[j][s];
                }
                r.meanCosZ[j] = sums[0] / m_nSamples;
                r.meanCosI[j] = sums[1] / m_nSamples;
                for (int q = 0; q < 8; ++q)
                    r.daily[q][j][p] = g_dSolarTimeStepH * sums[q + 2];
            }
        }
        for (int q = 0; q < 8; ++q) {
            double y = 0.0;
            for (int j = 0; j < t.days; ++j) {
                // The days of a month are shared equally among its samples: January counts 31 / 3
                // per day with 36 days and 31 with 12. The yearly totals use the scaled values.
                const double weight =
                    (double)DaysInMonth(MonthDayOfDoy((int)(t.x[j] + 0.5)).month) /
                    (double)(t.days / 12);
                y += weight * r.daily[q][j][1];
            }
            r.yearly[q] = y;
        }
        return r;
    }

    // ----- the Solar Day evaluation ------------------------------------------------------
    struct DayCurves {
        int curves = 0;
        double y[5][145] = {};
        double S[5] = {};
        double T = 0.0, F = 0.0, Sf = 0.0;
        int seed = 1;
        double share = 0.5;
    };

    // Recomputes the sampling for the given latitude and day, which must be those of t. Pages 2
    // and 3 have no curves without a system.
    DayCurves EvaluateDay(int page, int monthMode, int skyMode, int cloudYear, double latitude,
                          int day, const CClimate& climate, CBirdModel& bird, const DayTables& t) {
        DayCurves r;
        SetupDaySteps(latitude, day);
        const bool system = m_nSystemType != COLLSYS_NONE;
        r.curves = page == 1 ? 5 : page == 2 ? (system ? 5 : 0) : page == 3 ? (system ? 3 : 0) : 0;
        bird.SetPars(DayClimate(climate, monthMode, day));
        const double prob = bird.GetProb();
        const double dcs = bird.GetDcs();
        // c scales the direct part sample by sample, d scales the diffuse part for the whole day.
        // Other sky modes leave both at 1.
        std::vector<double> c(m_nSamples, 1.0);
        double d = 1.0;
        if (skyMode == 1) {
            std::fill(c.begin(), c.end(), prob);
            d = dcs;
        } else if (skyMode == 2) {
            d = dcs;
            double best = 1.0;
            for (int k = 0; k < 30; ++k) {
                // Each day has its own block of 30 seeds, so the pattern is repeatable: day 10 of
                // cloud year 0 tries 300 to 329, and day 11 starts at 330.
                const int seed = k + (365 * cloudYear + day) * 30;
                CCrtRand rng((std::uint32_t)seed);
                int count = 0;
                for (int j = 0; j < m_nSamples; ++j)
                    if (rng.Next() * (1.0 / 32767) <= prob)
                        ++count;
                const double share = (double)count / m_nSamples;
                // Keeps the seed whose share of sunny samples is closest to prob; on a tie the
                // earlier seed stays.
                if (std::fabs(share - prob) < best) {
                    best = std::fabs(share - prob);
                    r.seed = seed;
                    r.share = share;
                }
            }
            // Restarting from the chosen seed replays the draws that were counted, so the pattern
            // in c has exactly the stored share.
            CCrtRand rng((std::uint32_t)r.seed);
            for (int j = 0; j < m_nSamples; ++j)
                c[j] = rng.Next() * (1.0 / 32767) <= prob ? 1.0 : 0.0;
        }
        // Placed after the sky choice, so seed and share are set even for a page without curves.
        if (r.curves == 0)
            return r;
        for (int j = 0; j < m_nSamples; ++j) {
            const double tj = DayArgument(j);
            const double A = bird.DirNAtTime(latitude, day, tj) * c[j];
            const double B = bird.DifHAtTime(latitude, day, tj) * d;
            double y[5] = {};
            if (page == 1) {
                y[0] = A;
                // Without a system the sine of the altitude is used, which is the cosine of
                // incidence on a horizontal plane.
                y[1] = system ? t.cosInc[j] : std::max(0.0, SinAltitude(latitude, day, tj));
                y[2] = y[1] * y[0];
                y[3] = B;
                y[4] = y[3] + y[2];
            } else if (page == 2) {
                y[0] = A * t.cosInc[j];
                y[1] = y[0] + B;
                y[2] = t.maxFull[j];
                y[3] = t.meanFull[j];
                y[4] = t.meanSelf[j];
                r.T += y[1];
                // Shading weights the direct part alone; T also includes the diffuse part B.
                r.F += y[0] * t.meanFull[j];
                r.Sf += y[0] * t.meanSelf[j];
            } else {
                const double D = A * t.cosInc[j];
                y[0] = (B + D) * m_dEfficiency * m_dArea;
                // Only D is reduced by shade. With D = 600, B = 100 and a mean of 0.25 the sum is
                // 450 + 100 = 550, before efficiency and area.
                y[1] = (D * (1 - t.meanFull[j]) + B) * m_dEfficiency * m_dArea;
                y[2] = (D * (1 - t.meanSelf[j]) + B) * m_dEfficiency * m_dArea;
            }
            for (int i = 0; i < r.curves; ++i) {
                r.y[i][j] = y[i];
                r.S[i] += y[i];
            }
        }
        return r;
    }
};

} // namespace korvel::test
