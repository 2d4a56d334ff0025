// The object base: mesh building and its refusals, face planes, bounds, zones,
// flags, colours, parameters, placement setters and zone textures.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MeshHarness.h"
#include "render/texture/CTx.h"
#include "render/texture/CTx1_Grid.h"
#include "render/texture/CTx2_Grid.h"
#include "render/texture/TextureTypeRegistry.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/GeomKit.h"

namespace korvel {
namespace {

// A flat regular n-gon with a count parameter, for the topology rebuild paths.
class TestNGon : public CGOb {
public:
    TestNGon() : m_n(3, 36, 6), m_r(0.0, 100.0, 1.0, 5.0) {}
    explicit TestNGon(int n) : TestNGon() {
        m_n.SetValue(n);
        FinishConstruction();
    }
    void BindParamsN() override { BindTableN({&m_n}); }
    void BindParams() override { BindTables({}, {&m_r}); }
    bool IsInvalid() const override { return m_r.value <= 0.0; }
    void BuildTopology() override { geom::BuildFlatSheet(*this, m_n.value); }
    bool SetupZones() override { return geom::SetupFlatZones(*this); }
    void ComputeVertices() override {
        geom::SetLocalVertices(*this, geom::RingPoints(m_n.value, m_r.value, m_r.value, 0.0));
        geom::SetLocalReferencePoint(*this, CVec{});
    }
    std::unique_ptr<CGOb> CreateDefault() const override { return std::make_unique<TestNGon>(6); }

    CParN m_n;
    CParD m_r;
};

TEST(ObjectMesh, AddFaceTakesThreeToSixValidIndices) {
    struct Case {
        int nV;
        int a, b, c, d, e, f;
        int expect; // face index or -1
        int corners;
    };
    const Case cases[] = {
        {8, 0, 1, 2, -1, 5, 6, 0, 3},    // -1 ends the list
        {8, 0, 1, 2, 3, 4, 5, 0, 6},     // six vertices
        {8, 0, 1, 1, 2, -1, -1, -1, 0},  // repeated index
        {4, 0, 1, 2, 3, 0, -1, -1, 0},   // more corners than the mesh has vertices
        {8, 0, 1, 8, -1, -1, -1, -1, 0}, // c out of range
        {8, -1, 1, 2, -1, -1, -1, -1, 0},
        {8, 0, 1, 2, 9, 3, -1, 0, 3}, // an invalid d ends the list too
    };
    for (const Case& c : cases) {
        CGOb obj;
        obj.AllocMesh(c.nV, 1, 1);
        EXPECT_EQ(obj.AddFace(c.a, c.b, c.c, c.d, c.e, c.f), c.expect)
            << c.a << c.b << c.c << c.d << c.e << c.f;
        if (c.expect >= 0) {
            EXPECT_EQ(obj.GetFaces()[0].GetVertexCount(), c.corners);
        }
        EXPECT_EQ(obj.GetFaceFillCount(), c.expect >= 0 ? 1 : 0);
    }
}

TEST(ObjectMesh, AddFaceNRefusalsAndFullSlots) {
    CGOb obj;
    obj.AllocMesh(5, 1, 2);
    const int dup[] = {0, 1, 2, 1};
    const int outside[] = {0, 1, 5};
    const int two[] = {0, 1};
    const int ok[] = {4, 3, 2, 1, 0};
    EXPECT_EQ(obj.AddFaceN(4, dup), -1);
    EXPECT_EQ(obj.AddFaceN(3, outside), -1);
    EXPECT_EQ(obj.AddFaceN(2, two), -1);
    EXPECT_EQ(obj.AddFaceN(3, nullptr), -1);
    EXPECT_EQ(obj.AddFaceN(5, ok), 0);
    EXPECT_EQ(obj.AddFaceN(5, ok), 1);
    EXPECT_EQ(obj.AddFaceN(5, ok), -1) << "no free slot";
    EXPECT_EQ(obj.AddFace(0, 1, 2), -1);

    CGOb tiny;
    tiny.AllocMesh(2, 1, 1);
    EXPECT_EQ(tiny.GetFaceCount(), 0) << "two vertices get no face slots";
    EXPECT_EQ(tiny.AddFace(0, 1, 0), -1);
}

TEST(ObjectMesh, AddEdgeRefusals) {
    CGOb obj;
    obj.AllocMesh(3, 2, 1);
    obj.AddEdge(2, 2);
    obj.AddEdge(0, 3);
    obj.AddEdge(-1, 0);
    EXPECT_EQ(obj.GetEdgeFillCount(), 0);
    obj.AddEdge(0, 1);
    obj.AddEdge(1, 2);
    obj.AddEdge(2, 0); // no slot left
    EXPECT_EQ(obj.GetEdgeFillCount(), 2);
    EXPECT_EQ(obj.GetEdges()[1], (CGObEdge{1, 2}));
}

TEST(ObjectMesh, AllocMeshOnceAndReferenceFrameLimit) {
    CGOb obj;
    obj.AllocMesh(4, 3, 1200);
    EXPECT_EQ(obj.GetFaceCount(), 1200);
    EXPECT_EQ(obj.GetRefCSCount(), GOB_MAX_REFCS);
    obj.AllocMesh(10, 10, 10);
    EXPECT_EQ(obj.GetVertexCount(), 4) << "a second allocation is ignored";
    obj.FreeTopology();
    EXPECT_EQ(obj.GetVertexCount(), 0);
    EXPECT_EQ(obj.GetFaceCount(), 0);
    EXPECT_EQ(obj.GetRefCSCount(), GOB_MAX_REFCS) << "kept by FreeTopology";
    obj.AllocMesh(0, 3, 3);
    EXPECT_EQ(obj.GetVertexCount(), 0);
}

TEST(ObjectFace, UpdatePlaneMeasuresAndRefusesCollinear) {
    const std::vector<CVec> v{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {1, 0, 0}, {2, 0, 0}};
    CGObFace rect({0, 1, 2, 3});
    EXPECT_TRUE(rect.UpdatePlane(v));
    EXPECT_NEAR(rect.GetCenter().x, 2.0, 1e-12);
    EXPECT_NEAR(rect.GetCenter().y, 1.0, 1e-12);
    EXPECT_NEAR(rect.GetNormal().z, 1.0, 1e-12);
    EXPECT_NEAR(rect.GetRadius(), std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(rect.RendererValues()[2], 4.0, 1e-12);
    EXPECT_NEAR(rect.RendererValues()[4], 2.0, 1e-12);

    CGObFace flatLine({0, 4, 5});
    EXPECT_FALSE(flatLine.UpdatePlane(v));
    EXPECT_EQ(flatLine.GetNormal(), CUVec());

    CGObFace empty;
    EXPECT_FALSE(empty.UpdatePlane(v));
    EXPECT_EQ(empty.GetRadius(), 0.0);
    EXPECT_EQ(empty.RenderBits(), 0x38);
}

TEST(ObjectBounds, SphereOfTheOwnBox) {
    TestNGon obj(4);
    ASSERT_EQ(obj.GetVertexCount(), 4);
    EXPECT_NEAR(obj.GetBoundRadius(), 5.0, 1e-12);
    EXPECT_NEAR(obj.GetBoundCenter().Length(), 0.0, 1e-12);
    test::ExpectValidMesh(obj, {.frontBackPairs = {{0, 1}}});
}

TEST(ObjectTexCoords, BaseUsesUnitScaleWithoutRadius) {
    CGOb obj;
    obj.AllocMesh(3, 0, 1);
    obj.AddFace(0, 1, 2);
    obj.SetVertex(1, {1, 0, 0});
    obj.SetVertex(2, {0, 1, 0});
    // Never measured: radius 0. The coordinates stay finite.
    std::vector<double> uv;
    obj.GetTexCoords(0, uv);
    ASSERT_EQ(uv.size(), 6u);
    for (double c : uv)
        EXPECT_TRUE(std::isfinite(c));
    obj.GetTexCoords(1, uv);
    EXPECT_TRUE(uv.empty());
}

TEST(ObjectZones, SetupWithoutFacesTouchesNothing) {
    CGOb obj;
    obj.SetZoneCount(2);
    EXPECT_FALSE(obj.SetupZones());
    EXPECT_FALSE(obj.HasZoneArrays());
    EXPECT_FALSE(obj.HasZoneMap());
    EXPECT_FALSE(obj.SetZoneColor(0, 1, 0, 0, 1));
    EXPECT_EQ(obj.GetZoneTexture(0), nullptr);
}

TEST(ObjectZones, FlagsColoursAndIndexChecks) {
    TestNGon obj(5);
    // A zone with no faces: only the word changes.
    CGOb bare;
    bare.AllocMesh(3, 0, 1);
    bare.AddFace(0, 1, 2);
    bare.SetZoneCount(2);
    ASSERT_TRUE(bare.SetupZones());
    bare.ApplyZoneColors();
    EXPECT_TRUE(bare.SetZoneFlag(1, FlagBit(GOBZ_HIDDEN), true));
    EXPECT_EQ(bare.GetZoneFlags(1), GOBZ_HIDDEN);
    EXPECT_EQ(bare.GetFaces()[0].GetZoneFlags(), 0u);

    EXPECT_TRUE(obj.SetZoneFlag(1, FlagBit(GOBZ_SPECULAR), true));
    EXPECT_FALSE(obj.SetZoneFlag(1, FlagBit(GOBZ_SPECULAR), true));
    EXPECT_EQ(obj.GetFaces()[1].GetZoneFlags(), GOBZ_SPECULAR);
    EXPECT_EQ(obj.GetFaces()[0].GetZoneFlags(), 0u);
    EXPECT_TRUE(obj.ToggleZoneFlag(1, FlagBit(GOBZ_SPECULAR)));
    EXPECT_EQ(obj.GetFaces()[1].GetZoneFlags(), 0u);

    EXPECT_TRUE(obj.SetZoneColor(0, 1.5f, -0.2f, 0.5f, 1.0f));
    float rgba[4] = {0, 0, 0, 0};
    EXPECT_TRUE(obj.GetZoneColor(0, rgba));
    EXPECT_EQ(rgba[0], 1.0f);
    EXPECT_EQ(rgba[1], 0.0f);
    EXPECT_EQ(rgba[2], 0.5f);
    EXPECT_FALSE(obj.GetZoneColor(0, rgba)) << "the caller already holds these values";
    EXPECT_FALSE(obj.SetZoneColor(0, 1.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(obj.GetFaceColor(0)[0], 1.0f);

    for (int z : {-1, 2, 1000}) {
        EXPECT_FALSE(obj.SetZoneFlag(z, 0, true)) << z;
        EXPECT_FALSE(obj.ToggleZoneFlag(z, 0)) << z;
        EXPECT_FALSE(obj.SetZoneColor(z, 0, 0, 0, 0)) << z;
        EXPECT_FALSE(obj.GetZoneColor(z, rgba)) << z;
        EXPECT_EQ(obj.GetZoneFlags(z), 0u) << z;
        EXPECT_EQ(obj.GetZoneTexture(z), nullptr) << z;
        EXPECT_FALSE(obj.RemoveZoneTexture(z)) << z;
        EXPECT_FALSE(obj.SetZoneTexture(z, CTx2_Grid::Create())) << z;
        EXPECT_FALSE(obj.StoreZoneFlags(z, 1)) << z;
        EXPECT_EQ(obj.GetZone(z), nullptr) << z;
    }
    EXPECT_FALSE(obj.SetFaceZone(0, 2));
    EXPECT_FALSE(obj.SetFaceZone(2, 0));
}

TEST(ObjectZones, ArraysGrowWithTheZoneCount) {
    CGOb obj;
    obj.AllocMesh(4, 0, 3);
    obj.AddFace(0, 1, 2);
    obj.AddFace(0, 2, 3);
    obj.AddFace(0, 3, 1);
    obj.SetZoneCount(2);
    ASSERT_TRUE(obj.SetupZones());
    ASSERT_TRUE(obj.SetZoneColor(1, 0, 0, 1, 1));
    obj.SetZoneCount(3);
    ASSERT_TRUE(obj.SetupZones());
    EXPECT_TRUE(obj.SetFaceZone(2, 2));
    obj.ApplyZoneColors();
    EXPECT_EQ(obj.GetFaces()[2].GetZone(), 2);
    EXPECT_EQ(obj.GetFaceColor(2)[0], 0.753f) << "a new zone has the default colour";
    float rgba[4] = {};
    obj.GetZoneColor(1, rgba);
    EXPECT_EQ(rgba[2], 1.0f) << "existing zones keep theirs";
}

TEST(ObjectZones, SurviveTopologyRebuild) {
    TestNGon obj(5);
    ASSERT_TRUE(obj.SetZoneColor(1, 0.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_TRUE(obj.SetZoneFlag(1, FlagBit(GOBZ_NO_SHADOWER), true));
    ASSERT_TRUE(obj.SetZoneTexture(1, CTx2_Grid::Create()));
    const CTx* tex = obj.GetZoneTexture(1);

    EXPECT_TRUE(obj.SetParamN(0, 9));
    EXPECT_EQ(obj.GetVertexCount(), 9);
    EXPECT_EQ(obj.GetFaceCount(), 2);
    EXPECT_EQ(obj.GetZoneTexture(1), tex);
    EXPECT_EQ(obj.GetFaces()[1].GetZoneFlags(), GOBZ_NO_SHADOWER);
    EXPECT_EQ(obj.GetFaceColor(1)[2], 1.0f);
    test::ExpectValidMesh(obj, {.frontBackPairs = {{0, 1}}});
}

TEST(ObjectZones, TextureReplacementKeepsBaseSettings) {
    TestNGon obj(4);
    auto first = CTx2_Grid::Create();
    first->SetAlphaByte(100);
    ASSERT_TRUE(first->SetSizeExponents(3, 4));
    ASSERT_TRUE(obj.SetZoneTexture(0, std::move(first)));

    // 2D by 2D: the old exponents and settings survive.
    ASSERT_TRUE(obj.SetZoneTexture(0, CTx2_Grid::Create()));
    const CTx* second = obj.GetZoneTexture(0);
    EXPECT_EQ(second->GetAlphaByte(), 100);
    EXPECT_EQ(second->GetExpX(), 3);
    EXPECT_EQ(second->GetExpY(), 4);

    // 2D by 1D: the new texture keeps its own exponents, takes the other settings.
    auto oneD = CTx1_Grid::Create();
    const int ownExp = oneD->GetExpX();
    ASSERT_TRUE(obj.SetZoneTexture(0, std::move(oneD)));
    EXPECT_EQ(obj.GetZoneTexture(0)->GetExpX(), ownExp);
    EXPECT_EQ(obj.GetZoneTexture(0)->GetAlphaByte(), 100);

    EXPECT_FALSE(obj.SetZoneTexture(0, TextureMaker{}));
    EXPECT_FALSE(obj.SetZoneTexture(0, []() -> std::unique_ptr<CTx> { return nullptr; }));
    EXPECT_NE(obj.GetZoneTexture(0), nullptr) << "a failed replacement keeps the old one";
    EXPECT_TRUE(obj.RemoveZoneTexture(0));
    EXPECT_FALSE(obj.RemoveZoneTexture(0));
    EXPECT_FALSE(obj.GetZone(0)->HasTexture());
}

TEST(ObjectZones, TextureFromTheTypeRegistry) {
    TestNGon obj(4);
    const TextureTypeRegistry types;
    EXPECT_FALSE(obj.SetZoneTexture(0, types, -1));
    EXPECT_FALSE(obj.SetZoneTexture(0, types, types.GetCount()));
    EXPECT_FALSE(obj.SetZoneTexture(2, types, 3));
    ASSERT_TRUE(obj.SetZoneTexture(1, types, 3));
    EXPECT_EQ(obj.GetZoneTexture(1)->GetTypeIndex(), 3);
}

TEST(ObjectZones, TextureMakerNotCalledForABadZone) {
    TestNGon obj(4);
    bool called = false;
    EXPECT_FALSE(obj.SetZoneTexture(7, [&called]() -> std::unique_ptr<CTx> {
        called = true;
        return CTx2_Grid::Create();
    }));
    EXPECT_FALSE(called);
}

TEST(ObjectFlags, BitNumbersModulo32AndColours) {
    CGOb obj;
    EXPECT_TRUE(obj.SetFlag(33, true));
    EXPECT_EQ(obj.GetFlags(), 0x2u);
    EXPECT_FALSE(obj.SetFlag(1, true));
    EXPECT_TRUE(obj.ToggleFlag(FlagBit(GOB_FAR)));
    EXPECT_TRUE(obj.HasFlag(GOB_FAR));
    EXPECT_TRUE(obj.ToggleFlag(FlagBit(GOB_FAR)));
    EXPECT_FALSE(obj.HasFlag(GOB_FAR));

    EXPECT_TRUE(obj.SetEdgesColor(2.0f, 0.25f, -1.0f));
    float rgb[3] = {1.0f, 0.25f, 0.0f};
    EXPECT_FALSE(obj.GetEdgesColor(rgb));
    EXPECT_FALSE(obj.SetEdgesColor(1.0f, 0.25f, 0.0f));
    float pts[3] = {0, 0, 0};
    EXPECT_TRUE(obj.GetPointsColor(pts));
    EXPECT_EQ(pts[0], 1.0f);
    EXPECT_TRUE(obj.SetPointsColor(std::nanf(""), 0.5f, 0.5f));
    EXPECT_EQ(obj.PointsColor()[0], 0.0f) << "NaN is stored as 0";
}

TEST(ObjectParams, FlatIndexKindsAndTexts) {
    TestNGon obj(6);
    obj.SetName("plate");
    struct Case {
        int i;
        int kind;
        int index;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {0, GOBPAR_N, 0, "n ?", "6"},
        {1, GOBPAR_D, 0, "d ?", "5.00"},
        {2, GOBPAR_NAME, 0, "plate", "plate"},
        {3, -1, -1, "???", ""},
        {-1, -1, -1, "???", ""},
    };
    for (const Case& c : cases) {
        const GObParamKind pk = obj.GetParamKind(c.i);
        EXPECT_EQ(pk.kind, c.kind) << c.i;
        EXPECT_EQ(pk.index, c.index) << c.i;
        EXPECT_EQ(obj.GetParamName(c.i), c.name) << c.i;
        int kind = 99;
        EXPECT_EQ(obj.GetParamText(c.i, 2, kind), c.text) << c.i;
        EXPECT_EQ(kind, c.kind) << c.i;
    }
    int kind = 0;
    EXPECT_EQ(obj.GetParamText(1, -3, kind), "5");
    EXPECT_EQ(obj.GetParamText(1, 40, kind), "5.000000000000") << "12 decimals at most";
    EXPECT_EQ(obj.GetParamN(1), -1);
    EXPECT_EQ(obj.GetParamI(0), -1);
    EXPECT_EQ(obj.GetParamD(1), -1.0);
    EXPECT_EQ(obj.GetParamDescription(2), "object's name ?");
    EXPECT_EQ(obj.GetParamDescription(5), "??? description");
    EXPECT_FALSE(obj.SetParamD(1, 3.0));
    EXPECT_FALSE(obj.IncParamI(0));
    EXPECT_FALSE(obj.SetParamN(-1, 3));
}

TEST(ObjectParams, BindingTwiceKeepsTheFirstTables) {
    TestNGon obj(6);
    obj.BindParamsN();
    obj.BindParams();
    EXPECT_EQ(obj.GetParamCount(), 2);
    EXPECT_EQ(obj.ParN(0), &obj.m_n);
    EXPECT_EQ(obj.ParD(0), &obj.m_r);
}

TEST(ObjectParams, VetoedOrUnchangedEditLeavesEverything) {
    TestNGon obj(6);
    const test::ObjectSnapshot before = test::Snapshot(obj);
    EXPECT_FALSE(obj.SetParamD(0, 0.0));
    EXPECT_FALSE(obj.SetParamN(0, 6)) << "no change";
    EXPECT_TRUE(test::SameBits(before, test::Snapshot(obj)));
}

TEST(ObjectPlacement, SettersAndIgnoredIndexes) {
    CGOb obj;
    obj.SetParentIndex(999);
    obj.SetParentIndex(-2);
    EXPECT_EQ(obj.GetParentIndex(), -1);
    obj.SetParentIndex(998);
    EXPECT_EQ(obj.GetParentIndex(), 998);
    obj.SetRefCSIndex(1000);
    EXPECT_EQ(obj.GetRefCSIndex(), -1);

    TestNGon poly(4);
    poly.SetOriginXYZ(0, 3.0);
    poly.SetOriginXYZ(5, 9.0);
    poly.SetOriginXYZ(1, std::nan(""));
    EXPECT_EQ(poly.GetOrigin(), (CVec{3, 0, 0}));
    EXPECT_EQ(poly.GetOwnCS().Origin(), (CVec{3, 0, 0}));
    EXPECT_NEAR(poly.GetVertices()[0].x, 3.0, 1e-12);
    poly.SetOwnXYZ(2, 2.0);
    EXPECT_NEAR(poly.GetVertices()[0].z, 2.0, 1e-12);
    EXPECT_NEAR(poly.GetBoundCenter().z, 2.0, 1e-12);
    poly.SetEulerAngle(0, geom::kPi / 2);
    // Turned a quarter about Z: own +X points to world +Y.
    EXPECT_NEAR(poly.GetOwnCS().AxisX().y, 1.0, 1e-12);
    test::ExpectValidMesh(poly, {.frontBackPairs = {{0, 1}}});
}

TEST(ObjectPlacement, SettersSayWhetherAnythingChanged) {
    TestNGon poly(4);
    using Setter = bool (CGOb::*)(int, double);
    const Setter setters[] = {&CGOb::SetOwnXYZ, &CGOb::SetEulerAngle, &CGOb::SetOriginXYZ};
    for (Setter set : setters) {
        EXPECT_TRUE((poly.*set)(1, 0.5));
        const test::ObjectSnapshot before = test::Snapshot(poly);
        EXPECT_FALSE((poly.*set)(1, 0.5)) << "the same value";
        EXPECT_FALSE((poly.*set)(1, std::nan("")));
        EXPECT_FALSE((poly.*set)(1, HUGE_VAL));
        EXPECT_FALSE((poly.*set)(3, 1.0)) << "no such component";
        EXPECT_TRUE(test::SameBits(before, test::Snapshot(poly)));
    }
    EXPECT_TRUE(poly.SetName("roof"));
    EXPECT_FALSE(poly.SetName("roof"));
    EXPECT_TRUE(poly.SetParentIndex(3));
    EXPECT_FALSE(poly.SetParentIndex(999));
    EXPECT_EQ(poly.GetParentIndex(), 3);
    EXPECT_TRUE(poly.SetRefCSIndex(-1));
    EXPECT_FALSE(poly.SetRefCSIndex(-2));
}

TEST(ObjectPlacement, FaceFrameFallsBackToShiftedOwnFrame) {
    TestNGon poly(4);
    poly.SetOwnXYZ(0, 2.0);
    const CCS back = poly.GetRefCS(1);
    EXPECT_NEAR(back.AxisZ().z, -1.0, 1e-12);
    const CCS own = poly.GetRefCS(-1);
    EXPECT_EQ(own.Origin(), (CVec{2, 0, 0}));
    EXPECT_EQ(poly.GetFaceCS(7).Origin(), (CVec{2, 0, 0}));
}

TEST(ObjectClone, CopiesEverythingButPlacement) {
    CGSc scene;
    scene.AddObject(std::make_unique<TestNGon>(4));
    auto src = std::make_unique<TestNGon>(7);
    src->SetParentIndex(0);
    src->SetRefCSIndex(1);
    src->SetName("copy me");
    src->SetFlag(FlagBit(GOB_FAR), true);
    src->SetEdgesColor(0.1f, 0.2f, 0.3f);
    src->SetZoneColor(1, 0.5f, 0.5f, 0.0f, 1.0f);
    src->SetZoneTexture(1, CTx2_Grid::Create());
    src->SetOriginXYZ(2, 4.0);
    TestNGon* s = src.get();
    scene.AddObject(std::move(src));
    s->UpdateOwnCS();
    ASSERT_TRUE(s->SetParamD(0, 8.0));

    std::unique_ptr<CGOb> copy = s->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParentIndex(), -1);
    EXPECT_EQ(copy->GetRefCSIndex(), -1);
    EXPECT_EQ(copy->GetName(), "copy me");
    EXPECT_EQ(copy->GetFlags(), s->GetFlags());
    EXPECT_EQ(copy->EdgesColor(), s->EdgesColor());
    EXPECT_EQ(copy->GetOrigin(), s->GetOrigin());
    EXPECT_EQ(copy->GetParamN(0), 7);
    EXPECT_EQ(copy->GetParamD(0), 8.0);
    EXPECT_EQ(copy->GetVertexCount(), 7);
    float rgba[4] = {};
    copy->GetZoneColor(1, rgba);
    EXPECT_EQ(rgba[0], 0.5f);
    ASSERT_NE(copy->GetZoneTexture(1), nullptr);
    EXPECT_NE(copy->GetZoneTexture(1), s->GetZoneTexture(1));
    EXPECT_EQ(copy->GetZoneTexture(1)->GetTypeIndex(), s->GetZoneTexture(1)->GetTypeIndex());
    EXPECT_EQ(copy->GetZoneTexture(0), nullptr);
    // Not placed yet: the vertices are still those of a fresh topology.
    EXPECT_EQ(copy->GetVertices()[0], CVec{});
    EXPECT_EQ(CGOb().Clone(), nullptr);
}

TEST(ObjectVertexNormals, FaceCornersPointIntoTheOwnedArray) {
    TestNGon obj(4);
    obj.AllocVertexNormals(2);
    EXPECT_TRUE(obj.SetVertexNormal(1, CUVec(1, 0, 0, true)));
    EXPECT_FALSE(obj.SetVertexNormal(2, CUVec()));
    EXPECT_TRUE(obj.SetFaceVertexNormal(0, 2, 1));
    EXPECT_FALSE(obj.SetFaceVertexNormal(0, 4, 1));
    EXPECT_FALSE(obj.SetFaceVertexNormal(2, 0, 1));
    EXPECT_EQ(obj.GetFaceVertexNormal(0, 2).x, 1.0);
    EXPECT_EQ(obj.GetFaceVertexNormal(0, 1), obj.GetFaces()[0].GetNormal());
    EXPECT_EQ(obj.GetFaceVertexNormal(5, 0), CUVec());
    test::ExpectValidMesh(obj);
    obj.FreeTopology();
    EXPECT_TRUE(obj.GetVertexNormals().empty());
}

} // namespace
} // namespace korvel
