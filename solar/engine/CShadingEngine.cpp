#include "solar/engine/CShadingEngine.h"

#include <algorithm>
#include <cmath>

#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/SolarEngineDefs.h"

namespace korvel {

namespace {

// Systems smaller than this are searched element by element.
constexpr int kGridMinElements = 32;
// Half width of the shadow positions that can still overlap, in element sizes: an
// offset of at most 31 cells means |dx * 32 / dX| < 32.5.
constexpr double kShadowReach = 32.5 / 32.0;
// Relative slack of the conservative culling tests (far above rounding, far below any
// distance that matters).
constexpr double kCullSlack = 1e-9;

// Whether an object moves with the sun: it follows the sun itself or hangs from an
// ancestor that does (the scene places such descendants again).
bool MovesWithSun(const CGSc& scene, int i) {
    const CGOb* obj = scene.GetObjectAt(i);
    for (int steps = 0; obj && steps <= scene.GetCount(); ++steps) {
        if (obj->HasFlag(GOB_FOLLOWS_SUN))
            return true;
        const int p = obj->GetParentIndex();
        if (p < 0)
            return false;
        obj = scene.GetObjectAt(p);
    }
    return obj != nullptr; // a cycle of parents: be safe
}

// Largest |bounding centre| + radius over the objects with vertices, at least 1.
double SceneSize(const CGSc& scene) {
    double L = 1.0;
    for (int i = 0; i < scene.GetCount(); ++i) {
        const CGOb* obj = scene.GetObjectAt(i);
        if (!obj || obj->GetVertexCount() == 0)
            continue;
        L = std::max(L, obj->GetBoundCenter().Length() + obj->GetBoundRadius());
    }
    return L;
}

// Bits set in a 32-bit word.
inline int Bits32(std::uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

// The squared length of v - (v . u) u, term for term as CVec::RemoveAlong and
// CVec::Length compute it.
inline double PerpLength2(const CVec& v, const CVec& u) {
    const double d = v.x * u.x + v.y * u.y + v.z * u.z;
    const double x = v.x - d * u.x;
    const double y = v.y - d * u.y;
    const double z = v.z - d * u.z;
    return x * x + y * y + z * z;
}

// Exactly std::sqrt(len2) > r (the test of the plain algorithm), decided on the squares
// where they leave no doubt: the correctly rounded square root is monotonic, and the
// margins are far beyond the rounding of r * r.
inline bool LengthExceeds(double len2, double r) {
    const double r2 = r * r;
    if (len2 > r2 * (1.0 + 1e-12) + 1e-300)
        return true;
    if (len2 < r2 * (1.0 - 1e-12))
        return false;
    return std::sqrt(len2) > r;
}

const CVec& VertexOr0(const std::vector<CVec>& verts, int idx) {
    static const CVec zero;
    return (idx >= 0 && idx < static_cast<int>(verts.size())) ? verts[static_cast<std::size_t>(idx)]
                                                              : zero;
}

} // namespace

// ----- run ---------------------------------------------------------------------------------

void CShadingEngine::BeginRun(const CCollectorSystem& system) {
    Prepare(system);
}

void CShadingEngine::EndRun() {
    Release();
}

void CShadingEngine::Release() {
    m_pSystem = nullptr;
    m_pScene = nullptr;
    m_bOffsetsValid = false;
}

bool CShadingEngine::Prepare(const CCollectorSystem& system) {
    Release();
    m_pSystem = &system;
    m_pScene = system.GetScene();
    m_nBuildStamp = system.GetBuildStamp();
    m_obstacles.clear();
    m_faces.clear();
    m_polyX.clear();
    m_polyY.clear();
    m_polyEdge.clear();
    m_nElements = 0;
    if (!m_pScene || !system.HasSystem())
        return false;

    const int N = system.GetElementCount();
    m_nElements = N;
    m_dX = system.GetDX();
    m_dY = system.GetDY();
    m_w = 1.0 / N;
    m_re = 0.5 * std::sqrt(m_dX * m_dX + m_dY * m_dY);
    const int k0 = static_cast<int>(std::sqrt(static_cast<double>(1024 / N)) + 0.5);
    m_k = 1;
    while (m_k < 32 && 2 * m_k <= k0)
        m_k *= 2;
    m_m = 32 / m_k;
    m_kk = m_k * m_k;

    // Casters of the self shading: whole member arrays.
    m_caster.assign(static_cast<std::size_t>(N), 1);
    {
        const auto& members = system.GetMembers();
        const auto& counts = system.GetMemberElementCounts();
        int f = 0;
        for (std::size_t a = 0; a < members.size(); ++a) {
            const CGOb* arr = m_pScene->GetObjectAt(members[a]);
            const bool caster = arr && (arr->GetFlags() & GOB_NO_SHADOWER) == 0 &&
                                (arr->GetZoneFlags(0) & GOBZ_NO_SHADOWER) == 0;
            for (int e = 0; e < counts[a]; ++e, ++f)
                m_caster[static_cast<std::size_t>(f)] = caster ? 1 : 0;
        }
    }

    // Obstacles of the full shading: every other object with faces that casts shadows,
    // and of each its faces that cast shadows.
    for (int i = 0; i < m_pScene->GetCount(); ++i) {
        if (system.IsMember(i))
            continue;
        const CGOb* obj = m_pScene->GetObjectAt(i);
        if (!obj || obj->GetFaceCount() < 1 || (obj->GetFlags() & GOB_NO_SHADOWER) != 0)
            continue;
        Obstacle ob;
        ob.index = i;
        ob.dynamic = MovesWithSun(*m_pScene, i);
        ob.faceStart = static_cast<int>(m_faces.size());
        const auto& faces = obj->GetFaces();
        for (int f = 0; f < obj->GetFaceCount(); ++f) {
            const CGObFace& face = faces[static_cast<std::size_t>(f)];
            if ((face.GetZoneFlags() & GOBZ_NO_SHADOWER) != 0)
                continue;
            FaceEntry entry;
            entry.face = f;
            entry.polyStart = static_cast<int>(m_polyX.size());
            entry.polyCount = face.GetVertexCount();
            m_faces.push_back(entry);
            m_polyX.resize(m_polyX.size() + static_cast<std::size_t>(entry.polyCount) + 1);
        }
        ob.faceCount = static_cast<int>(m_faces.size()) - ob.faceStart;
        if (ob.faceCount > 0)
            m_obstacles.push_back(ob);
        else
            m_faces.resize(static_cast<std::size_t>(ob.faceStart));
    }
    m_polyY.assign(m_polyX.size(), 0.0);
    m_polyEdge.assign(m_polyX.size(), 0.0);
    m_sunward.assign(m_faces.size(), 0);
    m_sunwardNS.assign(m_faces.size(), 0.0);

    const std::size_t samples = static_cast<std::size_t>(N) * static_cast<std::size_t>(m_kk);
    m_offsets.assign(static_cast<std::size_t>(m_kk), CVec{});
    m_points.assign(samples, CVec{});
    m_shares.assign(samples, 0.0);
    m_self.assign(static_cast<std::size_t>(N), 0.0);
    m_fully.assign(static_cast<std::size_t>(N), 0);
    m_lit.assign(static_cast<std::size_t>(N), 0);
    m_u.assign(static_cast<std::size_t>(N), 0.0);
    m_v.assign(static_cast<std::size_t>(N), 0.0);
    m_pa.assign(static_cast<std::size_t>(N), 0.0);
    m_pb.assign(static_cast<std::size_t>(N), 0.0);
    m_shadowGrid.Reserve(N);
    m_sunGrid.Reserve(N);
    m_bOffsetsValid = false;
    return true;
}

int CShadingEngine::ComputeShading(const CCollectorSystem& system, double& meanSelf,
                                   double& meanFull, double& maxSelf, double& maxFull) {
    meanSelf = meanFull = maxSelf = maxFull = 0.0;
    const bool ownRun = !(m_pSystem == &system && m_pScene == system.GetScene() &&
                          m_nBuildStamp == system.GetBuildStamp());
    if (ownRun)
        Prepare(system);
    const int code = Run(meanSelf, meanFull, maxSelf, maxFull);
    if (ownRun)
        Release();
    return code;
}

CShadingResult CShadingEngine::Compute(const CCollectorSystem& system) {
    CShadingResult r;
    r.code = ComputeShading(system, r.meanSelf, r.meanFull, r.maxSelf, r.maxFull);
    return r;
}

// ----- one computation -----------------------------------------------------------------

int CShadingEngine::Run(double& meanSelf, double& meanFull, double& maxSelf, double& maxFull) {
    ++m_stats.calls;
    ++m_nCall;
    const CCollectorSystem& sys = *m_pSystem;
    if (!m_pScene || !sys.HasSystem())
        return SHADE_NO_SYSTEM;
    m_S = sys.GetSun();
    const CUVec& s = sys.GetLocalSun();
    if (m_S.z < -1e-6)
        return SHADE_SUN_BELOW_HORIZON;
    if (s.z < -1e-6)
        return SHADE_SUN_BEHIND;
    const int N = m_nElements;
    if (m_pScene->GetCount() == 1 && N == 1)
        return SHADE_DONE;
    // A system of no area has nothing to shade (and no cell size to divide by).
    if (!(m_dX > 0.0 && m_dY > 0.0))
        return SHADE_DONE;

    const CCS& cs = sys.GetSystemCS();
    m_X = cs.AxisX();
    m_Y = cs.AxisY();
    m_Z = cs.AxisZ();
    const double size = SceneSize(*m_pScene);
    m_tol = kPlaneTolerance * size;
    m_slack = kCullSlack * size;
    m_sxz = s.x / s.z;
    m_syz = s.y / s.z;
    UpdateOffsets();

    // Shadow positions of the elements on the plane z = 0 of the system frame, for the
    // search of the casters that can reach an element.
    const auto& local = sys.GetLocalCenters();
    // Elements whose heights above the collector plane differ by less than 0.001 cannot
    // shade one another.
    double zLo = local[0].z;
    double zHi = local[0].z;
    for (const CVec& c : local) {
        zLo = std::min(zLo, c.z);
        zHi = std::max(zHi, c.z);
    }
    m_bNoCasters = !(zHi - zLo >= 0.001);
    m_bShadowGrid = false;
    if (!m_bNoCasters && N >= kGridMinElements && std::isfinite(m_sxz) && std::isfinite(m_syz) &&
        std::fabs(m_sxz) <= 1e6 && std::fabs(m_syz) <= 1e6) {
        double maxX = 0.0, maxY = 0.0, maxZ = 0.0;
        for (int e = 0; e < N; ++e) {
            const CVec& c = local[static_cast<std::size_t>(e)];
            m_u[static_cast<std::size_t>(e)] = c.x - c.z * m_sxz;
            m_v[static_cast<std::size_t>(e)] = c.y - c.z * m_syz;
            maxX = std::max(maxX, std::fabs(c.x));
            maxY = std::max(maxY, std::fabs(c.y));
            maxZ = std::max(maxZ, std::fabs(c.z));
        }
        m_wu = kShadowReach * m_dX * (1.0 + kCullSlack) +
               kCullSlack * (1.0 + maxX + maxZ * std::fabs(m_sxz));
        m_wv = kShadowReach * m_dY * (1.0 + kCullSlack) +
               kCullSlack * (1.0 + maxY + maxZ * std::fabs(m_syz));
        m_bShadowGrid = m_shadowGrid.Build(m_u.data(), m_v.data(), N, m_wu, m_wv);
    }

    for (int e = 0; e < N; ++e)
        SelfShading(e);
    FullShading();

    // The sums in element and sample order.
    for (int e = 0; e < N; ++e) {
        const std::size_t ue = static_cast<std::size_t>(e);
        if (m_fully[ue]) {
            meanSelf += m_w;
            meanFull += m_w;
            maxSelf = 1.0;
            maxFull = 1.0;
            continue;
        }
        const double self = m_self[ue];
        if (self > maxSelf)
            maxSelf = self;
        meanSelf += self * m_w;
        const double* share = &m_shares[ue * static_cast<std::size_t>(m_kk)];
        double sum = 0.0;
        for (int i = 0; i < m_kk; ++i)
            sum += share[i];
        const double full = 1 - sum / (m_k * m_k);
        if (full > maxFull)
            maxFull = full;
        meanFull += full * m_w;
    }
    // N rounded weights 1 / N can add up to a hair above 1: a mean is never above the
    // largest element value.
    meanSelf = std::min(meanSelf, maxSelf);
    meanFull = std::min(meanFull, maxFull);
    return SHADE_DONE;
}

void CShadingEngine::UpdateOffsets() {
    if (m_bOffsetsValid && m_offsetX == m_X && m_offsetY == m_Y)
        return;
    const double sx = m_dX / m_k;
    const double sy = m_dY / m_k;
    for (int i = 0; i < m_k; ++i)
        for (int j = 0; j < m_k; ++j)
            m_offsets[static_cast<std::size_t>(i * m_k + j)] =
                (-(m_dX - sx) / 2 + j * sx) * m_X + ((m_dY - sy) / 2 - i * sy) * m_Y;
    m_offsetX = m_X;
    m_offsetY = m_Y;
    m_bOffsetsValid = true;
}

// ----- self shading ------------------------------------------------------------------------

bool CShadingEngine::ApplyCaster(int e, int f, std::uint32_t* mask, int& lo, int& hi,
                                 bool& full) const {
    const auto& local = m_pSystem->GetLocalCenters();
    const CVec& ce = local[static_cast<std::size_t>(e)];
    const CVec& cf = local[static_cast<std::size_t>(f)];
    const double dz = cf.z - ce.z;
    if (!(dz >= 0.001))
        return false;
    const double dx = (cf.x - ce.x) - dz * m_sxz;
    const double dy = (cf.y - ce.y) - dz * m_syz;
    // The offset in cells, rounded half away from zero; decided before the conversion,
    // so that an infinite or undefined shift (a grazing sun) overlaps nothing.
    double qx = dx * 32 / m_dX;
    qx = dx >= 0 ? qx + 0.5 : qx - 0.5;
    double qy = dy * 32 / m_dY;
    qy = dy >= 0 ? qy + 0.5 : qy - 0.5;
    if (!(std::fabs(qx) < 32.0) || !(std::fabs(qy) < 32.0))
        return false;
    const int ox = static_cast<int>(qx);
    const int oy = static_cast<int>(qy);
    if (ox == 0) {
        if (oy == 0) {
            full = true;
            return true;
        }
        // A shadow shifted only along Y darkens whole rows: the dark band grows.
        if (oy < 0)
            hi = std::min(hi, -oy);
        else
            lo = std::max(lo, 32 - oy);
        if (hi <= lo)
            full = true;
        return true;
    }
    const std::uint32_t cols = ox > 0 ? (~0u << ox) : (~0u >> -ox);
    int r0 = oy > 0 ? 0 : -oy;
    int r1 = oy > 0 ? 31 - oy : 31;
    r0 = std::max(r0, lo);
    r1 = std::min(r1, hi - 1);
    for (int r = r0; r <= r1; ++r)
        if (mask[r] != 0)
            mask[r] &= ~cols;
    return true;
}

void CShadingEngine::SelfShading(int e) {
    const std::size_t ue = static_cast<std::size_t>(e);
    std::uint32_t mask[32];
    for (std::uint32_t& row : mask)
        row = ~0u;
    int lo = 0;
    int hi = 32;
    bool full = false;
    bool touched = false;
    const auto visit = [&](int f) {
        if (!full && f != e && m_caster[static_cast<std::size_t>(f)])
            touched |= ApplyCaster(e, f, mask, lo, hi, full);
    };
    if (m_bNoCasters) {
        // nothing reaches the element
    } else if (m_bShadowGrid) {
        const double u = m_u[ue];
        const double v = m_v[ue];
        m_shadowGrid.ForEachIn(u - m_wu, u + m_wu, v - m_wv, v + m_wv, visit);
    } else {
        for (int f = 0; f < m_nElements && !full; ++f)
            visit(f);
    }
    m_fully[ue] = full ? 1 : 0;
    if (full) {
        m_self[ue] = 1.0;
        m_lit[ue] = 0;
        return;
    }
    const int m = m_m;
    const int mm = m * m;
    const CVec& C = m_pSystem->GetElementCenters()[ue];
    double* share = &m_shares[ue * static_cast<std::size_t>(m_kk)];
    CVec* point = &m_points[ue * static_cast<std::size_t>(m_kk)];
    for (int s = 0; s < m_kk; ++s)
        point[s] = C + m_offsets[static_cast<std::size_t>(s)];
    if (!touched) {
        // No shadow reached the element: every cell lit.
        m_self[ue] = 0 / 1024.0;
        for (int s = 0; s < m_kk; ++s)
            share[s] = static_cast<double>(mm - 0) / static_cast<double>(mm);
        m_lit[ue] = m_kk;
        return;
    }
    // Rows outside the band are dark whatever their words hold.
    for (int r = 0; r < 32; ++r)
        if (r < lo || r >= hi)
            mask[r] = 0;
    int dark = 0;
    for (int r = 0; r < 32; ++r)
        dark += 32 - Bits32(mask[r]);
    m_self[ue] = dark / 1024.0;

    // Lit shares of the samples.
    const std::uint32_t low = m == 32 ? ~0u : ((1u << m) - 1u);
    int lit = 0;
    for (int i = 0; i < m_k; ++i) {
        for (int j = 0; j < m_k; ++j) {
            int d = 0;
            for (int r = i * m; r < i * m + m; ++r)
                d += m - Bits32((mask[r] >> (j * m)) & low);
            const int s = i * m_k + j;
            share[s] = static_cast<double>(mm - d) / static_cast<double>(mm);
            if (share[s] != 0.0)
                ++lit;
        }
    }
    m_lit[ue] = lit;
}

// ----- full shading ------------------------------------------------------------------------

void CShadingEngine::FullShading() {
    const int N = m_nElements;
    bool any = false;
    for (int e = 0; e < N && !any; ++e)
        any = m_lit[static_cast<std::size_t>(e)] > 0;
    if (!any || m_obstacles.empty())
        return;
    const auto& centers = m_pSystem->GetElementCenters();

    // The sphere around all element centres, and the centres seen along the sun.
    CVec lo = centers[0];
    CVec hi = centers[0];
    for (const CVec& c : centers) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    const CVec Cs = lo + 0.5 * (hi - lo);
    double rho = 0.0;
    for (const CVec& c : centers)
        rho = std::max(rho, (c - Cs).Length());
    CVec e1 = Cross(CVec(0.0, 0.0, 1.0), m_S);
    const double l1 = e1.Length();
    e1 = l1 > 1e-6 ? e1 / l1 : CVec(1.0, 0.0, 0.0);
    const CVec e2 = Cross(m_S, e1);
    bool grid = false;
    if (N >= kGridMinElements) {
        for (int e = 0; e < N; ++e) {
            m_pa[static_cast<std::size_t>(e)] = Dot(centers[static_cast<std::size_t>(e)], e1);
            m_pb[static_cast<std::size_t>(e)] = Dot(centers[static_cast<std::size_t>(e)], e2);
        }
        const double cell = std::max(2.0 * m_re, m_tol);
        grid = m_sunGrid.Build(m_pa.data(), m_pb.data(), N, cell, cell);
    }
    const double delta = m_slack;

    for (Obstacle& ob : m_obstacles) {
        const CGOb* obj = m_pScene->GetObjectAt(ob.index);
        if (!obj)
            continue;
        const CVec& B = obj->GetBoundCenter();
        const double R = obj->GetBoundRadius();
        // The whole system first: an object whose sphere misses every element's test.
        const double lim = R + m_re + rho + delta;
        const CVec d = B - Cs;
        if (d.RemoveAlong(m_S).Length() > lim || Dot(d, m_S) < -lim || Dot(d, m_Z) < -lim)
            continue;
        const double rr = R + m_re;
        ob.sunwardCount = -1;
        const auto visit = [&](int e) {
            const std::size_t ue = static_cast<std::size_t>(e);
            if (m_lit[ue] <= 0)
                return;
            ++m_stats.objectTests;
            const CVec dd = B - centers[ue];
            if (LengthExceeds(PerpLength2(dd, m_S), rr))
                return;
            if (Dot(dd, m_S) < -rr)
                return;
            if (Dot(dd, m_Z) < -rr)
                return;
            if (ob.sunwardCount < 0)
                PrepareObstacleFaces(ob);
            ShadeElement(ob, e);
        };
        if (grid) {
            const double h = rr + delta;
            const double a = Dot(B, e1);
            const double b = Dot(B, e2);
            m_sunGrid.ForEachIn(a - h, a + h, b - h, b + h, visit);
        } else {
            for (int e = 0; e < N; ++e)
                visit(e);
        }
    }
}

void CShadingEngine::PrepareObstacleFaces(Obstacle& ob) {
    const CGOb* obj = m_pScene->GetObjectAt(ob.index);
    const bool rebuild = ob.dynamic ? ob.framesStamp != m_nCall : ob.framesStamp == 0;
    if (rebuild) {
        const auto& faces = obj->GetFaces();
        const auto& verts = obj->GetVertices();
        for (int k = 0; k < ob.faceCount; ++k) {
            FaceEntry& entry = m_faces[static_cast<std::size_t>(ob.faceStart + k)];
            const CGObFace& face = faces[static_cast<std::size_t>(entry.face)];
            entry.n = face.GetNormal();
            entry.center = face.GetCenter();
            entry.radius = face.GetRadius();
            // The base face frame, whatever frame the type offers for the face.
            entry.frame = obj->CGOb::GetFaceCS(entry.face);
            double* px = &m_polyX[static_cast<std::size_t>(entry.polyStart)];
            double* py = &m_polyY[static_cast<std::size_t>(entry.polyStart)];
            for (int c = 0; c < entry.polyCount; ++c)
                entry.frame.GetLocalXY(VertexOr0(verts, face.GetVertex(c)), px[c], py[c]);
            px[entry.polyCount] = px[0];
            py[entry.polyCount] = py[0];
            entry.polyRadius = 0.0;
            double* edge = &m_polyEdge[static_cast<std::size_t>(entry.polyStart)];
            for (int c = 0; c < entry.polyCount; ++c) {
                entry.polyRadius =
                    std::max(entry.polyRadius, std::sqrt(px[c] * px[c] + py[c] * py[c]));
                const double ex = px[c + 1] - px[c];
                const double ey = py[c + 1] - py[c];
                edge[c] = std::sqrt(ex * ex + ey * ey) * (1.0 + kCullSlack);
            }
        }
        ob.framesStamp = m_nCall;
    }
    // The faces turned toward the sun.
    ob.sunwardStart = ob.faceStart;
    int count = 0;
    for (int k = 0; k < ob.faceCount; ++k) {
        const int idx = ob.faceStart + k;
        const double nS = Dot(m_faces[static_cast<std::size_t>(idx)].n, m_S);
        if (nS >= 0.001) {
            m_sunward[static_cast<std::size_t>(ob.sunwardStart + count)] = idx;
            m_sunwardNS[static_cast<std::size_t>(ob.sunwardStart + count)] = nS;
            ++count;
        }
    }
    ob.sunwardCount = count;
}

bool CShadingEngine::EdgeSeparates(const FaceEntry& fe, const double* px, const double* py,
                                   const CVec& Ce, double dFn, double nS) const {
    // The sun ray through the element's centre meets the face plane at q_c; the rays of
    // its samples meet it within rho of q_c (|Q - Q_c| <= r_e (1 + 1 / n.S)). The cross
    // product of an edge is linear in q with gradient |edge|: when it stays negative over
    // that disc, with slack for every rounding, no sample can be inside the polygon.
    const double inv = 1.0 / nS;
    const double tc = dFn * inv;
    const CVec d = (Ce + tc * m_S) - fe.frame.Origin();
    const double qcx = Dot(d, fe.frame.AxisX());
    const double qcy = Dot(d, fe.frame.AxisY());
    const double rho = m_re * (1.0 + inv) * (1.0 + kCullSlack) + m_slack * (1.0 + inv);
    const double M = std::sqrt(qcx * qcx + qcy * qcy) + fe.polyRadius + rho;
    const double crossSlack = kCullSlack * M * M;
    const double* edge = &m_polyEdge[static_cast<std::size_t>(fe.polyStart)];
    for (int c = 0; c < fe.polyCount; ++c) {
        const double cc = (px[c] - qcx) * (py[c + 1] - qcy) - (py[c] - qcy) * (px[c + 1] - qcx);
        if (cc + rho * edge[c] + crossSlack < 0.0)
            return true;
    }
    return false;
}

void CShadingEngine::ShadeElement(const Obstacle& ob, int e) {
    const std::size_t ue = static_cast<std::size_t>(e);
    const CVec& Ce = m_pSystem->GetElementCenters()[ue];
    double* share = &m_shares[ue * static_cast<std::size_t>(m_kk)];
    const CVec* point = &m_points[ue * static_cast<std::size_t>(m_kk)];
    int& lit = m_lit[ue];
    for (int k = 0; k < ob.sunwardCount; ++k) {
        const FaceEntry& fe = m_faces[static_cast<std::size_t>(
            m_sunward[static_cast<std::size_t>(ob.sunwardStart + k)])];
        const double nS = m_sunwardNS[static_cast<std::size_t>(ob.sunwardStart + k)];
        const CVec& F = fe.center;
        const double rF = fe.radius;
        const CUVec& n = fe.n;
        ++m_stats.faceTests;
        const CVec dF = F - Ce;
        const double rs = rF + m_re;
        if (LengthExceeds(PerpLength2(dF, m_S), rs))
            continue;
        if (Dot(dF, m_S) < -rs)
            continue;
        const double dFn = Dot(dF, n);
        if (dFn < -rs)
            continue;
        // No sample lies behind the face plane: (F - P) . n <= dF . n + r_e, and the
        // slack covers the rounding of both sides.
        if (dFn + m_re + m_slack <= m_tol)
            continue;
        const CVec O = fe.frame.Origin();
        const CVec FX = fe.frame.AxisX();
        const CVec FY = fe.frame.AxisY();
        const double* px = &m_polyX[static_cast<std::size_t>(fe.polyStart)];
        const double* py = &m_polyY[static_cast<std::size_t>(fe.polyStart)];
        if (EdgeSeparates(fe, px, py, Ce, dFn, nS))
            continue;
        for (int si = 0; si < m_kk; ++si) {
            if (share[si] == 0.0)
                continue;
            ++m_stats.raysTested;
            const CVec& P = point[si];
            const CVec v = F - P;
            const double vn = Dot(v, n);
            if (vn <= m_tol)
                continue;
            if (LengthExceeds(PerpLength2(v, m_S), rF))
                continue;
            const double t = vn / nS;
            // Q = P + t S in the face frame, as CCS::GetLocalXY computes it.
            const double dqx = (P.x + t * m_S.x) - O.x;
            const double dqy = (P.y + t * m_S.y) - O.y;
            const double dqz = (P.z + t * m_S.z) - O.z;
            const double qx = dqx * FX.x + dqy * FX.y + dqz * FX.z;
            const double qy = dqx * FY.x + dqy * FY.y + dqz * FY.z;
            bool inside = true;
            for (int c = 0; c < fe.polyCount && inside; ++c)
                inside = (px[c] - qx) * (py[c + 1] - qy) - (py[c] - qy) * (px[c + 1] - qx) >= 0;
            if (inside) {
                share[si] = 0.0;
                if (--lit == 0)
                    return;
            }
        }
    }
}

} // namespace korvel
