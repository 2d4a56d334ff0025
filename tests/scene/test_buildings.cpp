// Buildings with shed, gable and hipped roofs: counts, meshes, eaves clipped at the
// ground, wall and roof frames, reference frames, zones and the validity veto.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scene/CGOb_Bld_41.h"
#include "scene/CGOb_Bld_42.h"
#include "scene/CGOb_Bld_43.h"
#include "scene/CGOb_Bld_44.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"
#include "scene/ObjectTypeRegistry.h"
#include "tests/scene/MeshHarness.h"

namespace korvel {
namespace {

// Absolute tolerance, suited to the small coordinates written out by hand in these tests. The
// random buildings scale 1e-9 by the bound radius instead, because rounding error grows with size.
constexpr double kTol = 1e-9;

// Registry indexes of the four building types.
constexpr int kBld41 = 19;
constexpr int kBld42 = 20;
constexpr int kBld43 = 21;
constexpr int kBld44 = 22;

// Builds through the value constructor, passing p in the order of the d-parameters. The indexing
// is unchecked, so p needs seven entries, or six for Bld_44. An unknown type gives a null pointer,
// which the callers dereference without a test.
std::unique_ptr<CGOb> Make(int type, const std::vector<double>& p) {
    switch (type) {
    case kBld41:
        return std::make_unique<CGOb_Bld_41>(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    case kBld42:
        return std::make_unique<CGOb_Bld_42>(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    case kBld43:
        return std::make_unique<CGOb_Bld_43>(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    case kBld44:
        return std::make_unique<CGOb_Bld_44>(p[0], p[1], p[2], p[3], p[4], p[5]);
    default:
        return nullptr;
    }
}

// Goes through the static Create functions, so the object has the default parameters. Here too an
// unlisted type yields null.
std::unique_ptr<CGOb> MakeDefault(int type) {
    switch (type) {
    case kBld41:
        return CGOb_Bld_41::Create();
    case kBld42:
        return CGOb_Bld_42::Create();
    case kBld43:
        return CGOb_Bld_43::Create();
    case kBld44:
        return CGOb_Bld_44::Create();
    default:
        return nullptr;
    }
}

// Relies on the four registry indexes being consecutive and ordered by number of roof planes: 19
// gives 1, 20 gives 2, 21 gives 3 and 22 gives 4. Renumbering a type breaks the face arithmetic
// built on this.
int RoofPlanes(int type) {
    return type - kBld41 + 1;
}

// Uses EXPECT for each component, so one failure does not hide the other two and the test goes on.
void ExpectNear(const CVec& a, const CVec& b, double tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Compares the axes one by one as well as the origin, so two frames with the same origin but a
// swapped or flipped axis still differ.
void ExpectSameFrame(const CCS& a, const CCS& b, double tol = kTol) {
    ExpectNear(a.AxisX(), b.AxisX(), tol);
    ExpectNear(a.AxisY(), b.AxisY(), tol);
    ExpectNear(a.AxisZ(), b.AxisZ(), tol);
    ExpectNear(a.Origin(), b.Origin(), tol);
}

const CVec& Vtx(const CGOb& obj, int i) {
    return obj.GetVertices()[static_cast<std::size_t>(i)];
}

// Tells the harness which two faces are the sides of one roof plane. Faces 0 to 4 are walls and
// floor, then come p upper sides and p undersides in the same order, so Bld_42 with p = 2 yields
// the pairs 5 and 7, 6 and 8.
test::MeshCheckOptions BuildingMeshOptions(int type) {
    test::MeshCheckOptions opt;
    const int p = RoofPlanes(type);
    for (int r = 0; r < p; ++r)
        opt.frontBackPairs.push_back({5 + r, 5 + p + r});
    return opt;
}

// ----- closed solid after merging coincident vertices ----------------------------------
// The roof corners are vertices of their own, so a building is closed only once the
// vertices that share a place are merged: with no overhang, walls, floor and the upper
// sides of the roof enclose the house (the undersides pair with the upper sides).
struct Welded {
    std::vector<CVec> points;
    // Corner lists that index into points. Undersides are left out, and neighbouring corners that
    // merged appear once.
    std::vector<std::vector<int>> faces;
};

// Gives each vertex the number of the first kept point closer than 1e-9, or adds it as a new
// point, then rewrites the outer faces with those numbers. The undersides must stay out, since
// they would run along the same edges again and the shell would no longer count as closed.
Welded WeldOuterShell(const CGOb& obj, int roofPlanes) {
    Welded w;
    std::vector<int> id(obj.GetVertices().size(), -1);
    for (std::size_t i = 0; i < id.size(); ++i) {
        const CVec& v = obj.GetVertices()[i];
        for (std::size_t k = 0; k < w.points.size() && id[i] < 0; ++k)
            if ((w.points[k] - v).Length() < 1e-9)
                id[i] = static_cast<int>(k);
        if (id[i] < 0) {
            id[i] = static_cast<int>(w.points.size());
            w.points.push_back(v);
        }
    }
    for (int k = 0; k < 5 + roofPlanes; ++k) {
        std::vector<int> f;
        for (int v : obj.GetFaces()[static_cast<std::size_t>(k)].GetVertices()) {
            const int m = id[static_cast<std::size_t>(v)];
            // Corners that fell together would leave an edge from a point to itself. This happens
            // on a pyramid, where both ends of the ridge meet and a four-cornered side plane
            // shrinks to a triangle.
            if (f.empty() || f.back() != m)
                f.push_back(m);
        }
        // The list is cyclic, so the last corner can also coincide with the first. The size test
        // keeps one point even if the whole face collapsed.
        while (f.size() > 1 && f.front() == f.back())
            f.pop_back();
        w.faces.push_back(f);
    }
    return w;
}

// Counts edges with their direction. On a closed shell with consistent orientation, each edge is
// walked once by one face and once in reverse by its neighbour. A hole leaves an edge without its
// reverse, and a flipped face makes a direction occur twice. An empty result therefore means
// closed.
std::vector<std::string> ShellProblems(const Welded& w) {
    std::vector<std::string> out;
    std::map<std::pair<int, int>, int> directed;
    for (const auto& f : w.faces)
        for (std::size_t a = 0; a < f.size(); ++a)
            ++directed[{f[a], f[(a + 1) % f.size()]}];
    for (const auto& [e, n] : directed) {
        const auto rev = directed.find({e.second, e.first});
        // The end test has to precede the read of the reverse count. If one direction occurs
        // twice, both directions are reported, the second because its reverse count is not 1.
        if (n != 1 || rev == directed.end() || rev->second != 1)
            out.push_back("edge " + std::to_string(e.first) + "->" + std::to_string(e.second));
    }
    return out;
}

// Splits each face into a triangle fan and sums the signed tetrahedra between the triangles and
// the origin. For the default shed cube the floor adds 0, the roof 100 * 10 / 3 and each wall 100
// * 5 / 3, together 1000. The sum is the enclosed volume only if the shell is closed and its faces
// point outward. Faces with fewer than three corners add nothing.
double ShellVolume(const Welded& w) {
    double vol = 0.0;
    for (const auto& f : w.faces)
        for (std::size_t k = 1; k + 1 < f.size(); ++k)
            vol += Dot(w.points[static_cast<std::size_t>(f[0])],
                       Cross(w.points[static_cast<std::size_t>(f[k])],
                             w.points[static_cast<std::size_t>(f[k + 1])]));
    return vol / 6.0;
}

// ----- registry and counts --------------------------------------------------------------

TEST(Buildings, RegistryRowsMatchTheTypes) {
    const ObjectTypeRegistry reg;
    for (int t : {kBld41, kBld42, kBld43, kBld44})
        test::ExpectRegistryRowMatches(reg, t);
}

TEST(Buildings, CountsAtDefaults) {
    struct Row {
        int type;
        int params, vertices, edges, faces, refCS;
    };
    // Faces are four walls, the floor and two sides for each roof plane, so Bld_43 has 5 + 2 * 3 =
    // 11. Reference frames are one for each roof plane and one for each wall, here 3 + 4 = 7.
    const Row rows[] = {{kBld41, 7, 12, 12, 7, 5},
                        {kBld42, 7, 16, 15, 9, 6},
                        {kBld43, 7, 15, 16, 11, 7},
                        {kBld44, 6, 14, 17, 13, 8}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        const auto obj = MakeDefault(r.type);
        EXPECT_EQ(obj->GetParamCount(), r.params);
        EXPECT_EQ(obj->GetCountN(), 0);
        EXPECT_EQ(obj->GetCountI(), 0);
        EXPECT_EQ(obj->GetCountD(), r.params);
        EXPECT_EQ(obj->GetVertexCount(), r.vertices);
        EXPECT_EQ(obj->GetEdgeCount(), r.edges);
        EXPECT_EQ(obj->GetFaceCount(), r.faces);
        EXPECT_EQ(obj->GetRefCSCount(), r.refCS);
        EXPECT_EQ(obj->GetZoneCount(), 4);
        EXPECT_EQ(obj->GetTextureZone(1), 1);
        EXPECT_EQ(obj->GetFlags(), 0u) << "plain colour scheme";
        EXPECT_EQ(obj->GetStoredCountD(), r.params);
    }
}

TEST(Buildings, ParameterRecords) {
    // Every parameter spans 0 .. 1000 in 10000 steps, except xt of Bld_42.
    for (int t : {kBld41, kBld42, kBld43, kBld44}) {
        const auto obj = MakeDefault(t);
        for (int k = 0; k < obj->GetCountD(); ++k) {
            SCOPED_TRACE(std::to_string(t) + " d" + std::to_string(k));
            const CParD* rec = obj->ParD(k);
            ASSERT_NE(rec, nullptr);
            // The ridge offset may be negative, so its range is twice as wide. Twice the steps
            // keep the step size equal to that of the other parameters: 2000 / 20000 = 1000 /
            // 10000 = 0.1.
            const bool ridge = t == kBld42 && k == 3;
            EXPECT_EQ(rec->min, ridge ? -1000.0 : 0.0);
            EXPECT_EQ(rec->max, 1000.0);
            EXPECT_EQ(rec->steps, ridge ? 20000 : 10000);
        }
    }
}

// ----- meshes ---------------------------------------------------------------------------

TEST(Buildings, MeshHarnessAtDefaultsAndWithEaves) {
    const std::vector<std::pair<int, std::vector<double>>> cases = {
        {kBld41, {10, 10, 10, 10, 0, 0, 0}},   {kBld41, {10, 10, 10, 15, 2, 30, 20}},
        {kBld41, {8, 6, 12, 3, 1, 400, 2}},    {kBld41, {10, 10, 10, 10, 5, 1000, 1000}},
        {kBld42, {10, 10, 10, 0, 5, 0, 0}},    {kBld42, {10, 10, 10, 0, 5, 20, 1}},
        {kBld42, {12, 7, 4, -4.5, 3, 2, 1.5}}, {kBld42, {10, 10, 10, 0, 0, 3, 0}},
        {kBld43, {10, 10, 10, 5, 5, 0, 0}},    {kBld43, {10, 10, 10, 5, 5, 2, 1}},
        {kBld43, {10, 10, 10, 10, 5, 40, 0}},  {kBld44, {10, 10, 10, 5, 5, 0}},
        {kBld44, {10, 8, 6, 3, 3, 25}},        {kBld44, {10, 10, 10, 2, 0, 4}},
    };
    for (const auto& [type, params] : cases) {
        SCOPED_TRACE(std::to_string(type));
        const auto obj = Make(type, params);
        ASSERT_FALSE(obj->IsInvalid());
        // A constructor that rejects its values falls back to the defaults, and the mesh check
        // would then pass on the wrong shape. The comparison is exact, so the values must also be
        // stored without rounding.
        for (int k = 0; k < obj->GetCountD(); ++k)
            ASSERT_EQ(obj->GetParamD(k), params[static_cast<std::size_t>(k)]) << "not reset";
        test::ExpectValidMesh(*obj, BuildingMeshOptions(type));
    }
}

TEST(Buildings, FacesOrientedOutward) {
    // Walls outward, floor down, upper sides up, undersides down.
    for (int t : {kBld41, kBld42, kBld43, kBld44}) {
        SCOPED_TRACE(t);
        const auto obj = MakeDefault(t);
        const auto& f = obj->GetFaces();
        ExpectNear(f[0].GetNormal(), {0, -1, 0});
        ExpectNear(f[1].GetNormal(), {-1, 0, 0});
        ExpectNear(f[2].GetNormal(), {1, 0, 0});
        ExpectNear(f[3].GetNormal(), {0, 1, 0});
        ExpectNear(f[4].GetNormal(), {0, 0, -1});
        const int p = RoofPlanes(t);
        // Only the sign of z is checked, since the slope differs by type: the default shed roof is
        // level while the other defaults are inclined.
        for (int r = 0; r < p; ++r) {
            EXPECT_GT(f[static_cast<std::size_t>(5 + r)].GetNormal().z, 0.0) << r;
            EXPECT_LT(f[static_cast<std::size_t>(5 + p + r)].GetNormal().z, 0.0) << r;
        }
    }
}

// In the hip formulas a is half of dX and b half of dY. For the Bld_43 case 6, 9, 2, 1.5, 4 the
// box holds 6 * 9 * 2 = 108 and the roof 3 * 4 * (9 - 0.5) = 102, so 210 is expected. The
// overhangs are zero throughout, because an eave beyond the wall would leave open edges.
TEST(Buildings, ClosedSolidWithAnalyticVolume) {
    struct Case {
        int type;
        std::vector<double> p;
        double volume;
    };
    // Box plus roof: shed dX dY (hf+hb)/2; gable dX dY hr / 2 wherever the ridge is; a
    // hip of depth ft takes a third of its prism away: a hr (2b - ft/3) for one hip,
    // a hr (2b - 2 ft / 3) for two.
    const std::vector<Case> cases = {
        {kBld41, {10, 10, 10, 10, 0, 0, 0}, 1000.0},
        {kBld41, {8, 6, 3, 12, 0, 0, 0}, 8 * 6 * 7.5},
        {kBld42, {10, 10, 10, 0, 5, 0, 0}, 1000.0 + 250.0},
        {kBld42, {12, 7, 4, -4.5, 3, 0, 0}, 12 * 7 * 4 + 12 * 7 * 3 / 2.0},
        {kBld42, {10, 10, 10, 0, 0, 0, 0}, 1000.0},
        {kBld43, {10, 10, 10, 5, 5, 0, 0}, 1000.0 + 5 * 5 * (10 - 5 / 3.0)},
        {kBld43, {10, 10, 10, 10, 5, 0, 0}, 1000.0 + 5 * 5 * (10 - 10 / 3.0)},
        {kBld43, {6, 9, 2, 1.5, 4, 0, 0}, 6 * 9 * 2 + 3 * 4 * (9 - 0.5)},
        {kBld44, {10, 10, 10, 5, 5, 0}, 1000.0 + 10 * 10 * 5 / 3.0},
        {kBld44, {10, 10, 10, 2, 5, 0}, 1000.0 + 5 * 5 * (10 - 4 / 3.0)},
        {kBld44, {7, 12, 3, 4.5, 2.5, 0}, 7 * 12 * 3 + 3.5 * 2.5 * (12 - 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " expected " + std::to_string(c.volume));
        const auto obj = Make(c.type, c.p);
        ASSERT_FALSE(obj->IsInvalid());
        const Welded w = WeldOuterShell(*obj, RoofPlanes(c.type));
        // Closedness is tested ahead of the volume, since the volume of an open shell would depend
        // on where the origin lies.
        const std::vector<std::string> problems = ShellProblems(w);
        EXPECT_TRUE(problems.empty()) << problems.size() << " unmatched, first "
                                      << (problems.empty() ? "" : problems.front());
        // The tolerance is relative, so a volume of 1000 may be off by 1e-6.
        EXPECT_NEAR(ShellVolume(w), c.volume, 1e-9 * c.volume);
        EXPECT_GT(test::SignedVolume(*obj), 0.0);
    }
}

// ----- random valid buildings -----------------------------------------------------------
// Which wall-top vertices lie in which upper roof face.
struct TopInPlane {
    int vertex;
    int face;
};

// A vertex that belongs to two planes is listed once for each. In Bld_42 these are the gable tops
// 5 and 8, which lie on the ridge. In Bld_44 each of the four corners touches a side plane and a
// hip. The pairs depend on the vertex and face order of the classes and must change with it.
std::vector<TopInPlane> WallTopsInRoof(int type) {
    switch (type) {
    case kBld41:
        return {{4, 5}, {5, 5}, {6, 5}, {7, 5}};
    case kBld42:
        return {{4, 5}, {9, 5}, {5, 5}, {8, 5}, {6, 6}, {7, 6}, {5, 6}, {8, 6}};
    case kBld43:
        return {{4, 6}, {8, 6}, {7, 6}, {5, 7}, {6, 7}, {7, 7}, {4, 5}, {5, 5}};
    case kBld44:
        return {{4, 6}, {7, 6}, {5, 7}, {6, 7}, {4, 5}, {5, 5}, {6, 8}, {7, 8}};
    default:
        return {};
    }
}

// The ranges stay inside the validity rules, so no draw falls back to the defaults: the ridge
// offset stays below half of dX, a single hip is at most dY deep and each of two hips at most half
// of dY.
std::vector<double> RandomParams(int type, std::mt19937& rng) {
    auto u = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    // Eaves long enough to be clipped at the ground in many draws.
    const double dX = u(0.5, 60);
    const double dY = u(0.5, 60);
    switch (type) {
    case kBld41:
        return {dX, dY, u(0.2, 40), u(0.2, 40), u(0, 20), u(0, 200), u(0, 200)};
    case kBld42:
        return {dX, dY, u(0.2, 30), u(-0.49, 0.49) * dX, u(0, 30), u(0, 60), u(0, 20)};
    case kBld43:
        return {dX, dY, u(0.2, 30), u(0.01, 1.0) * dY, u(0, 30), u(0, 60), u(0, 20)};
    default:
        return {dX, dY, u(0.2, 30), u(0.01, 0.5) * dY, u(0, 30), u(0, 60)};
    }
}

TEST(Buildings, RandomValidBuildingsStandOnTheGroundUnderTheirRoofs) {
    // The fixed seed makes a failing draw repeatable with the same standard library. One generator
    // serves the four types in turn, so changing the number of draws for one type changes the
    // buildings of those after it.
    std::mt19937 rng(20240611u);
    for (int t : {kBld41, kBld42, kBld43, kBld44}) {
        for (int draw = 0; draw < 300; ++draw) {
            const std::vector<double> p = RandomParams(t, rng);
            SCOPED_TRACE(std::to_string(t) + " draw " + std::to_string(draw));
            const auto obj = Make(t, p);
            ASSERT_FALSE(obj->IsInvalid());
            // One parameter is enough, because a fallback replaces the whole set and would turn dX
            // into 10.
            ASSERT_EQ(obj->GetParamD(0), p[0]) << "parameters were reset";
            // Large buildings get a tolerance in proportion to their bound radius; the lower limit
            // of 1 keeps it from becoming too strict for small ones.
            const double scale = std::max(1.0, obj->GetBoundRadius());
            for (const CVec& v : obj->GetVertices())
                ASSERT_GE(v.z, -1e-9 * scale);
            for (const TopInPlane& tp : WallTopsInRoof(t)) {
                const CGObFace& f = obj->GetFaces()[static_cast<std::size_t>(tp.face)];
                // Signed distance of the wall top from the roof plane, given a normal of unit
                // length. It catches an eave that was clipped by moving its corners off the slope,
                // since the plane would then tilt away from the walls.
                const double d = Dot(Vtx(*obj, tp.vertex) - f.GetCenter(), f.GetNormal());
                ASSERT_NEAR(d, 0.0, 1e-9 * scale) << "vertex " << tp.vertex << " face " << tp.face;
            }
            // Takes the list of problems instead of the expecting variant, so the first bad draw
            // ends the test with one message and not hundreds.
            const auto problems = test::MeshProblems(*obj, BuildingMeshOptions(t));
            ASSERT_TRUE(problems.empty()) << problems.front();
        }
    }
}

// ----- documented shapes ----------------------------------------------------------------

TEST(Buildings, ShedRoofDefaultsAreACube) {
    const auto obj = CGOb_Bld_41::Create();
    // With equal heights and no overhang, roof corners 8 to 11 coincide with wall tops 4 to 7,
    // though they remain separate vertices.
    for (int i = 8; i < 12; ++i) {
        EXPECT_EQ(Vtx(*obj, i).z, 10.0);
        ExpectNear(Vtx(*obj, i), Vtx(*obj, i - 4));
    }
    ExpectNear(obj->GetRefPoint(), {0, 0, 5});
}

TEST(Buildings, ShedRoofEavesClippedAtTheGroundAndAtTheCeiling) {
    // m = 0.5: the front eave reaches the ground at y = -25.
    auto a = std::make_unique<CGOb_Bld_41>(10, 10, 10, 15, 0, 30, 20);
    // The full overhang of 30 would end at z = 10 - 0.5 * 30 = -5. Only 20 of it fits above the
    // ground, so y = -5 - 20 = -25. The back overhang of 20 is not cut and rises to 15 + 0.5 * 20
    // = 25.
    ExpectNear(Vtx(*a, 8), {-5, -25, 0});
    ExpectNear(Vtx(*a, 9), {5, -25, 0});
    ExpectNear(Vtx(*a, 10), {5, 25, 25});
    ExpectNear(Vtx(*a, 11), {-5, 25, 25});
    // zB = 215 >= D = 150: the back eave is cut at z = 150, y = 5 + 270.
    auto b = std::make_unique<CGOb_Bld_41>(10, 10, 10, 15, 0, 0, 400);
    // Uncut, the eave would end at 15 + 0.5 * 400 = 215. The height of 150 is reached after (150 -
    // 15) / 0.5 = 270. The front eave has no overhang and stays on the wall.
    ExpectNear(Vtx(*b, 10), {5, 275, 150});
    ExpectNear(Vtx(*b, 8), {-5, -5, 10});
    // Falling toward the back: the back eave is clipped at the ground.
    auto c = std::make_unique<CGOb_Bld_41>(10, 10, 15, 10, 1, 0, 30);
    // The slope is now -0.5, so the back wall top at z = 10 allows 20 of the 30 and y becomes 5 +
    // 20 = 25. The side overhang of 1 moves x from 5 to 6.
    ExpectNear(Vtx(*c, 10), {6, 25, 0});
    // A flat roof is not limited.
    auto d = std::make_unique<CGOb_Bld_41>(10, 10, 10, 10, 0, 1000, 1000);
    ExpectNear(Vtx(*d, 8), {-5, -1005, 10});
    ExpectNear(Vtx(*d, 10), {5, 1005, 10});
}

TEST(Buildings, GableEavesShortenedToTheGround) {
    auto a = std::make_unique<CGOb_Bld_42>(10, 10, 10, 0, 5, 20, 1);
    // The roof rises 5 over a half width of 5, a slope of 1, so the overhang of 20 is cut to 10
    // and x ends at -5 - 10 = -15. The gable overhang of 1 runs level along the ridge, so it only
    // moves y and is not cut.
    ExpectNear(Vtx(*a, 10), {-15, -6, 0});
    ExpectNear(Vtx(*a, 12), {15, -6, 0});
    ExpectNear(Vtx(*a, 11), {0, -6, 15});
    ExpectNear(Vtx(*a, 14), {0, 6, 15});
    // Without roof height both planes lie in z = hw and nothing is shortened.
    auto b = std::make_unique<CGOb_Bld_42>(10, 10, 10, 0, 0, 20, 0);
    ExpectNear(Vtx(*b, 10), {-25, -5, 10});
    ExpectNear(Vtx(*b, 13), {25, 5, 10});
    // An off-centre ridge: each side has its own slope.
    auto c = std::make_unique<CGOb_Bld_42>(10, 10, 10, 2, 7, 1, 0);
    // The ridge at x = 2 leaves a run of 7 on the left and 3 on the right. With a rise of 7 the
    // slopes are 1 and 7 / 3, so the same overhang of 1 drops the two eaves by different amounts.
    ExpectNear(Vtx(*c, 10), {-6, -5, 10 - 1.0});
    ExpectNear(Vtx(*c, 12), {6, -5, 10 - 7.0 / 3.0});
}

TEST(Buildings, HippedRoofs) {
    const auto a = CGOb_Bld_43::Create();
    // The hip is 5 deep, so its top lies at y = -5 + 5 = 0. The ridge runs from there to the back
    // gable, where roof vertex 13 and wall top 7 share a place.
    ExpectNear(Vtx(*a, 10), {0, 0, 15});
    ExpectNear(Vtx(*a, 13), {0, 5, 15});
    ExpectNear(Vtx(*a, 7), {0, 5, 15});
    auto b = std::make_unique<CGOb_Bld_43>(10, 10, 10, 5, 5, 2, 1);
    // Hip and sides both rise 5 over 5, so an overhang of 2 lowers these corners to 10 - 2 = 8.
    // The back is a gable with its own overhang of 1, hence y = 6 there.
    ExpectNear(Vtx(*b, 9), {-7, -7, 8});
    ExpectNear(Vtx(*b, 11), {7, -7, 8});
    ExpectNear(Vtx(*b, 12), {7, 6, 8});
    ExpectNear(Vtx(*b, 14), {-7, 6, 8});
    ExpectNear(Vtx(*b, 13), {0, 6, 15});
    auto c = std::make_unique<CGOb_Bld_43>(10, 10, 10, 10, 5, 0, 0);
    ExpectNear(Vtx(*c, 10), {0, 5, 15}); // the front top point over the back wall

    const auto pyramid = CGOb_Bld_44::Create();
    // Two hips of depth 5 meet in the middle of dY = 10. The ridge has no length, yet both of its
    // end vertices remain and the mesh must still pass.
    ExpectNear(Vtx(*pyramid, 9), {0, 0, 15});
    ExpectNear(Vtx(*pyramid, 12), {0, 0, 15});
    test::ExpectValidMesh(*pyramid, BuildingMeshOptions(kBld44));
    auto d = std::make_unique<CGOb_Bld_44>(10, 8, 6, 3, 3, 25);
    // Hips and sides are cut separately. The sides rise 3 over 5 and reach the ground after 6 /
    // 0.6 = 10, giving x = -15. The hips rise 3 over 3 and reach it after 6, giving y = -4 - 6 =
    // -10.
    ExpectNear(Vtx(*d, 8), {-15, -10, 0});
    ExpectNear(Vtx(*d, 10), {15, -10, 0});
    ExpectNear(Vtx(*d, 11), {15, 10, 0});
    ExpectNear(Vtx(*d, 13), {-15, 10, 0});
}

// ----- frames ---------------------------------------------------------------------------

TEST(Buildings, WallFramesSitAboveTheMiddleOfTheBottomEdge) {
    struct Expect {
        CVec origin, x, z;
    };
    // Default footprint 10 x 10; z of the origin at half the wall height.
    const auto walls = [](double h) {
        // In each frame z is the outward normal, y points up and x is y cross z, so x runs to the
        // right for someone facing the wall from outside.
        return std::array<Expect, 4>{{{{0, -5, h}, {1, 0, 0}, {0, -1, 0}},
                                      {{-5, 0, h}, {0, -1, 0}, {-1, 0, 0}},
                                      {{5, 0, h}, {0, 1, 0}, {1, 0, 0}},
                                      {{0, 5, h}, {-1, 0, 0}, {0, 1, 0}}}};
    };
    // Shared pointers are used because an initializer list copies its elements, which unique
    // pointers do not allow. The shed has heights 3 and 12 and still expects 1.5 on each wall, so
    // the front height alone sets the level.
    const std::vector<std::pair<std::shared_ptr<CGOb>, double>> cases = {
        {std::make_shared<CGOb_Bld_41>(10, 10, 3, 12, 0, 0, 0), 1.5},
        {std::shared_ptr<CGOb>(CGOb_Bld_42::Create()), 5.0},
        {std::make_shared<CGOb_Bld_42>(10, 10, 10, 3, 6, 0, 0), 5.0},
        {std::shared_ptr<CGOb>(CGOb_Bld_43::Create()), 5.0},
        {std::make_shared<CGOb_Bld_44>(10, 10, 10, 2, 4, 0), 5.0},
    };
    for (const auto& [obj, h] : cases) {
        SCOPED_TRACE(obj->GetTypeName());
        const auto expect = walls(h);
        for (int k = 0; k < 4; ++k) {
            const CCS f = obj->GetFaceCS(k);
            const Expect& e = expect[static_cast<std::size_t>(k)];
            ExpectNear(f.Origin(), e.origin);
            ExpectNear(f.AxisX(), e.x);
            ExpectNear(f.AxisY(), {0, 0, 1});
            ExpectNear(f.AxisZ(), e.z);
        }
        EXPECT_NEAR(obj->GetRefPoint().z, h, kTol);
        // Floor and roof: the base frame at the face centre.
        for (int k = 4; k < obj->GetFaceCount(); ++k)
            ExpectNear(obj->GetFaceCS(k).Origin(), obj->GetFaces()[k].GetCenter());
        // An index just past either end of the face list falls back to the shifted own frame.
        ExpectSameFrame(obj->GetFaceCS(obj->GetFaceCount()), obj->GetShiftedOwnCS());
        ExpectSameFrame(obj->GetFaceCS(-1), obj->GetShiftedOwnCS());
    }
}

TEST(Buildings, ReferenceFramesRoofFirstThenWalls) {
    for (int t : {kBld41, kBld42, kBld43, kBld44}) {
        SCOPED_TRACE(t);
        const auto obj = MakeDefault(t);
        // A shift of 1 in x and 2 in z is set first, so a fallback frame that ignored the shift
        // would not match.
        obj->SetOwnXYZ(0, 1.0);
        obj->SetOwnXYZ(2, 2.0);
        // Reference frames and faces are numbered differently: for Bld_42 frames 0 and 1 belong to
        // faces 5 and 6, and frames 2 to 5 to the walls 0 to 3.
        const int p = RoofPlanes(t);
        ASSERT_EQ(obj->GetRefCSCount(), p + 4);
        for (int k = 0; k < p; ++k)
            ExpectSameFrame(obj->GetRefCS(k), obj->GetFaceCS(5 + k));
        for (int k = 0; k < 4; ++k)
            ExpectSameFrame(obj->GetRefCS(p + k), obj->GetFaceCS(k));
        // Beyond the count: the own CS moved by the shift (on the ground at the centre).
        const CCS beyond = obj->GetRefCS(p + 4);
        ExpectSameFrame(beyond, obj->GetShiftedOwnCS());
        ExpectNear(beyond.Origin(), {1, 0, 2});
        ExpectSameFrame(obj->GetRefCS(-1), obj->GetShiftedOwnCS());
    }
}

TEST(Buildings, ChildOnARoofFollowsThePlacedBuilding) {
    CGSc scene;
    const int house = scene.AddObject(CGOb_Bld_42::Create());
    const int child = scene.AddObject(CGOb_Bld_41::Create());
    CGOb* h = scene.GetObjectAt(house);
    CGOb* c = scene.GetObjectAt(child);
    c->SetParentIndex(house);
    c->SetRefCSIndex(1); // the right roof plane
    scene.MarkLinksChanged();
    // The house is moved and turned only after the child is attached, so the child's frame has to
    // follow the later placement. Reference frame 1 belongs to face 6, whose normal must become
    // the child's z axis.
    h->SetOriginXYZ(0, 100.0);
    h->SetEulerAngle(0, 0.3);
    ExpectSameFrame(c->GetOwnCS(), h->GetRefCS(1));
    ExpectNear(c->GetOwnCS().AxisZ(), h->GetFaces()[6].GetNormal());
}

TEST(Buildings, CloneKeepsTheShape) {
    const std::vector<std::pair<int, std::vector<double>>> cases = {
        {kBld41, {8, 6, 12, 3, 1, 4, 2}},
        {kBld42, {12, 7, 4, -4.5, 3, 2, 1.5}},
        {kBld43, {10, 10, 10, 5, 5, 2, 1}},
        {kBld44, {10, 8, 6, 3, 3, 25}},
    };
    for (const auto& [type, params] : cases) {
        SCOPED_TRACE(type);
        CGSc scene;
        CGOb* a = scene.GetObjectAt(scene.AddObject(Make(type, params)));
        a->SetOriginXYZ(1, 7.0);
        a->SetEulerAngle(0, 0.5);
        CGOb* b = scene.GetObjectAt(scene.AddObject(a->Clone()));
        // Brings the clone's own frame up to date before the vertices are compared. That
        // comparison is bit for bit, so the clone has to arrive at the same numbers and not merely
        // close ones.
        b->UpdateOwnCS();
        for (int k = 0; k < a->GetCountD(); ++k)
            EXPECT_EQ(b->GetParamD(k), a->GetParamD(k));
        EXPECT_TRUE(test::SameBitsVec(a->GetVertices(), b->GetVertices()));
    }
}

// ----- zones ----------------------------------------------------------------------------

TEST(Buildings, ZoneMap) {
    for (int t : {kBld41, kBld42, kBld43, kBld44}) {
        SCOPED_TRACE(t);
        const auto obj = MakeDefault(t);
        const int p = RoofPlanes(t);
        for (int k = 0; k < obj->GetFaceCount(); ++k) {
            // Walls are zone 2, the floor 3, upper roof sides 0 and undersides 1. For Bld_42 this
            // gives 2 for faces 0 to 3, 3 for face 4, 0 for faces 5 and 6, and 1 for faces 7 and
            // 8.
            const int expected = k < 4 ? 2 : (k == 4 ? 3 : (k < 5 + p ? 0 : 1));
            EXPECT_EQ(obj->GetFaceZone(k), expected) << k;
            EXPECT_EQ(obj->GetFaces()[k].GetZone(), expected) << k;
        }
    }
}

TEST(Buildings, TextureCoordinatesFollowTheBaseRule) {
    const auto obj = CGOb_Bld_43::Create();
    std::vector<double> uv;
    for (int k = 0; k < obj->GetFaceCount(); ++k) {
        obj->GetTexCoords(k, uv);
        ASSERT_EQ(uv.size(), 2 * obj->GetFaces()[k].GetVertices().size());
        const CCS f = obj->GetFaceCS(k);
        // Texture coordinates are local face coordinates divided by the bound radius and moved by
        // 0.5, so the frame origin maps to the middle of the texture. Only the first corner of
        // each face is compared.
        const double s = 1.0 / obj->GetBoundRadius();
        double x = 0.0;
        double y = 0.0;
        f.GetLocalXY(Vtx(*obj, obj->GetFaces()[k].GetVertex(0)), x, y);
        EXPECT_NEAR(uv[0], x * s + 0.5, kTol);
        EXPECT_NEAR(uv[1], y * s + 0.5, kTol);
    }
    // The vector still holds the values of the last face, so this shows that an index past the end
    // empties it.
    obj->GetTexCoords(obj->GetFaceCount(), uv);
    EXPECT_TRUE(uv.empty());
}

// ----- validity -------------------------------------------------------------------------

TEST(Buildings, ValidityVeto) {
    struct Case {
        int type;
        int k; // d-parameter
        double value;
        bool accepted;
    };
    // Each row edits one parameter while the others keep their defaults, so several refusals come
    // from a pair of values. Reducing dY of Bld_43 to 4.9 fails because the hip is 5 deep, and 9.9
    // fails for Bld_44 because two hips need 10.
    const Case cases[] = {
        {kBld41, 0, 0.0, false},  {kBld41, 1, 0.0, false}, {kBld41, 2, 0.0, false},
        {kBld41, 3, 0.0, false},  {kBld41, 3, 0.1, true},  {kBld41, 4, 0.5, true},
        {kBld41, 5, 1000, true},  {kBld42, 3, 5.0, false}, {kBld42, 3, -5.0, false},
        {kBld42, 3, 4.9, true},   {kBld42, 3, -4.9, true}, {kBld42, 0, 0.0, false},
        {kBld42, 2, 0.0, false},  {kBld42, 4, 0.0, true},  {kBld42, 0, 9.8, true},
        {kBld43, 3, 10.1, false}, {kBld43, 3, 10.0, true}, {kBld43, 3, 0.0, false},
        {kBld43, 1, 4.9, false},  {kBld43, 4, 0.0, true},  {kBld43, 2, 0.0, false},
        {kBld44, 3, 5.1, false},  {kBld44, 3, 4.0, true},  {kBld44, 3, 0.0, false},
        {kBld44, 1, 9.9, false},  {kBld44, 1, 10.5, true}, {kBld44, 5, 3.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " d" + std::to_string(c.k) +
                     " := " + std::to_string(c.value));
        auto obj = MakeDefault(c.type);
        if (c.type == kBld42 && c.k == 0) {
            ASSERT_TRUE(obj->SetParamD(3, 4.8)); // dX 9.8 > 2 * 4.8 but dX 0 is not
        }
        if (c.type == kBld41 && c.k == 5) {
            ASSERT_TRUE(obj->SetParamD(3, 15.0)); // a slope, so the eave is clipped
        }
        // Taken after the preparing edits above, so that they do not count as a trace of the
        // refused one.
        const test::ObjectSnapshot before = test::Snapshot(*obj);
        const bool changed = obj->SetParamD(c.k, c.value);
        EXPECT_EQ(changed, c.accepted);
        if (c.accepted) {
            // Clipping affects the geometry only: an overhang of 1000 reads back as 1000 even
            // though the eave ends at the ground.
            EXPECT_EQ(obj->GetParamD(c.k), c.value);
            test::ExpectValidMesh(*obj, BuildingMeshOptions(c.type));
        } else {
            EXPECT_TRUE(test::SameBits(before, test::Snapshot(*obj)))
                << "refused edit left a trace";
        }
    }
}

// One bad value discards the whole set. For Bld_44 a hip depth of 5.1 exceeds half of dY, and the
// valid roof height of 3 is replaced by 5 along with it.
TEST(Buildings, InvalidValuesInTheValueConstructorGiveTheDefaults) {
    auto a = std::make_unique<CGOb_Bld_42>(10, 10, 10, 5, 5, 0, 0); // xt = dX/2
    EXPECT_EQ(a->GetParamD(3), 0.0);
    EXPECT_EQ(a->GetParamD(4), 5.0);
    auto b = std::make_unique<CGOb_Bld_44>(10, 10, 10, 5.1, 3, 0);
    EXPECT_EQ(b->GetParamD(3), 5.0);
    EXPECT_EQ(b->GetParamD(4), 5.0);
    auto c = std::make_unique<CGOb_Bld_41>(-3, 10, 10, 10, 1, 1, 1); // clamped to 0: invalid
    EXPECT_EQ(c->GetParamD(0), 10.0);
    EXPECT_EQ(c->GetParamD(4), 0.0);
}

// One step is 0.1, so stepping down from 0.1 would make the width 0. The refusal must leave the
// object bit for bit as it was, and a step up must still work afterwards.
TEST(Buildings, SteppingDownToZeroIsRefusedUnchanged) {
    auto obj = std::make_unique<CGOb_Bld_43>(0.1, 10, 10, 5, 5, 0, 0);
    ASSERT_EQ(obj->GetParamD(0), 0.1);
    const test::ObjectSnapshot before = test::Snapshot(*obj);
    EXPECT_FALSE(obj->DecParamD(0));
    EXPECT_TRUE(test::SameBits(before, test::Snapshot(*obj)));
    EXPECT_TRUE(obj->IncParamD(0));
}

} // namespace
} // namespace korvel
