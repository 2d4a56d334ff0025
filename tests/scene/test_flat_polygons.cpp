// Triangle, quad and pentagon: vertices, validity veto, mesh, zones, frames and
// texture coordinates.

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "MeshHarness.h"
#include "scene/CGOb_2D_3.h"
#include "scene/CGOb_2D_4.h"
#include "scene/CGOb_2D_5.h"
#include "scene/CGSc.h"
#include "scene/GeomKit.h"

namespace korvel {
namespace {

// The count is an ASSERT because the loop indexes the object's vertices by the expected size; a
// mismatch ends this helper before a read out of range, though the calling test goes on.
void ExpectVertices(const CGOb& obj, const std::vector<CVec>& expected) {
    ASSERT_EQ(obj.GetVertexCount(), static_cast<int>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(obj.GetVertices()[k].x, expected[k].x, 1e-12) << "vertex " << k;
        EXPECT_NEAR(obj.GetVertices()[k].y, expected[k].y, 1e-12) << "vertex " << k;
        EXPECT_NEAR(obj.GetVertices()[k].z, expected[k].z, 1e-12) << "vertex " << k;
    }
}

std::vector<std::unique_ptr<CGOb>> AllFlatPolygons() {
    std::vector<std::unique_ptr<CGOb>> v;
    v.push_back(CGOb_2D_3::Create());
    v.push_back(CGOb_2D_4::Create());
    v.push_back(CGOb_2D_5::Create());
    return v;
}

TEST(FlatPolygons, DefaultShapes) {
    ExpectVertices(*CGOb_2D_3::Create(), {{-5, 0, 0}, {5, 0, 0}, {0, 10, 0}});
    ExpectVertices(*CGOb_2D_4::Create(), {{-5, 0, 0}, {5, 0, 0}, {5, 10, 0}, {-5, 10, 0}});
    ExpectVertices(*CGOb_2D_5::Create(),
                   {{-5, 0, 0}, {5, 0, 0}, {5, 10, 0}, {0, 12, 0}, {-5, 10, 0}});
}

TEST(FlatPolygons, MeshAnatomy) {
    for (const auto& obj : AllFlatPolygons()) {
        SCOPED_TRACE(obj->GetTypeName());
        const int n = obj->GetVertexCount();
        EXPECT_EQ(obj->GetEdgeCount(), n);
        EXPECT_EQ(obj->GetFaceCount(), 2);
        EXPECT_EQ(obj->GetRefCSCount(), 2);
        EXPECT_EQ(obj->GetZoneCount(), 2);
        EXPECT_EQ(obj->GetFaceZone(0), 0);
        EXPECT_EQ(obj->GetFaceZone(1), 1);
        EXPECT_EQ(obj->GetFlags(), GOB_NO_SELF_SHADOW);
        EXPECT_EQ(obj->GetFaces()[0].GetVertex(0), 0);
        // Back face: (1, 0, n-1, ..., 2).
        const std::vector<int>& back = obj->GetFaces()[1].GetVertices();
        // For the triangle the back face reads (1, 0, 2), where back[2] and back.back() are the
        // same entry; for the pentagon it reads (1, 0, 4, 3, 2).
        EXPECT_EQ(back[0], 1);
        EXPECT_EQ(back[1], 0);
        EXPECT_EQ(back[2], n - 1);
        EXPECT_EQ(back.back(), 2);
        // The outline runs counter-clockwise in the XY-plane, so the front normal is +Z; the
        // reversed index order turns the back normal to -Z.
        EXPECT_NEAR(obj->GetFaces()[0].GetNormal().z, 1.0, 1e-12);
        EXPECT_NEAR(obj->GetFaces()[1].GetNormal().z, -1.0, 1e-12);
        test::ExpectValidMesh(*obj, {.frontBackPairs = {{0, 1}}});
    }
}

TEST(FlatPolygons, MeshInvariantsHoldWhenPlacedInAParentFrame) {
    for (const auto& proto : AllFlatPolygons()) {
        SCOPED_TRACE(proto->GetTypeName());
        CGSc scene;
        scene.AddObject(CGOb_2D_4::Create());
        std::unique_ptr<CGOb> obj = proto->CreateDefault();
        obj->SetParentIndex(0);
        obj->SetRefCSIndex(1); // the parent's back face
        // The raw pointer is taken before the move, since obj is empty afterwards; it stays usable
        // as long as the scene keeps the object.
        CGOb* child = obj.get();
        scene.AddObject(std::move(obj));
        child->SetEulerAngle(0, 0.3);
        child->SetEulerAngle(1, 1.1);
        child->SetEulerAngle(2, -0.7);
        child->SetOriginXYZ(0, 2.5);
        child->SetOwnXYZ(1, -1.0);
        test::ExpectValidMesh(*child, {.frontBackPairs = {{0, 1}}});
        // Front face normal = own Z.
        EXPECT_NEAR(Dot(child->GetFaces()[0].GetNormal(), child->GetOwnCS().AxisZ()), 1.0, 1e-12);
    }
}

TEST(FlatPolygons, CentringMovesVerticesButNotTheReferencePoint) {
    auto tri = CGOb_2D_3::Create();
    const test::ObjectSnapshot before = test::Snapshot(*tri);
    // C* goes from 0 to 1 and the triangle of height 10 drops by half its height: the apex moves
    // from y 10 to 5 and the base from 0 to -5, while the reference point is still expected at y
    // 5.
    EXPECT_TRUE(tri->IncParamI(0));
    ExpectVertices(*tri, {{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}});
    EXPECT_EQ(tri->GetRefPoint(), (CVec{0, 5, 0}));
    EXPECT_EQ(tri->GetObjectCS().Origin(), (CVec{0, 5, 0}));
    const test::ObjectSnapshot after = test::Snapshot(*tri);
    EXPECT_EQ(after.faces, before.faces) << "stepping C* keeps the topology";
    EXPECT_EQ(after.edges, before.edges);
    EXPECT_FALSE(tri->IncParamI(0)) << "C* is at most 1";
}

TEST(FlatPolygons, VetoLeavesValueAndMeshBitIdentical) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CGOb>()> make;
        std::function<bool(CGOb&)> edit;
    };
    // The D indices follow the constructor order after C*: dX, x3, y3, x4, y4, x5, y5. With x4 = 8
    // the quad turns clockwise at vertex 3, from (0, 10) to (3, 0), cross product -30. With y4 = 5
    // the pentagon turns at vertex 4 from (-5, -5) to (-5, 5), cross product -50.
    const Case cases[] = {
        {"triangle y3 = 0", CGOb_2D_3::Create, [](CGOb& o) { return o.SetParamD(2, 0.0); }},
        {"triangle dX = 0", CGOb_2D_3::Create, [](CGOb& o) { return o.SetParamD(0, 0.0); }},
        {"triangle dX stepped to 0",
         [] { return std::unique_ptr<CGOb>(new CGOb_2D_3(0, 1.0, 0.0, 10.0)); },
         [](CGOb& o) { return o.DecParamD(0); }},
        {"quad x4 right of x3", CGOb_2D_4::Create, [](CGOb& o) { return o.SetParamD(3, 8.0); }},
        {"quad collinear 4-1-2",
         [] { return std::unique_ptr<CGOb>(new CGOb_2D_4(0, 10.0, 5.0, 10.0, -10.0, 10.0)); },
         [](CGOb& o) { return o.SetParamD(4, 0.0); }},
        {"quad dX = 0", CGOb_2D_4::Create, [](CGOb& o) { return o.SetParamD(0, 0.0); }},
        {"pentagon reflex vertex 4", CGOb_2D_5::Create,
         [](CGOb& o) { return o.SetParamD(4, 5.0); }},
        {"pentagon y4 = 0", CGOb_2D_5::Create, [](CGOb& o) { return o.SetParamD(4, 0.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CGOb> obj = c.make();
        const test::ObjectSnapshot before = test::Snapshot(*obj);
        EXPECT_FALSE(c.edit(*obj));
        // The snapshots must agree bit for bit, so putting back a value that differs by rounding
        // would fail here.
        EXPECT_TRUE(test::SameBits(before, test::Snapshot(*obj)));
    }
}

TEST(FlatPolygons, QuadWithThreeCollinearVerticesIsInvalid) {
    // (5, 0) -> (5, 10) -> (5, 20): vertex 3 between 2 and 4 on one line.
    CGOb_2D_4 quad(0, 10.0, 5.0, 10.0, 5.0, 20.0);
    EXPECT_EQ(quad.GetParamD(3), -5.0) << "an invalid value set falls back to the defaults";
    // The object now holds the defaults, so x4 = 5 would put vertex 4 onto vertex 3 at (5, 10).
    EXPECT_FALSE(quad.SetParamD(3, 5.0));
    // x3 = 0 alone still gives a convex quad; y3 = 0 then puts vertex 3 on the base edge. The &&
    // demands just one refusal and skips the second edit if the first is refused.
    EXPECT_FALSE(quad.SetParamD(1, 0.0) && quad.SetParamD(2, 0.0));
}

TEST(FlatPolygons, StarPentagonIsInvalid) {
    // Every turn of this outline is positive, yet it crosses itself (it winds twice).
    const std::vector<CVec> star{{-5, 0, 0}, {5, 0, 0}, {-18, 12, 0}, {3, 1, 0}, {13, 13, 0}};
    for (std::size_t i = 0; i < star.size(); ++i) {
        const CVec& p = star[(i + star.size() - 1) % star.size()];
        const CVec& v = star[i];
        const CVec& s = star[(i + 1) % star.size()];
        // Cross product of the incoming and outgoing side. At index 2 it is (-23)(-11) - 12 * 21 =
        // 1, barely positive, so a test of turn signs alone would take this outline for convex.
        EXPECT_GT((v.x - p.x) * (s.y - v.y) - (v.y - p.y) * (s.x - v.x), 0.0) << i;
    }
    EXPECT_FALSE(geom::IsStrictlyConvexCCW(star));

    CGOb_2D_5 fromValues(0, 10.0, -18.0, 12.0, 3.0, 1.0, 13.0, 13.0);
    EXPECT_EQ(fromValues.GetParamD(1), 5.0) << "refused by the value constructor: defaults";

    // Values written straight into the records, as a file reader does.
    auto pent = CGOb_2D_5::Create();
    // The order is that of the D indices. The direct write goes past the check in SetParamD, so
    // IsInvalid has to find the crossing from the stored values.
    const double v[] = {10.0, -18.0, 12.0, 3.0, 1.0, 13.0, 13.0};
    for (int k = 0; k < 7; ++k)
        pent->ParD(k)->value = v[k];
    EXPECT_TRUE(pent->IsInvalid());
}

TEST(FlatPolygons, ConvexPentagonsAreAccepted) {
    auto pent = CGOb_2D_5::Create();
    EXPECT_FALSE(pent->IsInvalid());
    EXPECT_TRUE(pent->SetParamD(3, 1.0)) << "x4 to 1 keeps it convex";
    EXPECT_TRUE(pent->SetParamD(4, 30.0)) << "y4 to 30";
    test::ExpectValidMesh(*pent, {.frontBackPairs = {{0, 1}}});
}

TEST(FlatPolygons, TextureCoordinates) {
    auto quad = CGOb_2D_4::Create();
    std::vector<double> uv;
    quad->GetTexCoords(0, uv);
    const std::vector<double> front{0, 0, 1, 0, 1, 1, 0, 1};
    ASSERT_EQ(uv.size(), front.size());
    for (std::size_t k = 0; k < uv.size(); ++k)
        EXPECT_NEAR(uv[k], front[k], 1e-12) << k;
    // Back face (1, 0, 3, 2) in its own mirrored frame.
    quad->GetTexCoords(1, uv);
    // Same list as the front: corner 0 is now vertex 1, and the frame's X axis runs from vertex 1
    // to vertex 0.
    const std::vector<double> back{0, 0, 1, 0, 1, 1, 0, 1};
    for (std::size_t k = 0; k < uv.size(); ++k)
        EXPECT_NEAR(uv[k], back[k], 1e-12) << k;
    // Face 2 does not exist; the eight values left from the back face must be cleared.
    quad->GetTexCoords(2, uv);
    EXPECT_TRUE(uv.empty());

    // Triangle: size = larger of width 10 and height 10.
    auto tri = CGOb_2D_3::Create();
    tri->GetTexCoords(0, uv);
    ASSERT_EQ(uv.size(), 6u);
    EXPECT_NEAR(uv[4], 0.5, 1e-12);
    EXPECT_NEAR(uv[5], 1.0, 1e-12);
}

TEST(FlatPolygons, FaceFramesOfFrontAndBack) {
    auto quad = CGOb_2D_4::Create();
    const CCS front = quad->GetRefCS(0);
    const CCS back = quad->GetRefCS(1);
    EXPECT_NEAR(front.AxisX().x, 1.0, 1e-12);
    EXPECT_NEAR(front.AxisZ().z, 1.0, 1e-12);
    EXPECT_NEAR(back.AxisX().x, -1.0, 1e-12);
    EXPECT_NEAR(back.AxisZ().z, -1.0, 1e-12);
    EXPECT_NEAR((front.Origin() - CVec{0, 5, 0}).Length(), 0.0, 1e-12);
    EXPECT_NEAR((back.Origin() - front.Origin()).Length(), 0.0, 1e-12);
}

TEST(FlatPolygons, ValueConstructorClampsAndFallsBack) {
    // Each value is clamped by itself: C* 5 to 1, dX 2000 to 1000, x3 -3000 to -1000. The result
    // is a valid triangle, so no defaults come in.
    CGOb_2D_3 tri(5, 2000.0, -3000.0, 7.0);
    EXPECT_EQ(tri.GetParamI(0), 1);
    EXPECT_EQ(tri.GetParamD(0), 1000.0);
    EXPECT_EQ(tri.GetParamD(1), -1000.0);
    // Zero height leaves no area, so the set gives way to the defaults, y3 = 10 among them.
    CGOb_2D_3 flat(0, 10.0, 0.0, 0.0);
    EXPECT_EQ(flat.GetParamD(2), 10.0);
    test::ExpectValidMesh(tri, {.frontBackPairs = {{0, 1}}});
}

TEST(FlatPolygons, ShellIsEmptyUntilCompleted) {
    CGOb_2D_5 shell;
    EXPECT_EQ(shell.GetParamCount(), 0);
    EXPECT_EQ(shell.GetVertexCount(), 0);
    EXPECT_EQ(shell.GetRefCSCount(), 0);
    // The default constructor leaves the object without parameters; the two Bind calls supply
    // them, N first. Eight is C* plus seven doubles.
    shell.BindParamsN();
    shell.BindParams();
    EXPECT_EQ(shell.GetParamCount(), 8);
    EXPECT_EQ(shell.GetParamD(3), 0.0) << "x4 default";
    EXPECT_EQ(shell.GetParamD(4), 12.0) << "y4 default";
}

} // namespace
} // namespace korvel
