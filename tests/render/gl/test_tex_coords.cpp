// Texture coordinates of faces for every projection type, without OpenGL.

#include <cmath>

#include <ostream>

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "render/gl/FaceTexCoords.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/TxProjection.h"
#include "scene/CGSc.h"

namespace korvel::test {
namespace {

constexpr double kTol = 1e-12;

CTx Plain() {
    return CTx(2, 6, 6);
}

TEST(TransformUV, DefaultsLeaveThePairAlone) {
    const CTx tx(2, 6, 6);
    double u = 0.3;
    double v = 0.9;
    TransformUV(tx, u, v);
    EXPECT_NEAR(u, 0.3, kTol);
    EXPECT_NEAR(v, 0.9, kTol);
}

TEST(TransformUV, ShiftRotationAndMagnification) {
    CTx tx(2, 6, 6);
    tx.SetMagnX(2.0);
    double u = 1.0;
    double v = 0.5;
    TransformUV(tx, u, v);
    EXPECT_NEAR(u, 0.75, kTol); // the picture is drawn twice as wide
    EXPECT_NEAR(v, 0.5, kTol);

    CTx rot(2, 6, 6);
    rot.SetRotation(90.0);
    u = 1.0;
    v = 0.5;
    TransformUV(rot, u, v);
    EXPECT_NEAR(u, 0.5, 1e-12);
    EXPECT_NEAR(v, 0.0, 1e-12);

    CTx moved(2, 6, 6);
    moved.SetMoveX(0.25);
    moved.SetMoveY(-0.1);
    const double in[2] = {0.75, 0.4};
    double out[2];
    TransformUVTo(moved, in, out);
    EXPECT_NEAR(out[0], 0.5, kTol);
    EXPECT_NEAR(out[1], 0.5, kTol);
}

TEST(TransformUV, PictureKeepsItsProportionsWhenAsked) {
    CTx2_BMP pic(kTxNew, "picture.bmp");
    pic.SetIntParam(CTx2_BMP::kAspect, 1);
    pic.SetPicAspect(0.5); // twice as high as wide: ku doubled
    double u = 0.75;
    double v = 0.75;
    TransformUV(pic, u, v);
    EXPECT_NEAR(u, 1.0, kTol);
    EXPECT_NEAR(v, 0.75, kTol);

    pic.SetPicAspect(2.0); // twice as wide: kv doubled
    u = 0.75;
    v = 0.75;
    TransformUV(pic, u, v);
    EXPECT_NEAR(u, 0.75, kTol);
    EXPECT_NEAR(v, 1.0, kTol);

    pic.SetIntParam(CTx2_BMP::kAspect, 0);
    u = 0.75;
    v = 0.75;
    TransformUV(pic, u, v);
    EXPECT_NEAR(u, 0.75, kTol);
    EXPECT_NEAR(v, 0.75, kTol);
}

struct AxisCase {
    int prType;
    CVec normal;
    int m;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << "type " << c.prType << " n (" << c.normal.x << "," << c.normal.y << "," << c.normal.z
        << ")";
}

class AxisCases : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisCases, SideOfTheProjection) {
    EXPECT_EQ(TxAxisCase(GetParam().prType, GetParam().normal), GetParam().m);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AxisCases,
    ::testing::Values(AxisCase{1, CVec(1, 0, 0), 3}, AxisCase{1, CVec(-1, 0, 0), 2},
                      AxisCase{1, CVec(0, 0, 1), 2}, AxisCase{2, CVec(0, 1, 0), 4},
                      AxisCase{2, CVec(0, -1, 0), 1}, AxisCase{3, CVec(0, 0, 1), 0},
                      AxisCase{3, CVec(0, 0, -1), 5}, AxisCase{3, CVec(1, 0, 0), 5},
                      // Cube: the largest component, ties to the earlier candidate.
                      AxisCase{4, CVec(0, 0.7071, 0.7071), 0},
                      AxisCase{4, CVec(0.7071, 0.7071, 0), 4},
                      AxisCase{4, CVec(-0.7071, -0.7071, 0), 1},
                      AxisCase{4, CVec(0.1, -0.2, -0.97), 5}, AxisCase{4, CVec(0.9, 0.1, 0.1), 3},
                      AxisCase{4, CVec(-0.9, 0.1, 0.1), 2}, AxisCase{5, CVec(0, 0, 1), -1},
                      AxisCase{0, CVec(0, 0, 1), -1}));

struct PointCase {
    int prType;
    int m;
    CVec p;
    CVec n;
    double pu;
    double pv;
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << "type " << c.prType << " m " << c.m << " p (" << c.p.x << "," << c.p.y << "," << c.p.z
        << ")";
}

class ProjectPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(ProjectPoint, Pair) {
    double pu = -1.0;
    double pv = -1.0;
    TxProjectPoint(GetParam().prType, GetParam().m, GetParam().p, GetParam().n, pu, pv);
    EXPECT_NEAR(pu, GetParam().pu, 1e-12);
    EXPECT_NEAR(pv, GetParam().pv, 1e-12);
}

const CVec kUp(0, 0, 1);

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectPoint,
    ::testing::Values(
        // Axis and cube sides.
        PointCase{3, 0, CVec(0.2, 0.3, 0.4), kUp, 0.7, 0.8},
        PointCase{3, 5, CVec(0.2, 0.3, 0.4), kUp, 0.7, 0.2},
        PointCase{2, 1, CVec(0.2, 0.3, 0.4), kUp, 0.7, 0.9},
        PointCase{1, 2, CVec(0.2, 0.3, 0.4), kUp, 0.2, 0.9},
        PointCase{1, 3, CVec(0.2, 0.3, 0.4), kUp, 0.8, 0.9},
        PointCase{2, 4, CVec(0.2, 0.3, 0.4), kUp, 0.3, 0.9},
        // Cylinder: -y at u 0.5, +x at 0.75, -x at 0.25; v is z over the diameter.
        PointCase{5, -1, CVec(0, -2, 1), CVec(0, -1, 0), 0.5, 0.75},
        PointCase{5, -1, CVec(2, 0, 0), CVec(1, 0, 0), 0.75, 0.5},
        PointCase{5, -1, CVec(-2, 0, 0), CVec(-1, 0, 0), 0.25, 0.5},
        // Sphere: straight above the centre at v 0.75, u from the normal (+x: 0.75).
        PointCase{6, -1, CVec(0, 0, 3), CVec(1, 0, 0), 0.75, 0.75},
        PointCase{6, -1, CVec(0, 0, -3), CVec(0, -1, 0), 0.5, 0.25},
        PointCase{6, -1, CVec(0, -1, 0), CVec(0, -1, 0), 0.5, 0.5},
        // Face: the plane's own x and y.
        PointCase{7, -1, CVec(0.1, -0.2, 5), kUp, 0.6, 0.3}));

TEST(ProjectPoint, NoNaNOnTheAxisOrAtTheCentre) {
    const CVec cases[] = {CVec(0, 0, 0), CVec(0, 0, 2), CVec(0, 0, -2), CVec(1e-12, 0, 1)};
    for (int prType : {5, 6}) {
        for (const CVec& p : cases) {
            // A face normal along the axis gives no angle either.
            for (const CVec& n : {CVec(0, 0, 1), CVec(0, 1, 0), CVec(-1, 0, 0)}) {
                double pu = 0.0;
                double pv = 0.0;
                TxProjectPoint(prType, -1, p, n, pu, pv);
                EXPECT_TRUE(std::isfinite(pu)) << prType;
                EXPECT_TRUE(std::isfinite(pv)) << prType;
                EXPECT_GE(pv, 0.0);
                EXPECT_LE(pv, 1.0);
            }
        }
    }
    // Above the axis the cylinder takes the top edge, below it the bottom edge.
    double pu = 0.0;
    double pv = 0.0;
    TxProjectPoint(5, -1, CVec(0, 0, 2), CVec(0, 0, 1), pu, pv);
    EXPECT_EQ(pu, 0.5);
    EXPECT_EQ(pv, 1.0);
    TxProjectPoint(5, -1, CVec(0, 0, -2), CVec(0, 0, -1), pu, pv);
    EXPECT_EQ(pv, 0.0);
}

// A 4 x 2 rectangle centred at (10, 0, 0) (radius sqrt 5) and a 2 x 2 one at the origin.
struct FaceFixture : ::testing::Test {
    FaceFixture() {
        rect = AddRect(scene, 4.0, 2.0, 10.0, 0.0, 0.0);
        AddRect(scene, 2.0, 2.0, 0.0, 0.0, 0.0);
        scene.UpdateExtent();
    }
    int FaceWithNormalZ(double sign) const {
        for (int f = 0; f < rect->GetFaceCount(); ++f) {
            if (rect->GetFaces()[static_cast<std::size_t>(f)].GetNormal().z * sign > 0.5) {
                return f;
            }
        }
        return -1;
    }
    CVec Vertex(int face, int k) const {
        return rect->GetVertices()[static_cast<std::size_t>(
            rect->GetFaces()[static_cast<std::size_t>(face)].GetVertex(k))];
    }
    CGSc scene;
    CGOb* rect = nullptr;
    std::vector<double> uv;
};

TEST_F(FaceFixture, AlongZInTheObjectFrameScaledByItsRadius) {
    CTx tx = Plain();
    tx.SetPrType(3);
    const int up = FaceWithNormalZ(1.0);
    SetFaceTexCoords(scene, 0, up, tx, rect->GetFaceCS(up), uv);
    ASSERT_EQ(uv.size(), 8u);
    const double r = rect->GetBoundRadius();
    EXPECT_NEAR(r, std::sqrt(5.0), 1e-12);
    for (int k = 0; k < 4; ++k) {
        const CVec v = Vertex(up, k);
        EXPECT_NEAR(uv[2 * k], (v.x - 10.0) / r + 0.5, 1e-12);
        EXPECT_NEAR(uv[2 * k + 1], v.y / r + 0.5, 1e-12);
    }
    // Facing down, v is mirrored.
    const int down = FaceWithNormalZ(-1.0);
    SetFaceTexCoords(scene, 0, down, tx, rect->GetFaceCS(down), uv);
    for (int k = 0; k < 4; ++k) {
        const CVec v = Vertex(down, k);
        EXPECT_NEAR(uv[2 * k], (v.x - 10.0) / r + 0.5, 1e-12);
        EXPECT_NEAR(uv[2 * k + 1], 0.5 - v.y / r, 1e-12);
    }
}

TEST_F(FaceFixture, SceneFrameAndSceneScale) {
    CTx tx = Plain();
    tx.SetPrType(3);
    tx.SetPrCS(0);
    tx.SetScale(0);
    const int up = FaceWithNormalZ(1.0);
    SetFaceTexCoords(scene, 0, up, tx, rect->GetFaceCS(up), uv);
    const CVec c = scene.GetCenter();
    const double R = scene.GetFullRadius();
    for (int k = 0; k < 4; ++k) {
        const CVec v = Vertex(up, k);
        EXPECT_NEAR(uv[2 * k], (v.x - c.x) / R + 0.5, 1e-12);
        EXPECT_NEAR(uv[2 * k + 1], (v.y - c.y) / R + 0.5, 1e-12);
    }
    // The object's own radius as the unit.
    tx.SetScale(3);
    ASSERT_EQ(TexProjectionScale(scene, 0, tx), 1.0 / rect->GetBoundRadius());
}

TEST_F(FaceFixture, GenericTakesTheTypesPairsAndTransformsThem) {
    CTx tx = Plain();
    const int up = FaceWithNormalZ(1.0);
    std::vector<double> own;
    rect->GetTexCoords(up, own);
    tx.SetMagnX(2.0);
    SetFaceTexCoords(scene, 0, up, tx, rect->GetFaceCS(up), uv);
    ASSERT_EQ(uv.size(), own.size());
    for (std::size_t i = 0; i < uv.size(); i += 2) {
        EXPECT_NEAR(uv[i], (own[i] - 0.5) * 0.5 + 0.5, 1e-12);
        EXPECT_NEAR(uv[i + 1], own[i + 1], 1e-12);
    }
}

TEST_F(FaceFixture, FaceProjectionUsesTheFaceFrame) {
    CTx tx = Plain();
    tx.SetPrType(7);
    const int up = FaceWithNormalZ(1.0);
    const CCS faceCS = rect->GetFaceCS(up);
    SetFaceTexCoords(scene, 0, up, tx, faceCS, uv);
    const double k = 1.0 / rect->GetBoundRadius();
    for (int i = 0; i < 4; ++i) {
        const CVec p = faceCS.ToLocal(Vertex(up, i));
        EXPECT_NEAR(uv[2 * i], k * p.x + 0.5, 1e-12);
        EXPECT_NEAR(uv[2 * i + 1], k * p.y + 0.5, 1e-12);
    }
}

TEST_F(FaceFixture, ParentLinksOutsideTheSceneOrInACircleFallBackToTheObject) {
    CTx tx = Plain();
    tx.SetPrType(3);
    const CGOb& other = *scene.GetObjectAt(1);
    // Parent index names no object.
    rect->StoreParentIndex(7);
    for (int cs : {1, 2}) {
        tx.SetPrCS(cs);
        tx.SetScale(cs);
        EXPECT_EQ(TexProjectionFrame(scene, 0, tx, CCS{}), rect->GetObjectCS());
        EXPECT_EQ(TexProjectionScale(scene, 0, tx), 1.0 / rect->GetBoundRadius());
    }
    // A circle of parents: 0 -> 1 -> 0.
    rect->StoreParentIndex(1);
    scene.GetObjectAt(1)->StoreParentIndex(0);
    scene.MarkLinksChanged();
    tx.SetPrCS(1);
    tx.SetScale(1);
    EXPECT_EQ(TexProjectionFrame(scene, 0, tx, CCS{}), rect->GetObjectCS());
    EXPECT_EQ(TexProjectionScale(scene, 0, tx), 1.0 / rect->GetBoundRadius());
    // The parent itself is found.
    tx.SetPrCS(2);
    tx.SetScale(2);
    EXPECT_EQ(TexProjectionFrame(scene, 0, tx, CCS{}), other.GetObjectCS());
    EXPECT_EQ(TexProjectionScale(scene, 0, tx), 1.0 / other.GetBoundRadius());
    const int up = FaceWithNormalZ(1.0);
    SetFaceTexCoords(scene, 0, up, tx, rect->GetFaceCS(up), uv);
    EXPECT_EQ(uv.size(), 8u);
}

TEST_F(FaceFixture, RootParentIsTheTopOfTheChain) {
    rect->StoreParentIndex(1);
    scene.MarkLinksChanged();
    CTx tx = Plain();
    tx.SetPrType(4);
    tx.SetPrCS(1);
    tx.SetScale(1);
    const CGOb& root = *scene.GetObjectAt(1);
    EXPECT_EQ(TexProjectionFrame(scene, 0, tx, CCS{}), root.GetObjectCS());
    EXPECT_EQ(TexProjectionScale(scene, 0, tx), 1.0 / root.GetBoundRadius());
}

TEST_F(FaceFixture, NoFaceNoPairs) {
    CTx tx = Plain();
    tx.SetPrType(3);
    uv.assign(3, 1.0);
    SetFaceTexCoords(scene, 0, 99, tx, CCS{}, uv);
    EXPECT_TRUE(uv.empty());
    SetFaceTexCoords(scene, 5, 0, tx, CCS{}, uv);
    EXPECT_TRUE(uv.empty());
}

} // namespace
} // namespace korvel::test
