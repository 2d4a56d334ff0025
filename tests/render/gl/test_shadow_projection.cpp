// Receiving planes, caster clipping and projection, and the choice of casters.

#include <cmath>

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "render/gl/CViewCamera.h"
#include "render/gl/SceneFaceWork.h"
#include "render/gl/ShadowProjection.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGSc.h"

namespace korvel::test {
namespace {

void ExpectPoint(const CVec& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_EQ(p.z, 0.0);
}

TEST(ShadowPlane, SunStraightAboveProjectsStraightDown) {
    ShadowPlane plane;
    ASSERT_TRUE(MakeShadowPlane(CVec(0, 0, 0), CVec(1, 0, 0), CVec(0.5, 0.5, 0), false,
                                CVec(0, 0, 1), plane));
    EXPECT_NEAR(plane.kx, 0.0, 1e-15);
    EXPECT_NEAR(plane.ky, 0.0, 1e-15);
    EXPECT_EQ(plane.frame.Origin(), CVec(0.5, 0.5, 0));
    EXPECT_NEAR(plane.frame.AxisZ().z, 1.0, 1e-15);
}

TEST(ShadowPlane, SlantedSunGivesTheFactors) {
    // Sun at 45 degrees toward +x: a point 1 above lands 1 further toward -x.
    const CVec sun = CUVec(CVec(1, 0, 1));
    ShadowPlane plane;
    ASSERT_TRUE(
        MakeShadowPlane(CVec(0, 0, 0), CVec(1, 0, 0), CVec(0.5, 0.5, 0), false, sun, plane));
    EXPECT_NEAR(plane.kx, -1.0, 1e-12);
    EXPECT_NEAR(plane.ky, 0.0, 1e-12);
}

TEST(ShadowPlane, FlipTurnsThePlaneTowardTheSun) {
    // The plane's normal is +z; flipped, the sun must be on the -z side of the face.
    ShadowPlane plane;
    EXPECT_FALSE(MakeShadowPlane(CVec(0, 0, 0), CVec(1, 0, 0), CVec(0.5, 0.5, 0), true,
                                 CVec(0, 0, 1), plane));
    ASSERT_TRUE(MakeShadowPlane(CVec(0, 0, 0), CVec(1, 0, 0), CVec(0.5, 0.5, 0), true,
                                CVec(0, 0, -1), plane));
    EXPECT_TRUE(plane.flip);
    EXPECT_NEAR(plane.frame.AxisZ().z, -1.0, 1e-15);
}

TEST(ShadowPlane, SunInOrNearThePlaneDrawsNothing) {
    ShadowPlane plane;
    const CVec a(0, 0, 0), b(1, 0, 0), c(0.5, 0.5, 0);
    EXPECT_FALSE(MakeShadowPlane(a, b, c, false, CVec(1, 0, 0), plane));
    EXPECT_FALSE(MakeShadowPlane(a, b, c, false, CUVec(CVec(1, 0, 1e-9)), plane));
    EXPECT_FALSE(MakeShadowPlane(a, b, c, false, CUVec(CVec(1, 0, -1e-3)), plane));
    EXPECT_TRUE(MakeShadowPlane(a, b, c, false, CUVec(CVec(1, 0, 1e-3)), plane));
    EXPECT_TRUE(std::isfinite(plane.kx));
    // Points that span no plane.
    EXPECT_FALSE(MakeShadowPlane(a, b, CVec(2, 0, 0), false, CVec(0, 0, 1), plane));
}

TEST(ProjectCaster, WhollyAboveProjectsEveryVertex) {
    std::vector<CVec> out;
    const std::vector<CVec> tri{CVec(0, 0, 1), CVec(1, 0, 1), CVec(0, 1, 2)};
    ProjectCaster(tri, -1.0, 0.5, out);
    ASSERT_EQ(out.size(), 3u);
    ExpectPoint(out[0], -1.0, 0.5);
    ExpectPoint(out[1], 0.0, 0.5);
    ExpectPoint(out[2], -2.0, 2.0);
}

TEST(ProjectCaster, BelowOrInThePlaneCastsNothing) {
    std::vector<CVec> out{CVec(9, 9, 9)};
    ProjectCaster(std::vector<CVec>{CVec(0, 0, -1), CVec(1, 0, -1), CVec(0, 1, -2)}, 0, 0, out);
    EXPECT_TRUE(out.empty());
    ProjectCaster(std::vector<CVec>{CVec(0, 0, 0), CVec(1, 0, 0), CVec(0, 1, 0)}, 0, 0, out);
    EXPECT_TRUE(out.empty());
}

TEST(ProjectCaster, TriangleWithOneVertexBelowCastsAQuadrilateral) {
    // Vertex 1 below; edges 0-1 and 1-2 cross the plane at their midpoints.
    const std::vector<CVec> tri{CVec(0, 0, 1), CVec(2, 0, -1), CVec(2, 2, 1)};
    std::vector<CVec> out;
    ProjectCaster(tri, 0.0, 0.0, out);
    ASSERT_EQ(out.size(), 4u);
    ExpectPoint(out[0], 0, 0);
    ExpectPoint(out[1], 1, 0); // crossing of 0-1
    ExpectPoint(out[2], 2, 1); // crossing of 1-2
    ExpectPoint(out[3], 2, 2);
}

TEST(ProjectCaster, CrossingsFollowTheSlantedProjection) {
    // The crossing point lies in the plane, so the projection leaves it where it is.
    const std::vector<CVec> tri{CVec(0, 0, 1), CVec(2, 0, -1), CVec(2, 2, 1)};
    std::vector<CVec> out;
    ProjectCaster(tri, -1.0, 0.25, out);
    ASSERT_EQ(out.size(), 4u);
    ExpectPoint(out[0], -1.0, 0.25);
    ExpectPoint(out[1], 1.0, 0.0);
    ExpectPoint(out[2], 2.0, 1.0);
    ExpectPoint(out[3], 1.0, 2.25);
}

TEST(ProjectCaster, TwoVerticesBelowLeaveATriangle) {
    // Start the walk at a below vertex whose predecessor is above.
    const std::vector<CVec> tri{CVec(2, 0, -1), CVec(2, 2, -1), CVec(0, 0, 1)};
    std::vector<CVec> out;
    ProjectCaster(tri, 0.0, 0.0, out);
    ASSERT_EQ(out.size(), 3u);
    ExpectPoint(out[0], 1, 0); // crossing of 2-0
    ExpectPoint(out[1], 1, 1); // crossing of 1-2
    ExpectPoint(out[2], 0, 0);
}

TEST(ProjectCaster, VertexOnThePlaneIsKept) {
    const std::vector<CVec> quad{CVec(0, 0, 0), CVec(1, 0, -1), CVec(1, 1, 0), CVec(0, 1, 1)};
    std::vector<CVec> out;
    ProjectCaster(quad, 0.0, 0.0, out);
    // 0 (on), 1 below between two not-above vertices: nothing, 2 (on), 3 (above).
    ASSERT_EQ(out.size(), 3u);
    ExpectPoint(out[0], 0, 0);
    ExpectPoint(out[1], 1, 1);
    ExpectPoint(out[2], 0, 1);
}

TEST(ProjectCaster, LargeCasterHasNoFixedLimit) {
    std::vector<CVec> ring;
    int notBelow = 0;
    for (int k = 0; k < 60; ++k) {
        const double a = 2.0 * std::acos(-1.0) * k / 60.0;
        ring.emplace_back(std::cos(a), std::sin(a), std::cos(a) + 0.8); // crosses the plane
        notBelow += ring.back().z >= 0.0 ? 1 : 0;
    }
    std::vector<CVec> out;
    ProjectCaster(ring, 0.0, 0.0, out);
    // The part on the sun side and the two crossings.
    EXPECT_EQ(out.size(), static_cast<std::size_t>(notBelow + 2));
    EXPECT_GT(out.size(), 38u);
}

// A box on a ground quad with the sun at equinox noon, 45 degrees north latitude.
struct CasterFixture : ::testing::Test {
    CasterFixture() {
        ground = AddRect(scene, 20.0, 20.0, 0.0, 0.0, 0.0);
        box = AddBox(scene, 2.0, 2.0, 4.0, 0.0, 0.0, 0.0);
        scene.UpdateExtent();
    }
    void Prepare() {
        GScViewState view = TopDownView();
        CViewCamera cam;
        cam.SetViewport(400, 300);
        cam.UpdateViewVolume(scene, view, 1280);
        cam.SetupModelView(view);
        cam.PassCameraToScene(scene, false);
        PrepareFaces(scene, true, work);
    }
    int GroundTop() const {
        for (int f = 0; f < ground->GetFaceCount(); ++f) {
            if (ground->GetFaces()[static_cast<std::size_t>(f)].GetNormal().z > 0.5) {
                return f;
            }
        }
        return -1;
    }
    int Triangles(int object, int face) {
        bool flip = false;
        tris.clear();
        BuildShadowTriangles(scene, work, object, face, scratch, tris, flip);
        return static_cast<int>(tris.size() / 3);
    }
    CGSc scene;
    CGOb* ground = nullptr;
    CGOb* box = nullptr;
    SceneFaceWork work;
    ShadowScratch scratch;
    std::vector<CVec> tris;
};

TEST_F(CasterFixture, BoxCastsOntoTheGroundNorthOfIt) {
    Prepare();
    ASSERT_GT(Triangles(0, GroundTop()), 0);
    // Every shadow point lies in the ground's plane, from the box's footprint northward.
    double maxY = -1e9;
    for (const CVec& p : tris) {
        EXPECT_NEAR(p.z, 0.0, 1e-9);
        EXPECT_GE(p.y, -1.0 - 1e-9);
        EXPECT_LE(std::fabs(p.x), 1.0 + 1e-9);
        maxY = std::max(maxY, p.y);
    }
    // The top edge at height 4 lands 4 north of the north face (sun at 45 degrees).
    EXPECT_NEAR(maxY, 5.0, 1e-9);
}

TEST_F(CasterFixture, NonShadowersCastNothing) {
    box->SetFlag(FlagBit(GOB_NO_SHADOWER), true);
    Prepare();
    EXPECT_EQ(Triangles(0, GroundTop()), 0);
    box->SetFlag(FlagBit(GOB_NO_SHADOWER), false);
    for (int z = 0; z < box->GetZoneCount(); ++z) {
        box->SetZoneFlag(z, FlagBit(GOBZ_NO_SHADOWER), true);
    }
    Prepare();
    EXPECT_EQ(Triangles(0, GroundTop()), 0);
}

TEST_F(CasterFixture, HiddenSurfaceStillCasts) {
    box->SetFlag(FlagBit(GOB_HIDE_SURFACE), true);
    Prepare();
    EXPECT_GT(Triangles(0, GroundTop()), 0);
}

TEST_F(CasterFixture, ConvexObjectNeverShadesItself) {
    ground->SetFlag(FlagBit(GOB_NO_SHADOWER), true);
    ASSERT_TRUE(box->HasFlag(GOB_NO_SELF_SHADOW));
    Prepare();
    for (int f = 0; f < box->GetFaceCount(); ++f) {
        if (box->GetFaces()[static_cast<std::size_t>(f)].RenderBits() & GOBF_SUNLIT) {
            EXPECT_EQ(Triangles(1, f), 0);
        }
    }
}

TEST(CasterSelfShadow, RowsOfOneArrayShadeEachOtherUnlessSelfShadowIsOff) {
    // Three rows tilted 60 degrees to the south, close together: with the sun due south
    // at 45 degrees each row shades the one north of it.
    CGSc scene;
    const int i =
        scene.AddObject(std::make_unique<CGOb_RArrI>(1, 3, 2.0, 2.0, 0.0, 0.2, 0.5, 60.0));
    CGOb* arr = scene.GetObjectAt(i);
    ASSERT_FALSE(arr->HasFlag(GOB_NO_SELF_SHADOW));
    scene.UpdateExtent();
    auto count = [&] {
        GScViewState view = TopDownView();
        CViewCamera cam;
        cam.SetViewport(400, 300);
        cam.UpdateViewVolume(scene, view, 1280);
        cam.SetupModelView(view);
        cam.PassCameraToScene(scene, false);
        SceneFaceWork work;
        PrepareFaces(scene, true, work);
        ShadowScratch scratch;
        std::vector<CVec> tris;
        int total = 0;
        for (int f = 0; f < arr->GetFaceCount(); ++f) {
            bool flip = false;
            if (arr->GetFaces()[static_cast<std::size_t>(f)].RenderBits() & GOBF_SUNLIT) {
                BuildShadowTriangles(scene, work, 0, f, scratch, tris, flip);
                total += static_cast<int>(tris.size() / 3);
            }
        }
        return total;
    };
    EXPECT_GT(count(), 0);
    arr->SetFlag(FlagBit(GOB_NO_SELF_SHADOW), true);
    EXPECT_EQ(count(), 0);
}

TEST_F(CasterFixture, SunInTheReceiverPlaneGivesNoTriangles) {
    Prepare();
    // The east wall's plane contains the noon sun (it comes from due south).
    for (int f = 0; f < box->GetFaceCount(); ++f) {
        const CGObFace& face = box->GetFaces()[static_cast<std::size_t>(f)];
        if (face.GetNormal().x > 0.5) {
            bool flip = false;
            EXPECT_FALSE(BuildShadowTriangles(scene, work, 1, f, scratch, tris, flip));
            EXPECT_TRUE(tris.empty());
        }
    }
}

TEST_F(CasterFixture, OutOfRangeReceiversAreRefused) {
    Prepare();
    bool flip = true;
    EXPECT_FALSE(BuildShadowTriangles(scene, work, 7, 0, scratch, tris, flip));
    EXPECT_FALSE(BuildShadowTriangles(scene, work, 0, 99, scratch, tris, flip));
    EXPECT_FALSE(flip);
}

} // namespace
} // namespace korvel::test
