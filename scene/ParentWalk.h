#pragma once

#include <vector>

namespace korvel {

class CGSc;

// Bounded walks along the parent links of a scene's objects. A scene file may hold parent
// indexes that name no object and cycles of parents; every walk here ends: at a parent index
// that names no object of the scene, or where the chain comes back to an object it has passed
// (each ancestor is visited once). Every part of the program that follows parent links uses
// these functions.

// The ancestors of object i, nearest first: its parent, the parent's parent, ... Empty when i
// is out of range or has no parent in the scene. Object i itself never appears, even on a
// cycle through it.
std::vector<int> GetAncestors(const CGSc& scene, int i);

// Object a is among the ancestors of object i (false for a == i unless i lies on a cycle of
// parents, and false for indexes out of range).
bool IsAncestor(const CGSc& scene, int a, int i);

// The objects that have object s among their ancestors, in increasing index order (s itself
// excluded, also on a cycle). Empty when s is out of range.
std::vector<int> GetDescendants(const CGSc& scene, int s);

// The object a tree shows object i under: its parent when the parent chain reaches an object
// attached to the scene, and -1 (the scene itself) for an object without a parent, with a
// parent index that names no object, or whose chain runs into a cycle. -1 out of range.
int GetTreeParent(const CGSc& scene, int i);

// The level of object i in that tree: 1 under the scene, 1 + the level of its tree parent
// otherwise. 0 out of range.
int GetTreeLevel(const CGSc& scene, int i);

} // namespace korvel
