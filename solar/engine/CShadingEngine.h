#pragma once

// The collector shading computation of the Solar Day and Solar Year windows
// (ComputeShading of their base CWndFunc_SolRad): for the current sun of a collector
// system, the self shading of every element by the higher elements of the system (on a
// grid of 32 x 32 cells) and its full shading, which adds the shadows of every other
// object of the scene (on up to 1024 sample points); the results are the mean over the
// elements and the largest element value of both fractions.
//
// The numbers are exactly those of the plain algorithm (element by element, object by
// object, face by face); the engine only avoids work that cannot change them:
// - face frames and polygons are built once per run for objects that stay put, and once
//   per sun for objects that follow the sun (and their descendants);
// - objects whose bounding sphere misses the sun-ray cylinder around the whole system
//   are dropped before any element is looked at;
// - per object only the elements whose centre lies near its sphere along the sun are
//   tested (a grid across the sun direction), and per element only the higher elements
//   whose shadow can reach it (a grid of the shadow positions);
// - every exact test is the plain one with the same operations in the same order, and
//   the sums run in element and sample order.
// Lit shares, darkening and the shadow masks do not depend on the order in which the
// casters are visited, so the tables are bit-identical to the plain computation.
//
// Deviations from the plain algorithm, for sound results:
// - The cell offset of a shadow is decided on the floating-point value before it is
//   converted to an integer: a sun grazing the collector plane (local z in [-1e-6, 0])
//   gives infinite or undefined offsets, which overlap nothing.
// - A system of zero area (elements of zero width or depth) gives SHADE_DONE with zeros.
// - The means are at most the largest element values: N weights 1 / N, each rounded, can
//   add up to a hair above 1 when every element is dark.
// - A sample within 1e-9 of the scene's size (largest |bounding centre| + radius, at
//   least 1) of a face plane is not behind that face: collectors lying in a roof plane
//   are not shaded by the roof itself through rounding noise.
//
// No memory is allocated during a call inside a run (BeginRun reserves everything).

#include <cstdint>
#include <vector>

#include "foundation/CCS.h"
#include "solar/engine/CBucketGrid.h"

namespace korvel {

class CCollectorSystem;
class CGSc;

// The four fractions of one shading computation and its result code (SHADE_*).
struct CShadingResult {
    double meanSelf = 0.0;
    double meanFull = 0.0;
    double maxSelf = 0.0;
    double maxFull = 0.0;
    int code = 0;
};

// Work counters (they depend on the algorithm, not on the results).
struct CShadingStats {
    long long calls = 0;       // ComputeShading calls
    long long objectTests = 0; // element-object sphere tests
    long long faceTests = 0;   // element-face tests
    long long raysTested = 0;  // sample-face ray tests
};

class CShadingEngine {
public:
    // Samples of an element within the scene's size below which a face plane does not
    // count as in front of it.
    static constexpr double kPlaneTolerance = 1e-9;

    CShadingEngine() = default;

    // Prepares a run of shading computations on the system's scene: until EndRun the
    // system must not be rebuilt and the scene must not be edited; only its sun may move
    // (through CCollectorSystem::SetSunDirection).
    void BeginRun(const CCollectorSystem& system);
    void EndRun();
    bool InRun() const { return m_pSystem != nullptr; }

    // The shading for the system's current sun. Outside a run (or for another system)
    // it prepares itself for this one call.
    int ComputeShading(const CCollectorSystem& system, double& meanSelf, double& meanFull,
                       double& maxSelf, double& maxFull);
    CShadingResult Compute(const CCollectorSystem& system);

    const CShadingStats& GetStats() const { return m_stats; }
    void ResetStats() { m_stats = {}; }

private:
    struct FaceEntry {
        int face = -1;
        CUVec n;
        CVec center;
        double radius = 0.0;
        CCS frame;
        int polyStart = 0;
        int polyCount = 0;       // vertices, the closing copy not counted
        double polyRadius = 0.0; // largest distance of a polygon vertex from the frame origin
    };
    struct Obstacle {
        int index = -1;
        bool dynamic = false;
        int faceStart = 0;
        int faceCount = 0;
        std::uint64_t framesStamp = 0; // call of the last frame build (static: any)
        int sunwardStart = 0;
        int sunwardCount = -1; // -1: not yet listed in this call
    };

    bool Prepare(const CCollectorSystem& system);
    void Release();
    int Run(double& meanSelf, double& meanFull, double& maxSelf, double& maxFull);
    void UpdateOffsets();
    void SelfShading(int e);
    // Darkens what caster f's shadow covers of element e; true when it reached e.
    bool ApplyCaster(int e, int f, std::uint32_t* mask, int& lo, int& hi, bool& full) const;
    void FullShading();
    void PrepareObstacleFaces(Obstacle& ob);
    void ShadeElement(const Obstacle& ob, int e);
    // True when one edge of the face's polygon has every sample ray of the element on its
    // outer side (no sample can be darkened by the face).
    bool EdgeSeparates(const FaceEntry& fe, const double* px, const double* py, const CVec& Ce,
                       double dFn, double nS) const;

    // Run state.
    const CCollectorSystem* m_pSystem = nullptr;
    const CGSc* m_pScene = nullptr;
    unsigned m_nBuildStamp = 0;
    int m_nElements = 0;
    int m_k = 1;
    int m_m = 32;
    int m_kk = 1;
    double m_w = 0.0;
    double m_re = 0.0;
    double m_dX = 0.0;
    double m_dY = 0.0;
    std::vector<char> m_caster;        // per element
    std::vector<Obstacle> m_obstacles; // in scene order
    std::vector<FaceEntry> m_faces;
    std::vector<double> m_polyX;
    std::vector<double> m_polyY;
    std::vector<double> m_polyEdge; // length of edge c, with slack
    std::vector<int> m_sunward;     // entries into m_faces
    std::vector<double> m_sunwardNS;

    // Per call.
    std::uint64_t m_nCall = 0;
    CUVec m_S;
    CUVec m_X;
    CUVec m_Y;
    CUVec m_Z;
    CVec m_offsetX; // the axes the offsets were made for
    CVec m_offsetY;
    bool m_bOffsetsValid = false;
    double m_sxz = 0.0;
    double m_syz = 0.0;
    double m_tol = 0.0;             // plane tolerance of the behind test
    double m_slack = 0.0;           // slack of the conservative culling tests
    std::vector<CVec> m_offsets;    // k * k
    std::vector<CVec> m_points;     // N * k * k
    std::vector<double> m_shares;   // N * k * k
    std::vector<double> m_self;     // per element
    std::vector<char> m_fully;      // per element
    std::vector<int> m_lit;         // per element: shares != 0
    std::vector<double> m_u, m_v;   // shadow positions of the elements
    std::vector<double> m_pa, m_pb; // element centres across the sun
    CBucketGrid m_shadowGrid;
    CBucketGrid m_sunGrid;
    bool m_bShadowGrid = false;
    bool m_bNoCasters = false;
    double m_wu = 0.0;
    double m_wv = 0.0;

    CShadingStats m_stats;
};

} // namespace korvel
