/*
 * Answers ancestry questions by following parent indexes through a scene it only reads. A walk
 * ends where GetObjectAt gives null; as parent links may form a cycle, seen marks or a step count
 * also bound it. GetDescendants relies on IsAncestor, while the tree functions first check
 * GetRootIndex.
 */
#include "scene/ParentWalk.h"

#include "scene/CGOb.h"
#include "scene/CGSc.h"

#include <cstddef>

namespace korvel {

std::vector<int> GetAncestors(const CGSc& scene, int i) {
    std::vector<int> chain;
    const CGOb* obj = scene.GetObjectAt(i);
    if (!obj)
        return chain;
    std::vector<char> seen(static_cast<std::size_t>(scene.GetCount()), 0);
    // Marking i first keeps it out of its own chain: with parents 2 -> 5 -> 2, the ancestors of 2
    // are just 5.
    seen[static_cast<std::size_t>(i)] = 1;
    for (int p = obj->GetParentIndex(); const CGOb* parent = scene.GetObjectAt(p);
         p = parent->GetParentIndex()) {
        if (seen[static_cast<std::size_t>(p)])
            break;
        seen[static_cast<std::size_t>(p)] = 1;
        chain.push_back(p);
    }
    return chain;
}

bool IsAncestor(const CGSc& scene, int a, int i) {
    const CGOb* obj = scene.GetObjectAt(i);
    if (!obj || !scene.GetObjectAt(a))
        return false;
    // Every ancestor shows up within count steps; a cycle is cut off by the bound.
    int p = obj->GetParentIndex();
    for (int steps = 0; steps < scene.GetCount(); ++steps) {
        const CGOb* parent = scene.GetObjectAt(p);
        if (!parent)
            return false;
        if (p == a)
            return true;
        p = parent->GetParentIndex();
    }
    return false;
}

// Within a cycle IsAncestor(s, s) is true, so s is skipped explicitly. Results are in ascending
// index order.
std::vector<int> GetDescendants(const CGSc& scene, int s) {
    std::vector<int> family;
    if (!scene.GetObjectAt(s))
        return family;
    for (int i = 0; i < scene.GetCount(); ++i)
        if (i != s && IsAncestor(scene, s, i))
            family.push_back(i);
    return family;
}

// A negative root index gives -1 even if the parent exists, matching level 1 in GetTreeLevel.
int GetTreeParent(const CGSc& scene, int i) {
    const CGOb* obj = scene.GetObjectAt(i);
    if (!obj || scene.GetRootIndex(i) < 0)
        return -1;
    const int p = obj->GetParentIndex();
    return scene.GetObjectAt(p) ? p : -1;
}

int GetTreeLevel(const CGSc& scene, int i) {
    if (!scene.GetObjectAt(i))
        return 0;
    if (scene.GetRootIndex(i) < 0)
        return 1;
    // A chain that reaches a root has no repeats: it ends within count steps.
    int level = 1;
    // With parents 7 -> 4 -> root 1, two steps give 7 level 3.
    for (const CGOb* o = scene.GetObjectAt(scene.GetObjectAt(i)->GetParentIndex());
         o && level <= scene.GetCount(); o = scene.GetObjectAt(o->GetParentIndex()))
        ++level;
    return level;
}

} // namespace korvel
