#include "scene/CGSc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/CGOb.h"
#include "scene/ObjectTypeRegistry.h"

namespace korvel {

namespace {

constexpr std::uint32_t BitMask(int bit) {
    return 1u << (static_cast<unsigned>(bit) & 31u);
}

// An axis-aligned box grown point by point.
struct Box {
    CVec lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::infinity()};
    CVec hi{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity()};
    bool empty = true;

    void Add(const CVec& p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        empty = false;
    }
    CVec Center() const { return lo + 0.5 * (hi - lo); }
    double HalfDiagonal() const { return 0.5 * (hi - lo).Length(); }
};

} // namespace

CGSc::CGSc()
    : m_climate(std::make_unique<CClimate>()),
      m_objects(static_cast<std::size_t>(kInitialCapacity)) {}

CGSc::~CGSc() {
    for (auto& obj : m_objects)
        if (obj)
            obj->m_pScene = nullptr;
}

// ----- objects -------------------------------------------------------------------------

CGOb* CGSc::GetObjectAt(int i) const {
    if (i < 0 || i >= m_nCount)
        return nullptr;
    return m_objects[static_cast<std::size_t>(i)].get();
}

int CGSc::IndexOf(const CGOb* obj) const {
    if (!obj)
        return -1;
    for (int i = 0; i < m_nCount; ++i)
        if (m_objects[static_cast<std::size_t>(i)].get() == obj)
            return i;
    return -1;
}

void CGSc::GrowArray() {
    if (m_nCount == GetCapacity())
        m_objects.resize(m_objects.size() + kCapacityStep);
}

void CGSc::ShrinkArray() {
    if (GetCapacity() - m_nCount > 2 * kCapacityStep)
        m_objects.resize(m_objects.size() - kCapacityStep);
}

int CGSc::AddObject(std::unique_ptr<CGOb> obj) {
    if (!obj)
        return -1;
    obj->m_pScene = this;
    GrowArray();
    const int i = m_nCount++;
    m_objects[static_cast<std::size_t>(i)] = std::move(obj);
    m_bChildrenDirty = true;
    return i;
}

int CGSc::NewObject(const ObjectTypeRegistry& registry, int t) {
    return AddObject(registry.CreateObjectOfType(t));
}

std::unique_ptr<CGOb> CGSc::RemoveObject(int i) {
    if (i < 0 || i >= m_nCount)
        return nullptr;
    CGOb* obj = m_objects[static_cast<std::size_t>(i)].get();
    if (obj) {
        // The children take the removed object's place in the hierarchy. A link that
        // would make a child its own parent, or keep it on the removed object, goes
        // to the scene instead.
        for (int j = 0; j < m_nCount; ++j) {
            CGOb* child = m_objects[static_cast<std::size_t>(j)].get();
            if (j == i || !child || child->m_nParent != i)
                continue;
            int p = obj->m_nParent;
            int r = obj->m_nRefCS;
            if (p == i || p == j) {
                p = -1;
                r = -1;
            }
            child->m_nParent = p;
            child->m_nRefCS = r;
            m_bChildrenDirty = true;
            child->UpdateOwnCS();
        }
        obj->m_pScene = nullptr;
    }
    if (m_nSelected == i)
        m_nSelected = -1;
    std::unique_ptr<CGOb> taken = std::move(m_objects[static_cast<std::size_t>(i)]);
    // Slot k is empty when step k begins, so every remaining object is renumbered once.
    for (int k = i; k < m_nCount - 1; ++k) {
        if (m_nSelected == k + 1)
            m_nSelected = k;
        for (int j = 0; j < m_nCount; ++j) {
            CGOb* other = m_objects[static_cast<std::size_t>(j)].get();
            if (other && other->m_nParent == k + 1)
                other->m_nParent = k;
        }
        m_objects[static_cast<std::size_t>(k)] =
            std::move(m_objects[static_cast<std::size_t>(k + 1)]);
    }
    m_objects[static_cast<std::size_t>(m_nCount - 1)].reset();
    --m_nCount;
    m_bChildrenDirty = true;
    ShrinkArray();
    return taken;
}

bool CGSc::DeleteObject(int i) {
    std::unique_ptr<CGOb> obj = RemoveObject(i);
    if (!obj)
        return false;
    for (int z = 0; z < obj->GetZoneCount(); ++z)
        obj->RemoveZoneTexture(z);
    return true;
}

// ----- parent links --------------------------------------------------------------------

void CGSc::RefreshChildren() const {
    if (!m_bChildrenDirty && static_cast<int>(m_children.size()) == m_nCount)
        return;
    m_children.assign(static_cast<std::size_t>(m_nCount), {});
    for (int j = 0; j < m_nCount; ++j) {
        const CGOb* obj = m_objects[static_cast<std::size_t>(j)].get();
        if (!obj)
            continue;
        const int p = obj->m_nParent;
        if (p >= 0 && p < m_nCount && m_objects[static_cast<std::size_t>(p)])
            m_children[static_cast<std::size_t>(p)].push_back(j);
    }
    m_bChildrenDirty = false;
}

const std::vector<int>& CGSc::GetChildren(int i) const {
    static const std::vector<int> kNone;
    if (i < 0 || i >= m_nCount)
        return kNone;
    RefreshChildren();
    return m_children[static_cast<std::size_t>(i)];
}

void CGSc::PlaceDescendants(const CGOb& obj) {
    const int start = IndexOf(&obj);
    if (start < 0)
        return;
    RefreshChildren();
    if (m_children[static_cast<std::size_t>(start)].empty())
        return;
    // Depth first, each object at most once: a cycle of parents ends here. The work
    // lists are kept between calls, so moving the sun allocates nothing; a nested call
    // (from a type's own geometry code) uses lists of its own.
    std::vector<char> ownVisited;
    std::vector<int> ownStack;
    const bool nested = m_bPlacing;
    std::vector<char>& visited = nested ? ownVisited : m_placeVisited;
    std::vector<int>& stack = nested ? ownStack : m_placeStack;
    m_bPlacing = true;
    visited.assign(static_cast<std::size_t>(m_nCount), 0);
    visited[static_cast<std::size_t>(start)] = 1;
    stack.clear();
    const auto& first = m_children[static_cast<std::size_t>(start)];
    stack.insert(stack.end(), first.rbegin(), first.rend());
    while (!stack.empty()) {
        const int j = stack.back();
        stack.pop_back();
        if (visited[static_cast<std::size_t>(j)])
            continue;
        visited[static_cast<std::size_t>(j)] = 1;
        m_objects[static_cast<std::size_t>(j)]->PlaceSelf();
        // Placing never changes links, so the lists stay valid.
        const auto& kids = m_children[static_cast<std::size_t>(j)];
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!visited[static_cast<std::size_t>(*it)])
                stack.push_back(*it);
    }
    m_bPlacing = nested;
}

void CGSc::PlaceRoots() {
    for (int i = 0; i < m_nCount; ++i) {
        CGOb* obj = m_objects[static_cast<std::size_t>(i)].get();
        if (obj && obj->m_nParent < 0)
            obj->UpdateOwnCS();
    }
}

int CGSc::GetRootIndex(int i) const {
    if (!GetObjectAt(i))
        return -1;
    int cur = i;
    for (int steps = 0; steps <= m_nCount; ++steps) {
        const int p = m_objects[static_cast<std::size_t>(cur)]->m_nParent;
        if (!GetObjectAt(p))
            return cur;
        cur = p;
    }
    return -1; // the chain runs into a cycle
}

int CGSc::CheckParentLinks(bool repair) {
    const int n = m_nCount;
    std::vector<char> invalid(static_cast<std::size_t>(n), 0);
    for (int j = 0; j < n; ++j) {
        CGOb* obj = m_objects[static_cast<std::size_t>(j)].get();
        if (!obj)
            continue;
        const int p = obj->m_nParent;
        const int r = obj->m_nRefCS;
        if (p < -1 || p > n - 1) {
            invalid[static_cast<std::size_t>(j)] = 1;
            if (repair) {
                obj->m_nParent = -1;
                obj->m_nRefCS = -1;
            }
        } else if (p == -1) {
            if (r != -1) {
                invalid[static_cast<std::size_t>(j)] = 1;
                if (repair)
                    obj->m_nRefCS = -1;
            }
        } else if (!m_objects[static_cast<std::size_t>(p)]) {
            invalid[static_cast<std::size_t>(j)] = 1;
            if (repair) {
                obj->m_nParent = -1;
                obj->m_nRefCS = -1;
            }
        } else if (r < -1 || r > m_objects[static_cast<std::size_t>(p)]->GetRefCSCount() - 1) {
            invalid[static_cast<std::size_t>(j)] = 1;
            if (repair)
                obj->m_nRefCS = -1;
        }
    }

    // Cycles of parents: walk each chain once; 1 = on the current walk, 2 = done.
    std::vector<char> state(static_cast<std::size_t>(n), 0);
    std::vector<int> path;
    std::vector<int> onCycle;
    for (int s = 0; s < n; ++s) {
        path.clear();
        int cur = s;
        while (GetObjectAt(cur) && state[static_cast<std::size_t>(cur)] == 0) {
            state[static_cast<std::size_t>(cur)] = 1;
            path.push_back(cur);
            cur = m_objects[static_cast<std::size_t>(cur)]->m_nParent;
        }
        if (GetObjectAt(cur) && state[static_cast<std::size_t>(cur)] == 1) {
            const auto first = std::find(path.begin(), path.end(), cur);
            onCycle.insert(onCycle.end(), first, path.end());
        }
        for (int k : path)
            state[static_cast<std::size_t>(k)] = 2;
    }
    for (int j : onCycle) {
        invalid[static_cast<std::size_t>(j)] = 1;
        if (repair) {
            CGOb* obj = m_objects[static_cast<std::size_t>(j)].get();
            obj->m_nParent = -1;
            obj->m_nRefCS = -1;
        }
    }
    if (repair)
        m_bChildrenDirty = true;
    return static_cast<int>(std::count(invalid.begin(), invalid.end(), 1));
}

// ----- display options -----------------------------------------------------------------

bool CGSc::SetDisplayOption(int bit, bool on) {
    const std::uint32_t mask = BitMask(bit);
    const std::uint32_t w = on ? (m_nDisplayOptions | mask) : (m_nDisplayOptions & ~mask);
    const bool changed = w != m_nDisplayOptions;
    m_nDisplayOptions = w;
    return changed;
}

bool CGSc::ToggleDisplayOption(int bit) {
    return SetDisplayOption(bit, (m_nDisplayOptions & BitMask(bit)) == 0);
}

// ----- sun and lights ------------------------------------------------------------------

bool CGSc::SetSunDir(const CUVec& dir) {
    m_sunDir = dir;
    bool ok = false;
    m_sunCS = CCS::FromZ(CVec{}, dir, ok);
    return UpdateSunDependent();
}

bool CGSc::UpdateSunDependent() {
    bool any = false;
    for (int i = 0; i < m_nCount; ++i) {
        CGOb* obj = m_objects[static_cast<std::size_t>(i)].get();
        if (!obj || !obj->HasFlag(GOB_FOLLOWS_SUN))
            continue;
        any = true;
        // An ancestor that follows the sun places this object itself. The walk is
        // bounded by the object count and stops when it comes back to the object.
        bool ancestorFollows = false;
        int p = obj->m_nParent;
        for (int steps = 0; steps < m_nCount && p != i; ++steps) {
            const CGOb* parent = GetObjectAt(p);
            if (!parent)
                break;
            if (parent->HasFlag(GOB_FOLLOWS_SUN)) {
                ancestorFollows = true;
                break;
            }
            p = parent->m_nParent;
        }
        if (!ancestorFollows)
            obj->UpdateIfFollowsSun();
    }
    return any;
}

SunLight CGSc::SetSunLight() {
    const SunLight light = ComputeSunLight(m_sunDir);
    m_dAmbient = light.ambient;
    m_dDiffuse = light.diffuse;
    m_dSpecular = light.specular;
    return light;
}

ViewLight CGSc::SetViewLight() const {
    return ComputeViewLight(m_camera.viewDir);
}

// ----- extent and appearance -----------------------------------------------------------

void CGSc::UpdateExtent() {
    m_center = CVec{};
    m_dNearRadius = m_dFarRadius = m_dFullRadius = 1.0;

    Box all;
    Box nearBox;
    bool haveFar = false;
    for (int i = 0; i < m_nCount; ++i) {
        const CGOb* obj = m_objects[static_cast<std::size_t>(i)].get();
        if (!obj || obj->GetVertexCount() == 0)
            continue;
        const bool isFar = obj->HasFlag(GOB_FAR);
        haveFar = haveFar || isFar;
        for (const CVec& v : obj->GetVertices()) {
            all.Add(v);
            if (!isFar)
                nearBox.Add(v);
        }
    }
    if (all.empty)
        return;

    m_dFullRadius = all.HalfDiagonal();
    if (HasDisplayOption(GSC_FAR_AS_BACKGROUND) && !nearBox.empty && haveFar) {
        m_center = nearBox.Center();
        m_dNearRadius = m_dFarRadius = nearBox.HalfDiagonal();
        for (int i = 0; i < m_nCount; ++i) {
            const CGOb* obj = m_objects[static_cast<std::size_t>(i)].get();
            if (!obj || obj->GetVertexCount() == 0 || !obj->HasFlag(GOB_FAR))
                continue;
            const double reach =
                (obj->GetBoundCenter() - m_center).Length() + obj->GetBoundRadius();
            m_dFarRadius = std::max(m_dFarRadius, reach);
        }
    } else {
        m_center = all.Center();
        m_dNearRadius = m_dFarRadius = all.HalfDiagonal();
    }
}

void CGSc::ResetAppearance() {
    m_nDisplayOptions = GSC_DEFAULT_OPTIONS;
    for (int i = 0; i < m_nCount; ++i) {
        CGOb* obj = m_objects[static_cast<std::size_t>(i)].get();
        if (!obj)
            continue;
        obj->StoreFlags(0);
        for (int z = 0; z < obj->GetZoneCount(); ++z)
            obj->StoreZoneFlags(z, 0);
        obj->SetDefaultScheme();
        obj->ApplyZoneColors();
    }
}

} // namespace korvel
