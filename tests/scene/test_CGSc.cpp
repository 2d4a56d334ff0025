// The scene container: capacity, removal with re-parenting, placement along parent
// chains (also broken ones), the sun and its followers, lights, extent, parent-link
// check and appearance reset.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "MeshHarness.h"
#include "scene/CGOb_2D_3.h"
#include "scene/CGOb_2D_4.h"
#include "scene/CGSc.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeRegistry.h"

namespace korvel {
namespace {

// A triangle that counts how often its vertices are computed.
class CountingTriangle : public CGOb_2D_3 {
public:
    CountingTriangle() : CGOb_2D_3(0, 10.0, 0.0, 10.0) {}
    void ComputeVertices() override {
        ++computed;
        CGOb_2D_3::ComputeVertices();
    }
    int computed = 0;
};

struct Link {
    int parent;
    int ref;
};

// A scene of quads with the given links stored as a file would (nothing placed).
std::unique_ptr<CGSc> SceneWithLinks(const std::vector<Link>& links) {
    auto scene = std::make_unique<CGSc>();
    for (const Link& l : links) {
        auto obj = CGOb_2D_4::Create();
        obj->StoreParentIndex(l.parent);
        obj->StoreRefCSIndex(l.ref);
        scene->AddObject(std::move(obj));
    }
    return scene;
}

TEST(SceneObjects, CapacityGrowsAndShrinksBySixteen) {
    struct Case {
        int adds;
        int removes;
        int capacity;
    };
    const Case cases[] = {
        {0, 0, 16},  {16, 0, 16},  {17, 0, 32},  {32, 0, 32},  {32, 32, 32}, // 32 never shrinks
        {49, 0, 64}, {49, 17, 64}, {49, 18, 48}, {49, 49, 32},
    };
    for (const Case& c : cases) {
        CGSc scene;
        for (int k = 0; k < c.adds; ++k)
            EXPECT_EQ(scene.AddObject(CGOb_2D_3::Create()), k);
        for (int k = 0; k < c.removes; ++k)
            EXPECT_NE(scene.RemoveObject(scene.GetCount() - 1), nullptr);
        EXPECT_EQ(scene.GetCapacity(), c.capacity)
            << c.adds << " added, " << c.removes << " removed";
        EXPECT_EQ(scene.GetCount(), c.adds - c.removes);
    }
}

TEST(SceneObjects, AddNewAndBadIndexes) {
    CGSc scene;
    const ObjectTypeRegistry reg;
    EXPECT_EQ(scene.AddObject(nullptr), -1);
    EXPECT_EQ(scene.NewObject(reg, 0), 0);
    EXPECT_EQ(scene.NewObject(reg, 27), -1);
    EXPECT_EQ(scene.NewObject(reg, -1), -1);
    EXPECT_EQ(scene.GetCount(), 1);
    EXPECT_EQ(scene.GetObjectAt(0)->GetScene(), &scene);
    EXPECT_EQ(scene.GetObjectAt(1), nullptr);
    EXPECT_EQ(scene.GetObjectAt(-1), nullptr);
    EXPECT_EQ(scene.RemoveObject(1), nullptr);
    EXPECT_FALSE(scene.DeleteObject(5));
    EXPECT_TRUE(scene.DeleteObject(0));
    EXPECT_EQ(scene.GetCount(), 0);
}

TEST(SceneObjects, RemovalReparentsAndRenumbers) {
    // [A (-1), B (0, ref 1), C (1), D (2)]: removing A leaves [B (-1, -1), C (0), D (1)].
    auto scene = SceneWithLinks({{-1, -1}, {0, 1}, {1, -1}, {2, 0}});
    scene->GetObjectAt(0)->SetOriginXYZ(0, 100.0); // A far away: B sat on it
    scene->GetObjectAt(1)->UpdateOwnCS();
    ASSERT_GT(scene->GetObjectAt(1)->GetVertices()[0].x, 50.0);
    scene->SetSelected(2);
    CGOb* b = scene->GetObjectAt(1);

    std::unique_ptr<CGOb> a = scene->RemoveObject(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetScene(), nullptr);
    ASSERT_EQ(scene->GetCount(), 3);
    EXPECT_EQ(scene->GetObjectAt(0), b);
    EXPECT_EQ(b->GetParentIndex(), -1);
    EXPECT_EQ(b->GetRefCSIndex(), -1);
    EXPECT_EQ(scene->GetObjectAt(1)->GetParentIndex(), 0);
    EXPECT_EQ(scene->GetObjectAt(2)->GetParentIndex(), 1);
    EXPECT_EQ(scene->GetSelected(), 1) << "the selection follows its object";
    // B is placed again in the world frame.
    EXPECT_NEAR(b->GetVertices()[0].x, -5.0, 1e-9);
    EXPECT_EQ(scene->CheckParentLinks(false), 0);
}

TEST(SceneObjects, RemovalSelectionAndLinksToLaterObjects) {
    // Removing 1 of [X (2), Y (-1), Z (-1)]: X's parent 2 becomes 1.
    auto scene = SceneWithLinks({{2, -1}, {-1, -1}, {-1, -1}});
    scene->SetSelected(1);
    ASSERT_NE(scene->RemoveObject(1), nullptr);
    EXPECT_EQ(scene->GetSelected(), -1);
    EXPECT_EQ(scene->GetObjectAt(0)->GetParentIndex(), 1);
}

TEST(SceneObjects, RemovalInsideATwoCycleDetachesTheChild) {
    // 0 and 1 name each other; removing 0 would make 1 its own parent.
    auto scene = SceneWithLinks({{1, 0}, {0, 0}});
    ASSERT_NE(scene->RemoveObject(0), nullptr);
    EXPECT_EQ(scene->GetObjectAt(0)->GetParentIndex(), -1);
    EXPECT_EQ(scene->GetObjectAt(0)->GetRefCSIndex(), -1);
}

TEST(ScenePlacement, OwnFrameAndShiftedReferenceFrame) {
    CGSc scene;
    scene.AddObject(CGOb_2D_4::Create());
    scene.AddObject(CGOb_2D_3::Create());
    CGOb* parent = scene.GetObjectAt(0);
    CGOb* child = scene.GetObjectAt(1);
    parent->SetOriginXYZ(1, 3.0);
    EXPECT_EQ(parent->GetOwnCS(),
              CCS(CUVec(1, 0, 0, true), CUVec(0, 1, 0, true), CUVec(0, 0, 1, true), CVec{0, 3, 0}));
    child->SetParentIndex(0);
    child->SetRefCSIndex(-1);
    child->UpdateOwnCS();
    const double x0 = child->GetVertices()[0].x;
    parent->SetOwnXYZ(0, 1.0);
    EXPECT_NEAR(child->GetVertices()[0].x, x0 + 1.0, 1e-12) << "children follow the shift";

    // On the parent's front face: the child's origin is the face centre.
    child->SetRefCSIndex(0);
    child->UpdateOwnCS();
    EXPECT_NEAR((child->GetOwnCS().Origin() - parent->GetFaces()[0].GetCenter()).Length(), 0.0,
                1e-12);
    test::ExpectValidMesh(*child, {.frontBackPairs = {{0, 1}}});
}

TEST(ScenePlacement, GrandchildrenFollowAndEveryObjectOnce) {
    CGSc scene;
    scene.AddObject(CGOb_2D_4::Create());
    for (int k = 0; k < 3; ++k) {
        auto obj = std::make_unique<CountingTriangle>();
        obj->SetParentIndex(k);
        scene.AddObject(std::move(obj));
    }
    for (int k = 1; k <= 3; ++k)
        static_cast<CountingTriangle*>(scene.GetObjectAt(k))->computed = 0;
    scene.GetObjectAt(0)->SetOriginXYZ(2, 5.0);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(static_cast<CountingTriangle*>(scene.GetObjectAt(k))->computed, 1) << k;
        EXPECT_NEAR(scene.GetObjectAt(k)->GetVertices()[0].z, 5.0, 1e-12) << k;
    }
    EXPECT_EQ(scene.GetChildren(0), std::vector<int>{1});
    EXPECT_EQ(scene.GetRootIndex(3), 0);
}

TEST(ScenePlacement, CyclesFinishAndStayUnplacedByPlaceRoots) {
    // 0 root; 1 <-> 2 a cycle; 3 hangs from the cycle; 4 names an object that is not there.
    auto scene = SceneWithLinks({{-1, -1}, {2, -1}, {1, -1}, {2, 0}, {7, -1}});
    for (int k = 0; k < 5; ++k)
        scene->GetObjectAt(k)->StoreOrigin({10.0, 0.0, 0.0});
    scene->PlaceRoots();
    EXPECT_NEAR(scene->GetObjectAt(0)->GetVertices()[0].x, 5.0, 1e-12) << "root placed";
    EXPECT_NEAR(scene->GetObjectAt(1)->GetVertices()[0].x, -5.0, 1e-12) << "cycle not placed";
    EXPECT_NEAR(scene->GetObjectAt(3)->GetVertices()[0].x, -5.0, 1e-12);
    EXPECT_NEAR(scene->GetObjectAt(4)->GetVertices()[0].x, -5.0, 1e-12);

    // Editing an object on the cycle ends: each object is placed at most once.
    scene->GetObjectAt(1)->SetOriginXYZ(1, 1.0);
    scene->GetObjectAt(2)->UpdateChildren();
    EXPECT_EQ(scene->GetRootIndex(1), -1);
    EXPECT_EQ(scene->GetRootIndex(3), -1);
    EXPECT_EQ(scene->GetRootIndex(4), 4) << "a dangling parent counts as the scene";
    EXPECT_EQ(scene->GetRootIndex(9), -1);
}

TEST(ScenePlacement, SelfParentFinishes) {
    auto scene = SceneWithLinks({{0, 0}});
    scene->GetObjectAt(0)->SetOriginXYZ(0, 1.0);
    EXPECT_EQ(scene->CheckParentLinks(false), 1);
}

TEST(SceneLinks, CheckParentLinksReportsAndRepairs) {
    struct Case {
        const char* what;
        std::vector<Link> links;
        int invalid;
        std::vector<Link> repaired;
    };
    const std::vector<Case> cases = {
        {"all fine", {{-1, -1}, {0, 1}, {1, -1}}, 0, {{-1, -1}, {0, 1}, {1, -1}}},
        {"dangling parent", {{-1, -1}, {-1, -1}, {5, 0}}, 1, {{-1, -1}, {-1, -1}, {-1, -1}}},
        {"parent below -1", {{-3, 2}}, 1, {{-1, -1}}},
        {"scene parent with a frame", {{-1, 4}}, 1, {{-1, -1}}},
        {"frame beyond the parent's", {{-1, -1}, {0, 2}}, 1, {{-1, -1}, {0, -1}}},
        {"two-cycle with a hanger", {{1, -1}, {0, -1}, {0, 1}}, 2, {{-1, -1}, {-1, -1}, {0, 1}}},
        {"three-cycle, frame bad too",
         {{2, 9}, {0, -1}, {1, -1}},
         3,
         {{-1, -1}, {-1, -1}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = SceneWithLinks(c.links);
        EXPECT_EQ(scene->CheckParentLinks(false), c.invalid);
        for (std::size_t k = 0; k < c.links.size(); ++k)
            EXPECT_EQ(scene->GetObjectAt(static_cast<int>(k))->GetParentIndex(), c.links[k].parent);
        EXPECT_EQ(scene->CheckParentLinks(true), c.invalid);
        for (std::size_t k = 0; k < c.links.size(); ++k) {
            EXPECT_EQ(scene->GetObjectAt(static_cast<int>(k))->GetParentIndex(),
                      c.repaired[k].parent)
                << k;
            EXPECT_EQ(scene->GetObjectAt(static_cast<int>(k))->GetRefCSIndex(), c.repaired[k].ref)
                << k;
        }
        EXPECT_EQ(scene->CheckParentLinks(false), 0) << "repaired";
    }
}

TEST(SceneSun, LightValues) {
    struct Case {
        double elevationDeg;
        float ambient;
        float diffuse;
        float specular;
    };
    const Case cases[] = {
        {90.0, 0.6f, 0.3f, 0.7f},
        {-20.0, 0.0f, 0.0f, 0.0f},
        {0.0, 0.4f, 0.5f, 0.7f},
        {-5.0, static_cast<float>(0.4 * (3.0 * std::sin(-5.0 * geom::kPi / 180.0) + 1.0)), 0.0f,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevationDeg);
        CGSc scene;
        const double e = c.elevationDeg * geom::kPi / 180.0;
        scene.SetSunDir(CUVec(0.0, std::cos(e), std::sin(e), false));
        const SunLight light = scene.SetSunLight();
        EXPECT_NEAR(light.ambient, c.ambient, 1e-6);
        EXPECT_NEAR(light.diffuse, c.diffuse, 1e-6);
        EXPECT_NEAR(light.specular, c.specular, 1e-6);
        EXPECT_EQ(light.position[3], 0.0f) << "directional";
        EXPECT_NEAR(light.position[2], std::sin(e), 1e-6);
        EXPECT_EQ(scene.GetAmbientLevel(), light.ambient);
        EXPECT_EQ(scene.GetDiffuseLevel(), light.diffuse);
        EXPECT_EQ(scene.GetSpecularLevel(), light.specular);
    }
    CGSc scene;
    scene.Camera().viewDir = CUVec(0, 1, 0, true);
    const ViewLight view = scene.SetViewLight();
    EXPECT_EQ(view.position[1], -1.0f);
    EXPECT_EQ(view.diffuse[0], 0.1f);
    EXPECT_EQ(view.specular[0], 0.0f);
}

TEST(SceneSun, FollowersAreRecomputedOnceEach) {
    CGSc scene;
    auto root = std::make_unique<CountingTriangle>();
    root->SetFlag(FlagBit(GOB_FOLLOWS_SUN), true);
    auto child = std::make_unique<CountingTriangle>();
    child->SetFlag(FlagBit(GOB_FOLLOWS_SUN), true);
    child->SetParentIndex(0);
    auto still = std::make_unique<CountingTriangle>();
    CountingTriangle* r = root.get();
    CountingTriangle* c = child.get();
    CountingTriangle* s = still.get();
    scene.AddObject(std::move(root));
    scene.AddObject(std::move(child));
    scene.AddObject(std::move(still));
    r->computed = c->computed = s->computed = 0;
    EXPECT_TRUE(scene.SetSunDir(CUVec(0, 0.6, 0.8, true)));
    EXPECT_EQ(r->computed, 1);
    EXPECT_EQ(c->computed, 1) << "placed by its following ancestor only";
    EXPECT_EQ(s->computed, 0);
    EXPECT_NEAR(scene.GetSunCS().AxisZ().y, 0.6, 1e-12);

    CGSc none;
    none.AddObject(CGOb_2D_3::Create());
    EXPECT_FALSE(none.SetSunDir(CUVec(0, 0, 1, true)));
}

TEST(SceneSun, FollowersOnACycleFinish) {
    CGSc scene;
    for (int k = 0; k < 2; ++k) {
        auto obj = std::make_unique<CountingTriangle>();
        obj->SetFlag(FlagBit(GOB_FOLLOWS_SUN), true);
        obj->StoreParentIndex(1 - k);
        scene.AddObject(std::move(obj));
    }
    EXPECT_TRUE(scene.UpdateSunDependent());
}

TEST(SceneExtent, EmptyNearAndFar) {
    CGSc empty;
    empty.UpdateExtent();
    EXPECT_EQ(empty.GetCenter(), CVec{});
    EXPECT_EQ(empty.GetNearRadius(), 1.0);
    EXPECT_EQ(empty.GetFarRadius(), 1.0);
    EXPECT_EQ(empty.GetFullRadius(), 1.0);

    CGSc scene;
    scene.AddObject(CGOb_2D_4::Create()); // (-5, 0) .. (5, 10)
    auto far = CGOb_2D_4::Create();
    far->SetFlag(FlagBit(GOB_FAR), true);
    CGOb* f = far.get();
    scene.AddObject(std::move(far));
    f->SetOriginXYZ(0, 1000.0);
    scene.UpdateExtent();
    const double nearR = 0.5 * std::sqrt(200.0);
    EXPECT_NEAR(scene.GetCenter().x, 0.0, 1e-9);
    EXPECT_NEAR(scene.GetCenter().y, 5.0, 1e-9);
    EXPECT_NEAR(scene.GetNearRadius(), nearR, 1e-9);
    EXPECT_NEAR(scene.GetFarRadius(),
                (f->GetBoundCenter() - scene.GetCenter()).Length() + f->GetBoundRadius(), 1e-9);
    EXPECT_GT(scene.GetFarRadius(), 1000.0);
    EXPECT_NEAR(scene.GetFullRadius(), 0.5 * std::sqrt(1010.0 * 1010.0 + 100.0), 1e-9);

    // Without the background option, everything counts alike.
    scene.SetDisplayOption(FlagBit(GSC_FAR_AS_BACKGROUND), false);
    scene.UpdateExtent();
    EXPECT_NEAR(scene.GetCenter().x, 500.0, 1e-9);
    EXPECT_EQ(scene.GetNearRadius(), scene.GetFullRadius());
    EXPECT_EQ(scene.GetFarRadius(), scene.GetFullRadius());
}

TEST(SceneAppearance, DisplayOptionsAndReset) {
    CGSc scene;
    EXPECT_EQ(scene.GetDisplayOptions(), 0x5DEu);
    EXPECT_TRUE(scene.SetDisplayOption(FlagBit(GSC_SHOW_POINTS), true));
    EXPECT_FALSE(scene.SetDisplayOption(32, true)) << "bit 32 is bit 0";
    EXPECT_TRUE(scene.ToggleDisplayOption(FlagBit(GSC_SHOW_EDGES)));
    EXPECT_FALSE(scene.HasDisplayOption(GSC_SHOW_EDGES));

    scene.AddObject(CGOb_2D_3::Create());
    CGOb* obj = scene.GetObjectAt(0);
    obj->SetFlag(FlagBit(GOB_HIDE_EDGES), true);
    obj->SetFlag(FlagBit(GOB_NO_SELF_SHADOW), false);
    obj->SetZoneFlag(1, FlagBit(GOBZ_HIDDEN), true);
    obj->SetZoneColor(1, 1, 0, 0, 1);
    obj->SetPointsColor(0, 0, 0);
    scene.ResetAppearance();
    EXPECT_EQ(scene.GetDisplayOptions(), 0x5DEu);
    EXPECT_EQ(obj->GetFlags(), GOB_NO_SELF_SHADOW);
    EXPECT_EQ(obj->GetZoneFlags(1), 0u);
    EXPECT_EQ(obj->GetFaces()[1].GetZoneFlags(), 0u);
    EXPECT_EQ(obj->PointsColor()[0], 1.0f);
    float rgba[4] = {};
    obj->GetZoneColor(1, rgba);
    EXPECT_EQ(rgba[0], 1.0f) << "zone colours stay";
}

TEST(SceneDefaults, ConstructorValues) {
    CGSc scene;
    EXPECT_EQ(scene.GetLatitude(), 45.0);
    EXPECT_EQ(scene.GetLongitude(), 0.0);
    EXPECT_EQ(scene.GetSummerTime(), 1);
    EXPECT_EQ(scene.GetSummerStartDay(), 28);
    EXPECT_EQ(scene.GetEfficiency(), 0.135);
    EXPECT_EQ(scene.GetSelected(), -1);
    EXPECT_EQ(scene.GetMarkedParent(), -2);
    EXPECT_EQ(scene.GetMarkedRefCS(), -1);
    EXPECT_EQ(scene.GetSunDir(), CUVec());
    EXPECT_EQ(scene.GetLandscapeColor()[1], 1.0f);
    EXPECT_EQ(scene.GetSpotWidth(), 10.0);
    EXPECT_EQ(scene.GetSpotStrength(), 0.4);
    EXPECT_EQ(scene.Climate(), CClimate());
}

} // namespace
} // namespace korvel
