// The bounded walks along parent links: ordinary families, parents that name no object and
// cycles of parents all give finite, defined answers.

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "scene/CGOb.h"
#include "scene/CGOb_2D_4.h"
#include "scene/CGSc.h"
#include "scene/ParentWalk.h"

namespace korvel {
namespace {

// A scene of quads whose parent indexes are stored as a file would hold them.
std::unique_ptr<CGSc> SceneWithParents(const std::vector<int>& parents) {
    auto scene = std::make_unique<CGSc>();
    for (int p : parents) {
        auto obj = CGOb_2D_4::Create();
        // The index goes in before the object joins the scene, so it may name an object added
        // later: in {2, -1, 1, 0} object 0 points at object 2 before that one exists.
        obj->StoreParentIndex(p);
        scene->AddObject(std::move(obj));
    }
    return scene;
}

// Inputs and expected results of one scene; the outer vectors hold one entry per object, in the
// order of parents, so all must have its length.
struct WalkCase {
    const char* name;
    std::vector<int> parents;
    // Per object: ancestors, descendants, tree parent and level.
    std::vector<std::vector<int>> ancestors;
    // Vectors are compared whole, so order counts: ancestors run from the nearest upwards,
    // descendants by ascending index. With parents {2, -1, 1, 0}, object 3 has ancestors {0, 2, 1}
    // and object 1 has descendants {0, 2, 3}.
    std::vector<std::vector<int>> descendants;
    // -1 marks a root, which has level 1. An object whose chain runs into a cycle also counts as a
    // root: with {1, 0, 1, -1}, object 2 still lists ancestors {1, 0} but has tree parent -1 and
    // level 1.
    std::vector<int> treeParent;
    std::vector<int> level;
    // Objects on a cycle of parents (each is then its own ancestor for IsAncestor).
    std::vector<int> onCycle;
};

TEST(ParentWalk, AncestorsDescendantsAndTreePlaces) {
    const WalkCase cases[] = {
        {"a family whose child has a lower index than its parent",
         {2, -1, 1, 0},
         {{2, 1}, {}, {1}, {0, 2, 1}},
         {{3}, {0, 2, 3}, {0, 3}, {}},
         {2, -1, 1, 0},
         {3, 1, 2, 4},
         {}},
        {"a parent index that names no object",
         {-1, 7, 1, 999},
         {{}, {}, {1}, {}},
         {{}, {2}, {}, {}},
         {-1, -1, 1, -1},
         {1, 1, 2, 1},
         {}},
        {"a cycle of two with a child hanging from it",
         {1, 0, 1, -1},
         {{1}, {0}, {1, 0}, {}},
         {{1, 2}, {0, 2}, {}, {}},
         {-1, -1, -1, -1},
         {1, 1, 1, 1},
         {0, 1}},
        {"an object that is its own parent", {0, 0}, {{}, {0}}, {{1}, {}}, {-1, -1}, {1, 1}, {0}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = SceneWithParents(c.parents);
        for (int i = 0; i < int(c.parents.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(GetAncestors(*scene, i), c.ancestors[i]);
            EXPECT_EQ(GetDescendants(*scene, i), c.descendants[i]);
            EXPECT_EQ(GetTreeParent(*scene, i), c.treeParent[i]);
            EXPECT_EQ(GetTreeLevel(*scene, i), c.level[i]);
            // Tries every pair, so wrong positives are caught as well as missed ancestors.
            for (int a = 0; a < int(c.parents.size()); ++a) {
                const auto& anc = c.ancestors[i];
                // GetAncestors leaves the object itself out even on a cycle, while IsAncestor(i,
                // i) is true there, hence the second condition.
                const bool expected =
                    std::find(anc.begin(), anc.end(), a) != anc.end() ||
                    (a == i && std::find(c.onCycle.begin(), c.onCycle.end(), i) != c.onCycle.end());
                EXPECT_EQ(IsAncestor(*scene, a, i), expected) << "a = " << a;
            }
        }
    }
}

TEST(ParentWalk, IndexesOutOfRangeGiveEmptyAnswers) {
    auto scene = SceneWithParents({-1, 0});
    // With two objects, 2 is the first index past the end. Level 0 sets these apart from roots,
    // which have level 1.
    for (int i : {-2, -1, 2, 1000}) {
        EXPECT_TRUE(GetAncestors(*scene, i).empty());
        EXPECT_TRUE(GetDescendants(*scene, i).empty());
        EXPECT_EQ(GetTreeParent(*scene, i), -1);
        EXPECT_EQ(GetTreeLevel(*scene, i), 0);
        EXPECT_FALSE(IsAncestor(*scene, i, 1));
        EXPECT_FALSE(IsAncestor(*scene, 0, i));
    }
}

TEST(ParentWalk, ALongChainIsWalkedToItsEnd) {
    std::vector<int> parents;
    // Object 0 gets parent -1 and each later one its predecessor, so object 998 has 998 ancestors
    // and level 999.
    for (int i = 0; i < 999; ++i)
        parents.push_back(i - 1);
    auto scene = SceneWithParents(parents);
    EXPECT_EQ(GetTreeLevel(*scene, 998), 999);
    EXPECT_EQ(GetAncestors(*scene, 998).size(), 998u);
    EXPECT_EQ(GetDescendants(*scene, 0).size(), 998u);
    EXPECT_TRUE(IsAncestor(*scene, 0, 998));
    EXPECT_FALSE(IsAncestor(*scene, 998, 0));
}

} // namespace
} // namespace korvel
