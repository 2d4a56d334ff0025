// Rectangle, rectangular grid, circular and elliptical polygons, circular sector and
// segment: counts, meshes, frames, texture coordinates, the validity veto and zones
// that survive a topology rebuild.

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MeshHarness.h"
#include "render/texture/CTx2_Grid.h"
#include "scene/CGOb_2D_C.h"
#include "scene/CGOb_2D_E.h"
#include "scene/CGOb_2D_GrR.h"
#include "scene/CGOb_2D_Rect.h"
#include "scene/CGOb_2D_Sec.h"
#include "scene/CGOb_2D_Seg.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"

namespace korvel {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1e-12;

using Maker = std::function<std::unique_ptr<CGOb>()>;

// Captures the arguments by value, so the maker can outlive this call and run repeatedly, each
// time building a new object.
template <class T, class... Args> Maker Make(Args... args) {
    return [=] { return std::unique_ptr<CGOb>(new T(args...)); };
}

void ExpectNearVec(const CVec& got, const CVec& want, double tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// The ASSERT covers the upper bound and, on failure, leaves this helper but not the calling test.
// i must not be negative, since it is cast to an unsigned index.
void ExpectVertex(const CGOb& obj, int i, const CVec& want, double tol = kEps) {
    ASSERT_LT(i, obj.GetVertexCount());
    ExpectNearVec(obj.GetVertices()[static_cast<std::size_t>(i)], want, tol,
                  "vertex " + std::to_string(i));
}

void ExpectFrameOrthonormal(const CCS& f, const std::string& what) {
    const CVec x = f.AxisX();
    const CVec y = f.AxisY();
    const CVec z = f.AxisZ();
    EXPECT_NEAR(x.Length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(y.Length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(z.Length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(Dot(x, y), 0.0, 1e-12) << what;
    EXPECT_NEAR(Dot(y, z), 0.0, 1e-12) << what;
    EXPECT_NEAR(Dot(z, x), 0.0, 1e-12) << what;
    // The six checks above also pass for a mirrored frame; there X x Y = -Z and this product is
    // -1, so it alone settles the handedness.
    EXPECT_NEAR(Dot(Cross(x, y), z), 1.0, 1e-12) << what << " (right-handed)";
}

void ExpectSameFrame(const CCS& a, const CCS& b, const std::string& what) {
    ExpectNearVec(a.Origin(), b.Origin(), 1e-12, what + " origin");
    ExpectNearVec(a.AxisX(), b.AxisX(), 1e-12, what + " X");
    ExpectNearVec(a.AxisY(), b.AxisY(), 1e-12, what + " Y");
    ExpectNearVec(a.AxisZ(), b.AxisZ(), 1e-12, what + " Z");
}

std::vector<double> TexCoords(const CGOb& obj, int face) {
    std::vector<double> uv;
    obj.GetTexCoords(face, uv);
    return uv;
}

// The list holds u, v per corner: corner 3 sits at entries 6 and 7 and needs a size of 8. A corner
// is a position in the face's vertex list, not a vertex number; corner 0 of a circle's back face
// is vertex 1.
void ExpectUV(const std::vector<double>& uv, int corner, double u, double v, double tol = 1e-12) {
    ASSERT_GE(uv.size(), 2u * static_cast<std::size_t>(corner + 1));
    EXPECT_NEAR(uv[2 * static_cast<std::size_t>(corner)], u, tol) << "corner " << corner;
    EXPECT_NEAR(uv[2 * static_cast<std::size_t>(corner) + 1], v, tol) << "corner " << corner;
}

// Harness options: a sheet's back face reverses its front face.
test::MeshCheckOptions SheetOptions(const CGOb& obj) {
    test::MeshCheckOptions opts;
    if (obj.GetFaceCount() == 2)
        opts.frontBackPairs = {{0, 1}};
    return opts;
}

// Parameter sets over all six types: defaults and extremes.
struct TypeCase {
    const char* what;
    Maker make;
    int vertices;
    int edges;
    int faces;
    int refFrames;
    int zones;
};

// The counts follow from the parameters. An nx by ny grid has 2(nx + ny) border nodes and nx + ny
// + 2 lines: 3 x 1 gives 8 and 6, 100 x 100 gives 400 and 202. A sector has its centre and n + 1
// arc points, so n 18 gives 20 vertices; a segment has n + 1, so n 36 gives 37.
std::vector<TypeCase> AllCases() {
    return {
        {"rect default", CGOb_2D_Rect::Create, 4, 4, 2, 2, 2},
        {"rect 1000 x 1", Make<CGOb_2D_Rect>(1000.0, 1.0), 4, 4, 2, 2, 2},
        {"grid default", CGOb_2D_GrR::Create, 40, 22, 0, 0, 0},
        {"grid 1 x 1", Make<CGOb_2D_GrR>(1, 1, 1.0, 1.0, 0.1), 4, 4, 0, 0, 0},
        {"grid 1 x 2", Make<CGOb_2D_GrR>(1, 2, 3.0, 0.5, 0.0), 6, 5, 0, 0, 0},
        {"grid 3 x 1", Make<CGOb_2D_GrR>(3, 1, 2.0, 7.0, 100.0), 8, 6, 0, 0, 0},
        {"grid 100 x 100", Make<CGOb_2D_GrR>(100, 100, 100.0, 100.0, 100.0), 400, 202, 0, 0, 0},
        {"circ default", CGOb_2D_C::Create, 12, 12, 2, 2, 2},
        {"circ n 3", Make<CGOb_2D_C>(3, 5.0), 3, 3, 2, 2, 2},
        {"circ n 36 r 1000", Make<CGOb_2D_C>(36, 1000.0), 36, 36, 2, 2, 2},
        {"ell default", CGOb_2D_E::Create, 12, 12, 2, 2, 2},
        {"ell n 3", Make<CGOb_2D_E>(3, 2.0, 7.0), 3, 3, 2, 2, 2},
        {"ell n 4 10 x 5", Make<CGOb_2D_E>(4, 10.0, 5.0), 4, 4, 2, 2, 2},
        {"ell n 36", Make<CGOb_2D_E>(36, 1000.0, 1.0), 36, 36, 2, 2, 2},
        {"sec default", CGOb_2D_Sec::Create, 8, 8, 2, 3, 2},
        {"sec n 1 A 90", Make<CGOb_2D_Sec>(1, 5.0, 90.0), 3, 3, 2, 3, 2},
        {"sec n 1 A 175", Make<CGOb_2D_Sec>(1, 5.0, 175.0), 3, 3, 2, 3, 2},
        {"sec n 2 A 180", Make<CGOb_2D_Sec>(2, 5.0, 180.0), 4, 4, 2, 3, 2},
        {"sec n 3 A 5", Make<CGOb_2D_Sec>(3, 1.0, 5.0), 5, 5, 2, 3, 2},
        {"sec n 18 A 45", Make<CGOb_2D_Sec>(18, 1000.0, 45.0), 20, 20, 2, 3, 2},
        {"seg default", CGOb_2D_Seg::Create, 7, 7, 2, 4, 2},
        {"seg n 2", Make<CGOb_2D_Seg>(2, 5.0, 180.0), 3, 3, 2, 4, 2},
        {"seg n 3 A 5", Make<CGOb_2D_Seg>(3, 5.0, 5.0), 4, 4, 2, 4, 2},
        {"seg n 6 A 270", Make<CGOb_2D_Seg>(6, 5.0, 270.0), 7, 7, 2, 4, 2},
        {"seg n 36 A 355", Make<CGOb_2D_Seg>(36, 5.0, 355.0), 37, 37, 2, 4, 2},
    };
}

// ----- counts, anatomy and the harness ---------------------------------------------------

TEST(FlatTypes, CountsOfDefaultsAndExtremes) {
    for (const TypeCase& c : AllCases()) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CGOb> obj = c.make();
        EXPECT_EQ(obj->GetVertexCount(), c.vertices);
        EXPECT_EQ(obj->GetEdgeCount(), c.edges);
        EXPECT_EQ(obj->GetFaceCount(), c.faces);
        EXPECT_EQ(obj->GetRefCSCount(), c.refFrames);
        EXPECT_EQ(obj->GetZoneCount(), c.zones);
    }
}

TEST(FlatTypes, ValueConstructorsKeepValidValues) {
    // The extremes above must not have fallen back to the defaults.
    EXPECT_EQ(CGOb_2D_Sec(1, 5.0, 175.0).GetParamD(1), 175.0);
    EXPECT_EQ(CGOb_2D_Seg(36, 5.0, 355.0).GetParamD(1), 355.0);
    EXPECT_EQ(CGOb_2D_E(3, 2.0, 7.0).GetParamD(1), 7.0);
    EXPECT_EQ(CGOb_2D_GrR(3, 1, 2.0, 7.0, 100.0).GetParamD(2), 100.0);
    // Invalid sets fall back to the defaults; out-of-range values are clamped.
    const CGOb_2D_Sec sec(1, 5.0, 180.0);
    EXPECT_EQ(sec.GetParamN(0), 6);
    EXPECT_EQ(sec.GetParamD(1), 90.0);
    EXPECT_EQ(CGOb_2D_Seg(6, 5.0, 360.0).GetParamD(1), 180.0);
    // r = 0 spoils the set, so n becomes the default 12; in the next line r = 3 is accepted and n
    // = 50 is clamped to 36. The two results tell fallback from clamping.
    EXPECT_EQ(CGOb_2D_C(50, 0.0).GetParamN(0), 12);
    EXPECT_EQ(CGOb_2D_C(50, 3.0).GetParamN(0), 36);
    // dY = -4 costs the whole set, so dX is the default 10 and not 2000 clamped to 1000.
    EXPECT_EQ(CGOb_2D_Rect(2000.0, -4.0).GetParamD(0), 10.0);
}

TEST(FlatTypes, DefaultSchemeAndZoneMap) {
    for (const TypeCase& c : AllCases()) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CGOb> obj = c.make();
        // The grid is made of lines without faces: it carries GOB_NO_SHADOWER as well and has
        // neither zone arrays nor a zone map. The continue is needed because faces 0 and 1, read
        // below, do not exist for it.
        if (c.faces == 0) {
            EXPECT_EQ(obj->GetFlags(), GOB_NO_SELF_SHADOW | GOB_NO_SHADOWER);
            EXPECT_FALSE(obj->HasZoneArrays());
            EXPECT_FALSE(obj->HasZoneMap());
            continue;
        }
        EXPECT_EQ(obj->GetFlags(), GOB_NO_SELF_SHADOW);
        EXPECT_EQ(obj->GetFaceZone(0), 0);
        EXPECT_EQ(obj->GetFaceZone(1), 1);
    }
}

TEST(FlatTypes, MeshHarnessAtIdentityAndInAParentFrame) {
    for (const TypeCase& c : AllCases()) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CGOb> alone = c.make();
        const test::MeshCheckOptions opts = SheetOptions(*alone);
        test::ExpectValidMesh(*alone, opts);
        if (c.faces == 2) {
            EXPECT_NEAR(alone->GetFaces()[0].GetNormal().z, 1.0, kEps);
            EXPECT_NEAR(alone->GetFaces()[1].GetNormal().z, -1.0, kEps);
        }

        CGSc scene;
        // Second pass, now inside a scene: the parent is added first and so has index 0. Its frame
        // 0 has X along +Y for the default 90 degrees, so the child's frame is turned before its
        // own angles apply.
        scene.AddObject(CGOb_2D_Sec::Create());
        std::unique_ptr<CGOb> obj = c.make();
        obj->SetParentIndex(0);
        obj->SetRefCSIndex(0); // the parent's second radius
        CGOb* child = obj.get();
        scene.AddObject(std::move(obj));
        child->SetEulerAngle(0, 0.4);
        child->SetEulerAngle(1, -1.2);
        child->SetEulerAngle(2, 2.1);
        child->SetOriginXYZ(2, 3.0);
        child->SetOwnXYZ(0, -1.5);
        child->SetOwnXYZ(2, 0.25);
        test::ExpectValidMesh(*child, opts);
        if (c.faces == 2) {
            const CVec z = child->GetOwnCS().AxisZ();
            EXPECT_NEAR(Dot(child->GetFaces()[0].GetNormal(), z), 1.0, 1e-12);
            EXPECT_NEAR(Dot(child->GetFaces()[1].GetNormal(), z), -1.0, 1e-12);
        }
        // Every vertex lies in the plane of the shifted own XY-plane (or hZ above it).
        const CCS own = child->GetOwnCS();
        // Double parameter 2 is hZ in the grid alone, so the condition also keeps the other types
        // from being asked for it. With the shift of 0.25 set above, the default grid gives 0.25 +
        // 0.1 = 0.35 and a sheet 0.25.
        const double z0 = child->GetShift().z + (c.faces == 0 ? child->GetParamD(2) : 0.0);
        // The tolerance is wider than elsewhere: neighbouring doubles near 1000 lie about 1.1e-13
        // apart, and the coordinates pass through the rotation twice, out to the world and back.
        for (const CVec& v : child->GetVertices())
            EXPECT_NEAR(own.ToLocal(v).z, z0, 1e-9);
    }
}

TEST(FlatTypes, FramesAreOrthonormalAndRightHanded) {
    for (const TypeCase& c : AllCases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CGOb> obj = c.make();
        obj->SetEulerAngle(0, 0.7);
        obj->SetEulerAngle(1, 2.3);
        obj->SetEulerAngle(2, -0.4);
        // A non-zero shift makes the own CS and the shifted own CS differ, so the comparisons
        // below can tell them apart.
        obj->SetOwnXYZ(1, 2.0);
        // Runs one step beyond both ends, as -1 and the count itself must also yield proper
        // frames. For a grid the count is 0, so k takes just the values -1 and 0, both out of
        // range.
        for (int k = -1; k <= obj->GetRefCSCount(); ++k)
            ExpectFrameOrthonormal(obj->GetRefCS(k), "reference frame " + std::to_string(k));
        for (int k = -1; k <= obj->GetFaceCount(); ++k)
            ExpectFrameOrthonormal(obj->GetFaceCS(k), "face frame " + std::to_string(k));
        // Index -1 and any index beyond the count: the own CS moved by the shift.
        ExpectSameFrame(obj->GetRefCS(-1), obj->GetShiftedOwnCS(), "frame -1");
        ExpectSameFrame(obj->GetRefCS(obj->GetRefCSCount()), obj->GetShiftedOwnCS(),
                        "frame beyond the count");
    }
}

TEST(FlatTypes, TextureCoordinatesAreFiniteAndOnePairPerVertex) {
    for (const TypeCase& c : AllCases()) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CGOb> obj = c.make();
        for (int f = 0; f < obj->GetFaceCount(); ++f) {
            const std::vector<double> uv = TexCoords(*obj, f);
            ASSERT_EQ(uv.size(),
                      2u * static_cast<std::size_t>(obj->GetFaces()[f].GetVertexCount()));
            for (double t : uv)
                EXPECT_TRUE(std::isfinite(t)) << "face " << f;
        }
        EXPECT_TRUE(TexCoords(*obj, -1).empty());
        EXPECT_TRUE(TexCoords(*obj, obj->GetFaceCount()).empty());
    }
}

TEST(FlatTypes, ClonesRebuildTheirOwnTopology) {
    for (const TypeCase& c : AllCases()) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CGOb> src = c.make();
        if (src->GetFaceCount() == 2) {
            ASSERT_TRUE(src->SetZoneColor(1, 0.25f, 0.5f, 0.75f, 1.0f));
        }
        CGSc scene;
        scene.AddObject(src->Clone());
        CGOb* copy = scene.GetObjectAt(0);
        ASSERT_NE(copy, nullptr);
        // The copy was just put into a scene; its own CS is brought up to date before its snapshot
        // is compared with that of src, which stayed outside.
        copy->UpdateOwnCS();
        const test::ObjectSnapshot a = test::Snapshot(*src);
        const test::ObjectSnapshot b = test::Snapshot(*copy);
        EXPECT_TRUE(test::SameBits(a, b));
        EXPECT_EQ(copy->GetZoneCount(), src->GetZoneCount());
        if (src->GetFaceCount() == 2) {
            float rgba[4] = {};
            copy->GetZoneColor(1, rgba);
            EXPECT_EQ(rgba[1], 0.5f);
        }
    }
}

TEST(FlatTypes, RegistryTexts) {
    // (Every plugged row is checked against its objects in test_ObjectTypeRegistry.cpp.)
    const ObjectTypeRegistry reg;
    // Text indices count the parameters in one run, unlike GetParamN and GetParamD, which count
    // per kind: A is 2 here, after n and r, but D index 1. In the grid hZ is 4 here and D index 2.
    EXPECT_EQ(reg.GetObjectTypeParamName(6, 2), "A");
    EXPECT_EQ(reg.GetObjectTypeParamName(5, 4), "hZ");
    EXPECT_EQ(reg.GetObjectTypeParamDescription(7, 2),
              "A -- central angle in degrees in range 0\u00b0 < A < 360\u00b0");
    EXPECT_EQ(CGOb_2D_Sec::ParamDescription(0),
              "n -- number of chords in range [1, 18] (exclude n = 1 when A = 180\u00b0)");
    // The grid has five parameters, 0 to 4; the index after them describes the object's Name.
    EXPECT_EQ(CGOb_2D_GrR::ParamDescription(5),
              "The editable Name of this particular object. It appears in the Tree View pane");
    EXPECT_EQ(CGOb_2D_Rect::ParamName(3), "The parameter index is out of range");
}

// ----- rectangle -------------------------------------------------------------------------

TEST(Rectangle, DefaultVerticesFacesAndTextureSquare) {
    const auto rect = CGOb_2D_Rect::Create();
    ExpectVertex(*rect, 0, {-5, -5, 0});
    ExpectVertex(*rect, 1, {5, -5, 0});
    ExpectVertex(*rect, 2, {5, 5, 0});
    ExpectVertex(*rect, 3, {-5, 5, 0});
    EXPECT_EQ(rect->GetFaces()[0].GetVertices(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(rect->GetFaces()[1].GetVertices(), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(rect->GetRefPoint(), CVec{});
    const std::vector<double> square{0, 0, 1, 0, 1, 1, 0, 1};
    EXPECT_EQ(TexCoords(*rect, 0), square);
    // Corner 0 is vertex 0 in front but vertex 3 at the back, so vertex 3 has v = 1 on one side
    // and v = 0 on the other.
    EXPECT_EQ(TexCoords(*rect, 1), square) << "one list for both faces";
}

TEST(Rectangle, TextureOfAFlatRectangle) {
    const CGOb_2D_Rect rect(10.0, 5.0);
    // The longer side, 10, spans 0 to 1 and the shorter is centred: v = 0.5 -+ 2.5/10. These
    // fractions are exact in binary, which is why EXPECT_EQ can be used on them.
    const std::vector<double> want{0, 0.25, 1, 0.25, 1, 0.75, 0, 0.75};
    EXPECT_EQ(TexCoords(rect, 0), want);
    EXPECT_EQ(TexCoords(rect, 1), want);
    const CGOb_2D_Rect tall(2.0, 8.0);
    EXPECT_EQ(TexCoords(tall, 0), (std::vector<double>{0.375, 0, 0.625, 0, 0.625, 1, 0.375, 1}));
}

TEST(Rectangle, FaceFramesAreTheBaseFrames) {
    CGOb_2D_Rect rect(10.0, 4.0);
    // Lifts both frames to z = 1: the shift acts along the object's own Z, not along the back
    // frame's Z, which points down.
    rect.SetOwnXYZ(2, 1.0);
    const CCS front = rect.GetFaceCS(0);
    ExpectNearVec(front.Origin(), {0, 0, 1}, kEps, "front origin");
    ExpectNearVec(front.AxisX(), {1, 0, 0}, kEps, "front X");
    ExpectNearVec(front.AxisZ(), {0, 0, 1}, kEps, "front Z");
    // The back face starts at V3 and runs to V2: X = own +X, Z = own -Z.
    const CCS back = rect.GetRefCS(1);
    ExpectNearVec(back.Origin(), {0, 0, 1}, kEps, "back origin");
    ExpectNearVec(back.AxisX(), {1, 0, 0}, kEps, "back X");
    // X stays and Z flips, so Y must flip too; the sector's back frame flips X and keeps Y
    // instead.
    ExpectNearVec(back.AxisY(), {0, -1, 0}, kEps, "back Y");
    ExpectNearVec(back.AxisZ(), {0, 0, -1}, kEps, "back Z");
}

// ----- grid ------------------------------------------------------------------------------

// Every grid line once, as (vertical?, coordinate) pairs; each edge must join two border
// nodes of one line.
std::set<std::pair<bool, double>> GridLines(const CGOb& grid) {
    // The set merges repeated lines, so its size equals the edge count only if no line is drawn
    // twice.
    std::set<std::pair<bool, double>> lines;
    for (const CGObEdge& e : grid.GetEdges()) {
        const CVec& a = grid.GetVertices()[static_cast<std::size_t>(e.v0)];
        const CVec& b = grid.GetVertices()[static_cast<std::size_t>(e.v1)];
        // Exact comparison: the two ends of a column must have the very same x, not merely close
        // ones, and likewise y for a row.
        if (a.x == b.x)
            lines.insert({true, a.x});
        else if (a.y == b.y)
            lines.insert({false, a.y});
        else
            ADD_FAILURE() << "edge " << e.v0 << "-" << e.v1 << " is not a grid line";
    }
    return lines;
}

TEST(Grid, BorderNodesAndGridLines) {
    // Four cells of 2 by three of 1 make a field of 8 x 3, so the corners lie at x = +-4 and y =
    // +-1.5. Border nodes: 2(4 + 3) = 14; lines: 5 columns and 4 rows.
    const CGOb_2D_GrR grid(4, 3, 2.0, 1.0, 0.5);
    ASSERT_EQ(grid.GetVertexCount(), 14);
    ASSERT_EQ(grid.GetEdgeCount(), 9);
    // Node 0 at column 0, row 0: the -X, +Y corner, at the grid height.
    ExpectVertex(grid, 0, {-4, 1.5, 0.5});
    // The numbering runs clockwise seen from +Z: 0 to 4 along the top row, on to 7 down the right
    // side, to 11 back along the bottom, then 12 and 13 up the left side.
    ExpectVertex(grid, 4, {4, 1.5, 0.5});    // c1
    ExpectVertex(grid, 7, {4, -1.5, 0.5});   // c2
    ExpectVertex(grid, 11, {-4, -1.5, 0.5}); // c3
    int i = 0;
    int j = 0;
    // Node 9 lies two steps past c2 = 7, so it is in column 4 - 2 = 2 of the last row, 3.
    grid.GetNode(9, i, j);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 3);
    grid.GetNode(13, i, j);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
    grid.GetNode(14, i, j);
    EXPECT_EQ(i, -1);
    // First edge (c0, c1), then the inner rows, (c3, c2), (c0, c3), the inner columns,
    // (c1, c2).
    EXPECT_EQ(grid.GetEdges()[0], (CGObEdge{0, 4}));
    // Inner row 1 from right to left: node 5 is below c1, node 13 below c0. Rows take edges 0 to 3
    // and columns 4 to 8.
    EXPECT_EQ(grid.GetEdges()[1], (CGObEdge{5, 13}));
    EXPECT_EQ(grid.GetEdges()[3], (CGObEdge{11, 7}));
    EXPECT_EQ(grid.GetEdges()[4], (CGObEdge{0, 11}));
    EXPECT_EQ(grid.GetEdges()[5], (CGObEdge{1, 10}));
    EXPECT_EQ(grid.GetEdges()[8], (CGObEdge{4, 7}));
    const auto lines = GridLines(grid);
    EXPECT_EQ(lines.size(), 9u) << "5 columns and 4 rows, each once";
    for (int c = 0; c <= 4; ++c)
        EXPECT_EQ(lines.count({true, -4.0 + 2.0 * c}), 1u) << "column " << c;
    for (int r = 0; r <= 3; ++r)
        EXPECT_EQ(lines.count({false, 1.5 - r}), 1u) << "row " << r;
    EXPECT_EQ(grid.GetRefPoint(), CVec{}) << "on the XY-plane, not at the grid height";
}

TEST(Grid, CountChangeRebuildsHeightChangeOnlyMoves) {
    auto grid = CGOb_2D_GrR::Create();
    const test::ObjectSnapshot before = test::Snapshot(*grid);
    EXPECT_TRUE(grid->IncParamD(2)) << "hZ 0.1 -> 0.11";
    EXPECT_NEAR(grid->GetParamD(2), 0.11, 1e-12);
    const test::ObjectSnapshot moved = test::Snapshot(*grid);
    EXPECT_EQ(moved.edges, before.edges);
    EXPECT_EQ(moved.vertices.size(), before.vertices.size());
    for (const CVec& v : grid->GetVertices())
        EXPECT_NEAR(v.z, 0.11, 1e-12);
    // nx = 1 with the default ny = 10 leaves 2(1 + 10) = 22 nodes and 2 + 11 = 13 lines.
    EXPECT_TRUE(grid->SetParamN(0, 1));
    EXPECT_EQ(grid->GetVertexCount(), 22);
    EXPECT_EQ(grid->GetEdgeCount(), 13);
    test::ExpectValidMesh(*grid);
    EXPECT_EQ(GridLines(*grid).size(), 13u);
}

TEST(Grid, OffersNoFaceFramesToChildren) {
    CGSc scene;
    scene.AddObject(CGOb_2D_GrR::Create());
    auto child = CGOb_2D_Rect::Create();
    child->SetParentIndex(0);
    // The grid offers 0 reference frames, so even index 0 is out of range and the one child is
    // reported by the check below.
    child->SetRefCSIndex(0);
    scene.AddObject(std::move(child));
    EXPECT_EQ(scene.CheckParentLinks(false), 1);
}

// ----- circular and elliptical polygons --------------------------------------------------

TEST(Polygons, CircleVerticesStartOnPlusYCounterClockwise) {
    const auto circ = CGOb_2D_C::Create();
    ExpectVertex(*circ, 0, {0, 5, 0});
    // Vertex k stands at 90 + 30k degrees, so vertex 3 is at 180.
    ExpectVertex(*circ, 3, {-5, 0, 0});
    ExpectVertex(*circ, 6, {0, -5, 0});
    ExpectVertex(*circ, 9, {5, 0, 0});
    const CGOb_2D_C tri(3, 2.0);
    ExpectVertex(tri, 0, {0, 2, 0});
    ExpectVertex(tri, 1, {-std::sqrt(3.0), -1, 0});
    ExpectVertex(tri, 2, {std::sqrt(3.0), -1, 0});
    EXPECT_EQ(tri.GetFaces()[1].GetVertices(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(circ->GetFaces()[1].GetVertices(),
              (std::vector<int>{1, 0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

TEST(Polygons, EllipseVerticesAndTextureSquare) {
    const CGOb_2D_E ell(4, 10.0, 5.0);
    ExpectVertex(ell, 0, {0, 5, 0});
    ExpectVertex(ell, 1, {-10, 0, 0});
    ExpectVertex(ell, 2, {0, -5, 0});
    ExpectVertex(ell, 3, {10, 0, 0});
    // Side 20: the vertices touch the square's sides in x and lie at +-0.25 in y.
    const std::vector<double> uv = TexCoords(ell, 0);
    ExpectUV(uv, 0, 0.5, 0.75);
    ExpectUV(uv, 1, 0.0, 0.5);
    ExpectUV(uv, 2, 0.5, 0.25);
    ExpectUV(uv, 3, 1.0, 0.5);
    // ry is now the larger half-axis, so the side is 16 and vertex 1 at x = -2 gets u = 0.5 -
    // 2/16.
    const CGOb_2D_E upright(4, 2.0, 8.0);
    ExpectUV(TexCoords(upright, 0), 1, 0.375, 0.5);
}

TEST(Polygons, CircleTextureFrontAndMirroredBack) {
    const auto circ = CGOb_2D_C::Create();
    const std::vector<double> front = TexCoords(*circ, 0);
    ExpectUV(front, 0, 0.5, 1.0);
    ExpectUV(front, 3, 0.0, 0.5);
    // The back face starts at vertex 1 (120 degrees) and sees the square mirrored in y.
    const std::vector<double> back = TexCoords(*circ, 1);
    // Vertex 1 is at (-2.5, 4.33): u = 0.5 - 2.5/10 = 0.25 as in front, while v is 0.5 - 0.433 and
    // not 0.5 + 0.433.
    ExpectUV(back, 0, 0.25, 0.5 - std::sqrt(3.0) / 4.0);
    EXPECT_NEAR(back[1], 0.067, 5e-4);
}

TEST(Polygons, FramesAtTheCentreFrontAndBack) {
    for (const Maker& make : {Maker(CGOb_2D_C::Create), Maker(CGOb_2D_E::Create)}) {
        CGSc scene;
        scene.AddObject(make());
        CGOb* poly = scene.GetObjectAt(0);
        poly->SetOwnXYZ(2, 2.0);
        poly->SetEulerAngle(0, kPi / 2.0); // own X = world +Y
        const CCS f1 = poly->GetRefCS(1);
        ExpectNearVec(f1.Origin(), {0, 0, 2}, kEps, "back frame origin");
        ExpectNearVec(f1.AxisX(), poly->GetOwnCS().AxisX(), kEps, "back X = own X");
        ExpectNearVec(f1.AxisZ(), -poly->GetOwnCS().AxisZ(), kEps, "back Z = own -Z");
        ExpectSameFrame(poly->GetRefCS(0), poly->GetShiftedOwnCS(), "front frame");
        ExpectSameFrame(poly->GetFaceCS(7), poly->GetShiftedOwnCS(), "face out of range");

        auto child = CGOb_2D_Rect::Create();
        child->SetParentIndex(0);
        child->SetRefCSIndex(1);
        CGOb* c = child.get();
        scene.AddObject(std::move(child));
        c->UpdateOwnCS();
        ExpectNearVec(c->GetOwnCS().Origin(), {0, 0, 2}, kEps, "child origin");
        ExpectNearVec(c->GetOwnCS().AxisZ(), {0, 0, -1}, kEps, "child Z");
    }
}

// ----- sector ----------------------------------------------------------------------------

TEST(Sector, DefaultFanReferencePointAndFrames) {
    const auto sec = CGOb_2D_Sec::Create();
    ExpectVertex(*sec, 0, {0, 0, 0});
    for (int k = 0; k <= 6; ++k) {
        // Vertex 0 is the centre, so arc point k has number k + 1; six chords share 90 degrees in
        // steps of 15.
        const double t = k * 15.0 * kPi / 180.0;
        ExpectVertex(*sec, k + 1, {5 * std::cos(t), 5 * std::sin(t), 0});
    }
    EXPECT_EQ(sec->GetFaces()[1].GetVertices(), (std::vector<int>{0, 7, 6, 5, 4, 3, 2, 1}));
    ExpectNearVec(sec->GetRefPoint(), {2.5, 2.5, 0}, kEps, "reference point");
    // The reference point is the middle of the 5 x 5 bounding square, whereas the face frame sits
    // at r/2 on the bisector, about (1.77, 1.77); the two must not be mixed up.
    const double d = 2.5 / std::sqrt(2.0);
    const CCS f0 = sec->GetFaceCS(0);
    ExpectNearVec(f0.Origin(), {d, d, 0}, kEps, "face 0 origin");
    ExpectNearVec(f0.AxisY(), {std::sqrt(0.5), std::sqrt(0.5), 0}, kEps, "face 0 Y");
    ExpectNearVec(f0.AxisX(), {std::sqrt(0.5), -std::sqrt(0.5), 0}, kEps, "face 0 X");
    const CCS f1 = sec->GetFaceCS(1);
    ExpectNearVec(f1.Origin(), {d, d, 0}, kEps, "face 1 origin");
    ExpectNearVec(f1.AxisX(), -f0.AxisX(), kEps, "face 1 X");
    ExpectNearVec(f1.AxisY(), f0.AxisY(), kEps, "face 1 Y");
    ExpectNearVec(f1.AxisZ(), {0, 0, -1}, kEps, "face 1 Z");
    // Frame 0: at the centre along the second radius; 1 and 2: the face frames.
    const CCS r0 = sec->GetRefCS(0);
    ExpectNearVec(r0.Origin(), {0, 0, 0}, kEps, "frame 0 origin");
    ExpectNearVec(r0.AxisX(), {0, 1, 0}, kEps, "frame 0 X");
    // Reference frame k + 1 is the frame of face k, because index 0 is taken by the radius frame;
    // after the last one the shifted own CS comes back.
    ExpectSameFrame(sec->GetRefCS(1), f0, "frame 1");
    ExpectSameFrame(sec->GetRefCS(2), f1, "frame 2");
    ExpectSameFrame(sec->GetRefCS(3), sec->GetShiftedOwnCS(), "frame 3");
    ExpectSameFrame(sec->GetFaceCS(2), sec->GetShiftedOwnCS(), "face frame 2");
}

TEST(Sector, TextureScaleFollowsTheBoundingRectangle) {
    // Default: size 5; the centre lies r/2 behind the face frame's origin on the bisector.
    const auto sec = CGOb_2D_Sec::Create();
    const std::vector<double> uv = TexCoords(*sec, 0);
    ExpectUV(uv, 0, 0.5, 0.0);
    ExpectUV(uv, 4, 0.5, 1.0); // the arc point on the bisector
    // A = 60: ex = r = 4 beats ey = r sin 60.
    const CGOb_2D_Sec narrow(2, 4.0, 60.0);
    // ey is 4 sin 60 = 3.46, which sets the reference point's y to 1.73 but not the scale, which
    // is 4.
    ExpectNearVec(narrow.GetRefPoint(), {2, 2 * std::sin(kPi / 3), 0}, kEps, "A 60 centre");
    ExpectUV(TexCoords(narrow, 0), 0, 0.5, 0.5 - 2.0 / 4.0);
    // A = 150: ex = r (1 - cos 150) = 1.866 r beats ey = r.
    const CGOb_2D_Sec wide(5, 2.0, 150.0);
    // Beyond 90 degrees the arc reaches to the left of the centre, so ex = 2 + 1.732 = 3.732 and v
    // of the centre is 0.5 - 1/3.732, about 0.232.
    const double ex = 2.0 * (1.0 - std::cos(150.0 * kPi / 180.0));
    ExpectNearVec(wide.GetRefPoint(), {(2.0 + 2.0 * std::cos(150.0 * kPi / 180.0)) / 2.0, 1.0, 0},
                  kEps, "A 150 centre");
    ExpectUV(TexCoords(wide, 0), 0, 0.5, 0.5 - 1.0 / ex);
    SCOPED_TRACE("the back face has the same frame origin");
    ExpectUV(TexCoords(wide, 1), 0, 0.5, 0.5 - 1.0 / ex);
}

TEST(Sector, SingleChordIsARightTriangleUnlessAcrossAHalfDisc) {
    CGOb_2D_Sec tri(1, 5.0, 90.0);
    ASSERT_EQ(tri.GetParamN(0), 1);
    ExpectVertex(tri, 0, {0, 0, 0});
    ExpectVertex(tri, 1, {5, 0, 0});
    ExpectVertex(tri, 2, {0, 5, 0}, 1e-12);
    const test::ObjectSnapshot before = test::Snapshot(tri);
    // At 180 degrees the vertices would be (0, 0), (5, 0) and (-5, 0), all on one line; at 175 a
    // thin triangle remains.
    EXPECT_FALSE(tri.SetParamD(1, 180.0));
    EXPECT_TRUE(test::SameBits(before, test::Snapshot(tri)));
    EXPECT_TRUE(tri.SetParamD(1, 175.0));
}

// ----- segment ---------------------------------------------------------------------------

TEST(Segment, DefaultIsAHalfDisc) {
    const auto seg = CGOb_2D_Seg::Create();
    ExpectVertex(*seg, 0, {-5, 0, 0});
    // Numbering starts at the left end of the chord; vertex 1 is the right end and the arc runs
    // back from there in steps of 30 degrees, so vertex 4 is at 90.
    ExpectVertex(*seg, 1, {5, 0, 0}, 1e-12);
    ExpectVertex(*seg, 4, {0, 5, 0}, 1e-12);
    EXPECT_EQ(seg->GetFaces()[0].GetVertices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(seg->GetFaces()[1].GetVertices(), (std::vector<int>{1, 0, 6, 5, 4, 3, 2}));
    EXPECT_EQ(seg->GetEdges()[0], (CGObEdge{0, 1})) << "the chord first";
    EXPECT_EQ(seg->GetEdges()[6], (CGObEdge{6, 0}));
    ExpectNearVec(seg->GetRefPoint(), {0, 2.5, 0}, kEps, "reference point");
    ExpectNearVec(seg->GetRefCS(0).Origin(), {0, 0, 0}, 1e-12, "circle centre");
    // Every arc vertex on the circle.
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(seg->GetVertices()[static_cast<std::size_t>(i)].Length(), 5.0, 1e-12);
}

TEST(Segment, WideSegmentHasItsCentreAboveTheChord) {
    const CGOb_2D_Seg seg(6, 5.0, 270.0);
    // With half-angle h = 135 degrees the centre lies at y = -5 cos h = 3.536, and the half chord
    // 5 sin h has the same value, so c serves for both.
    const double c = 5.0 * std::sqrt(0.5);
    ExpectNearVec(seg.GetRefCS(0).Origin(), {0, c, 0}, 1e-12, "circle centre");
    ExpectVertex(seg, 0, {-c, 0, 0}, 1e-12);
    ExpectVertex(seg, 1, {c, 0, 0}, 1e-12);
    ExpectVertex(seg, 4, {0, 5 + c, 0}, 1e-12);
    const double mid = (5.0 + c) / 2.0;
    ExpectNearVec(seg.GetRefPoint(), {0, mid, 0}, 1e-12, "reference point");
    // Texture size W = 2r = 10 (the height 8.536 is smaller).
    const std::vector<double> uv = TexCoords(seg, 0);
    // Past 180 degrees the circle's diameter is wider than the chord and sets the size. Corner 0
    // gets about (0.146, 0.073).
    ExpectUV(uv, 0, 0.5 - c / 10.0, 0.5 - mid / 10.0);
    ExpectUV(uv, 4, 0.5, 0.5 + (5.0 + c - mid) / 10.0);
    // A narrow segment: W = 2 r sin h.
    const CGOb_2D_Seg narrow(4, 5.0, 60.0);
    ExpectUV(TexCoords(narrow, 0), 0, 0.0, 0.5 - 5.0 * (1.0 - std::cos(kPi / 6)) / 2.0 / 5.0);
}

TEST(Segment, FourFrames) {
    CGOb_2D_Seg seg(6, 5.0, 120.0);
    seg.SetOwnXYZ(0, 1.0);
    // The half-angle is 60 degrees: the circle centre is 2.5 below the chord and the face centre
    // at 1.25, half the height of 2.5. The shift of 1 set above appears in the x of the origins
    // below.
    const double cy = -5.0 * std::cos(kPi / 3.0);
    const double c = (5.0 - 5.0 * std::cos(kPi / 3.0)) / 2.0;
    const CCS f0 = seg.GetRefCS(0);
    ExpectNearVec(f0.Origin(), {1, cy, 0}, kEps, "frame 0 origin");
    ExpectNearVec(f0.AxisZ(), {0, 0, 1}, kEps, "frame 0 Z");
    const CCS f1 = seg.GetRefCS(1);
    ExpectNearVec(f1.Origin(), {1, c, 0}, kEps, "frame 1 origin");
    // The odd reference frames are face frames, 1 for face 0 and 3 for face 1; 0 and 2 sit at the
    // circle centre, 2 being frame 0 turned half round about Y.
    ExpectSameFrame(f1, seg.GetFaceCS(0), "frame 1 = face 0");
    const CCS f2 = seg.GetRefCS(2);
    ExpectNearVec(f2.Origin(), {1, cy, 0}, kEps, "frame 2 origin");
    ExpectNearVec(f2.AxisX(), {-1, 0, 0}, kEps, "frame 2 X");
    ExpectNearVec(f2.AxisY(), {0, 1, 0}, kEps, "frame 2 Y");
    ExpectNearVec(f2.AxisZ(), {0, 0, -1}, kEps, "frame 2 Z");
    const CCS f3 = seg.GetRefCS(3);
    ExpectSameFrame(f3, seg.GetFaceCS(1), "frame 3 = face 1");
    ExpectNearVec(f3.Origin(), {1, c, 0}, kEps, "frame 3 origin");
    ExpectNearVec(f3.AxisZ(), {0, 0, -1}, kEps, "frame 3 Z");
    ExpectSameFrame(seg.GetRefCS(4), seg.GetShiftedOwnCS(), "frame 4");
}

// ----- validity veto ---------------------------------------------------------------------

TEST(FlatTypes, ValidityAcceptsAndRefusesAsOneTable) {
    struct Case {
        const char* what;
        Maker make;
        std::function<bool(CGOb&)> edit;
        bool accepted;
    };
    // The inner lambdas copy k and v, which end with the outer call; a capture by reference would
    // dangle. The index counts doubles or integers alone, as in setD(1, ...) for the sector's A.
    const auto setD = [](int k, double v) { return [=](CGOb& o) { return o.SetParamD(k, v); }; };
    const auto setN = [](int k, int v) { return [=](CGOb& o) { return o.SetParamN(k, v); }; };
    // The table approaches a refused combination from both sides: the sector goes to n = 1 at 180
    // degrees and to 180 degrees at n = 1. The same edit can pass from another start, as n = 1
    // does at 90 degrees. The bounds differ as well: A = 180 is accepted for a sector with n = 6,
    // while a segment takes neither 0 nor 360; hZ may be 0, but the grid's dX and dY may not.
    const Case cases[] = {
        {"rect dX 0", CGOb_2D_Rect::Create, setD(0, 0.0), false},
        {"rect dY 0", CGOb_2D_Rect::Create, setD(1, 0.0), false},
        {"rect dY stepped to 0", Make<CGOb_2D_Rect>(10.0, 1.0),
         [](CGOb& o) { return o.DecParamD(1); }, false},
        {"rect dX 1000", CGOb_2D_Rect::Create, setD(0, 1000.0), true},
        {"grid dX 0", CGOb_2D_GrR::Create, setD(0, 0.0), false},
        {"grid dY 0", CGOb_2D_GrR::Create, setD(1, 0.0), false},
        {"grid hZ 0", CGOb_2D_GrR::Create, setD(2, 0.0), true},
        {"grid nx 1", CGOb_2D_GrR::Create, setN(0, 1), true},
        {"circ r 0", CGOb_2D_C::Create, setD(0, 0.0), false},
        {"circ r stepped to 0", Make<CGOb_2D_C>(12, 1.0), [](CGOb& o) { return o.DecParamD(0); },
         false},
        {"circ n 3", CGOb_2D_C::Create, setN(0, 3), true},
        {"ell rx 0", CGOb_2D_E::Create, setD(0, 0.0), false},
        {"ell ry 0", CGOb_2D_E::Create, setD(1, 0.0), false},
        {"ell ry 1000", CGOb_2D_E::Create, setD(1, 1000.0), true},
        {"sec r 0", CGOb_2D_Sec::Create, setD(0, 0.0), false},
        {"sec A 0", CGOb_2D_Sec::Create, setD(1, 0.0), false},
        {"sec A stepped to 0", Make<CGOb_2D_Sec>(6, 5.0, 5.0),
         [](CGOb& o) { return o.DecParamD(1); }, false},
        {"sec A 180", CGOb_2D_Sec::Create, setD(1, 180.0), true},
        {"sec n 1 A 90", CGOb_2D_Sec::Create, setN(0, 1), true},
        {"sec n 1 at A 180", Make<CGOb_2D_Sec>(2, 5.0, 180.0), setN(0, 1), false},
        {"sec n 2 to 1 by step at A 180", Make<CGOb_2D_Sec>(2, 5.0, 180.0),
         [](CGOb& o) { return o.DecParamN(0); }, false},
        {"sec A 180 at n 1", Make<CGOb_2D_Sec>(1, 5.0, 90.0), setD(1, 180.0), false},
        {"seg r 0", CGOb_2D_Seg::Create, setD(0, 0.0), false},
        {"seg A 0", CGOb_2D_Seg::Create, setD(1, 0.0), false},
        {"seg A 360", CGOb_2D_Seg::Create, setD(1, 360.0), false},
        {"seg A stepped to 360", Make<CGOb_2D_Seg>(6, 5.0, 355.0),
         [](CGOb& o) { return o.IncParamD(1); }, false},
        {"seg A 355", CGOb_2D_Seg::Create, setD(1, 355.0), true},
        {"seg A 5", CGOb_2D_Seg::Create, setD(1, 5.0), true},
        {"seg n 2", CGOb_2D_Seg::Create, setN(0, 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CGOb> obj = c.make();
        const test::ObjectSnapshot before = test::Snapshot(*obj);
        EXPECT_EQ(c.edit(*obj), c.accepted);
        const test::ObjectSnapshot after = test::Snapshot(*obj);
        if (c.accepted) {
            // An accepted edit must leave a trace, so the tabled value has to differ from the
            // starting one: hZ goes from 0.1 to 0, the segment's n from 6 to 2.
            EXPECT_FALSE(test::SameBits(before, after));
            EXPECT_FALSE(obj->IsInvalid());
            test::ExpectValidMesh(*obj, SheetOptions(*obj));
        } else {
            EXPECT_TRUE(test::SameBits(before, after)) << "a refused edit changes nothing";
        }
    }
}

// ----- zones across topology rebuilds ----------------------------------------------------

TEST(FlatTypes, CountChangeKeepsZoneColoursAndTextures) {
    struct Case {
        const char* what;
        Maker make;
        int n;
        int vertices;
    };
    const Case cases[] = {
        {"circ 12 -> 13", CGOb_2D_C::Create, 13, 13},
        {"ell 12 -> 3", CGOb_2D_E::Create, 3, 3},
        {"sec 6 -> 18", CGOb_2D_Sec::Create, 18, 20},
        {"seg 6 -> 2", CGOb_2D_Seg::Create, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CGOb> obj = c.make();
        ASSERT_TRUE(obj->SetZoneColor(0, 0.1f, 0.2f, 0.3f, 1.0f));
        ASSERT_TRUE(obj->SetZoneColor(1, 0.9f, 0.8f, 0.7f, 0.5f));
        // FlagBit turns the mask into what SetZoneFlag expects; GetZoneFlags below is compared
        // with the mask itself.
        ASSERT_TRUE(obj->SetZoneFlag(1, FlagBit(GOBZ_SPECULAR), true));
        ASSERT_TRUE(obj->SetZoneTexture(1, CTx2_Grid::Create()));
        // Serves as an identity: a rebuild that dropped or copied the texture would return another
        // pointer.
        const CTx* tex = obj->GetZoneTexture(1);
        ASSERT_TRUE(obj->SetParamN(0, c.n));
        EXPECT_EQ(obj->GetVertexCount(), c.vertices);
        EXPECT_EQ(obj->GetFaceCount(), 2);
        float rgba[4] = {};
        obj->GetZoneColor(0, rgba);
        EXPECT_EQ(rgba[2], 0.3f);
        obj->GetZoneColor(1, rgba);
        EXPECT_EQ(rgba[0], 0.9f);
        EXPECT_EQ(rgba[3], 0.5f);
        EXPECT_EQ(obj->GetZoneFlags(1), GOBZ_SPECULAR);
        EXPECT_EQ(obj->GetZoneTexture(1), tex) << "the same texture object";
        // The rebuild makes new faces, so the zone flags must be written to them again; it is not
        // enough that the zone still holds them.
        EXPECT_EQ(obj->GetFaces()[1].GetZoneFlags(), GOBZ_SPECULAR) << "zones applied again";
        ASSERT_NE(obj->GetFaceColor(0), nullptr);
        EXPECT_EQ(obj->GetFaceColor(0)[0], 0.1f);
        test::ExpectValidMesh(*obj, SheetOptions(*obj));
    }
}

} // namespace
} // namespace korvel
