#include "scene/CGOb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

constexpr std::uint32_t BitMask(int bit) {
    return 1u << (static_cast<unsigned>(bit) & 31u);
}

bool SetColor3(std::array<float, 3>& dst, float r, float g, float b) {
    const std::array<float, 3> v{Clamp01(r), Clamp01(g), Clamp01(b)};
    const bool changed = v != dst;
    dst = v;
    return changed;
}

template <std::size_t N> bool CopyOut(const std::array<float, N>& src, float (&out)[N]) {
    bool differed = false;
    for (std::size_t i = 0; i < N; ++i) {
        if (out[i] != src[i])
            differed = true;
        out[i] = src[i];
    }
    return differed;
}

template <class Rec> Rec* TableAt(const std::vector<Rec*>& table, int k) {
    return (k >= 0 && k < static_cast<int>(table.size())) ? table[static_cast<std::size_t>(k)]
                                                          : nullptr;
}

} // namespace

CGOb::CGOb() = default;

CGOb::~CGOb() = default;

// ----- virtual operations --------------------------------------------------------------

const CRuntimeClass& CGOb::Class() {
    static const CRuntimeClass record("CGOb", 3, &CObject::Class());
    return record;
}

const CRuntimeClass& CGOb::GetRuntimeClass() const {
    return Class();
}

std::string CGOb::GetTypeName() const {
    return std::string(kGObBaseTypeName);
}

std::string CGOb::GetTypeDescription() const {
    return std::string(kGObBaseTypeDescription);
}

std::string CGOb::GetParamName(int i) const {
    switch (GetParamKind(i).kind) {
    case GOBPAR_N:
        return "n ?";
    case GOBPAR_I:
        return "i ?";
    case GOBPAR_D:
        return "d ?";
    case GOBPAR_NAME:
        return m_name;
    default:
        return "???";
    }
}

std::string CGOb::GetParamDescription(int i) const {
    switch (GetParamKind(i).kind) {
    case GOBPAR_N:
        return "n ? description";
    case GOBPAR_I:
        return "i ? description";
    case GOBPAR_D:
        return "d ? description";
    case GOBPAR_NAME:
        return "object's name ?";
    default:
        return "??? description";
    }
}

std::unique_ptr<CGOb> CGOb::CreateDefault() const {
    return nullptr;
}

void CGOb::FreeTypeData() {}

void CGOb::BindParamsN() {}

void CGOb::BindParams() {}

bool CGOb::IsInvalid() const {
    return false;
}

void CGOb::BuildTopology() {}

bool CGOb::SetupZones() {
    if (m_faces.empty() || m_nZones <= 0)
        return false;
    m_faceZone.assign(m_faces.size(), 0);
    if (static_cast<int>(m_zones.size()) < m_nZones)
        m_zones.resize(static_cast<std::size_t>(m_nZones)); // new zones: default colour
    return true;
}

int CGOb::GetTextureZone(int z) const {
    return z;
}

void CGOb::ComputeVertices() {}

void CGOb::ComputeNormals() {}

int CGOb::GetStoredCountN() const {
    return GetCountN();
}

int CGOb::GetStoredCountI() const {
    return GetCountI();
}

int CGOb::GetStoredCountD() const {
    return GetCountD();
}

int CGOb::GetStoredZoneCount() const {
    return m_nZones;
}

void CGOb::GetTexCoords(int face, std::vector<double>& uv) const {
    uv.clear();
    if (face < 0 || face >= GetFaceCount())
        return;
    const CCS frame = GetFaceCS(face);
    // A mesh that has not been measured has no radius: use the unit scale.
    const double s = m_boundRadius > 0.0 ? 1.0 / m_boundRadius : 1.0;
    const CGObFace& f = m_faces[static_cast<std::size_t>(face)];
    uv.reserve(2 * f.m_vertices.size());
    for (int idx : f.m_vertices) {
        double x = 0.0;
        double y = 0.0;
        frame.GetLocalXY(m_vertices[static_cast<std::size_t>(idx)], x, y);
        uv.push_back(x * s + 0.5);
        uv.push_back(y * s + 0.5);
    }
}

CCS CGOb::GetFaceCS(int face) const {
    bool ok = false;
    CCS frame = BaseFaceCS(face, ok);
    return ok ? frame : GetShiftedOwnCS();
}

CCS CGOb::GetRefCS(int k) const {
    if (k >= 0 && k < m_nRefCSCount)
        return GetFaceCS(k);
    return GetShiftedOwnCS();
}

void CGOb::SetDefaultScheme() {
    m_flags = 0;
    m_pointsColor = {1.0f, 1.0f, 1.0f};
    m_edgesColor = {0.502f, 0.502f, 0.502f};
}

// ----- structure and placement ---------------------------------------------------------

bool CGOb::SetParentIndex(int i) {
    if (i < -1 || i >= GOB_MAX_REFCS)
        return false;
    StoreParentIndex(i);
    return true;
}

void CGOb::StoreParentIndex(int i) {
    if (i == m_nParent)
        return;
    m_nParent = i;
    if (m_pScene)
        m_pScene->MarkLinksChanged();
}

bool CGOb::SetRefCSIndex(int i) {
    if (i < -1 || i >= GOB_MAX_REFCS)
        return false;
    m_nRefCS = i;
    return true;
}

bool CGOb::SetName(std::string name) {
    if (name == m_name)
        return false;
    m_name = std::move(name);
    return true;
}

CCS CGOb::GetShiftedOwnCS() const {
    CCS frame = m_ownCS;
    frame.MoveLocal(m_shift);
    return frame;
}

namespace {
// True when the component changed: a finite value that differs from the stored one.
bool SetComponent(CVec& v, int k, double value) {
    if (!std::isfinite(value))
        return false;
    double* c = k == 0 ? &v.x : k == 1 ? &v.y : k == 2 ? &v.z : nullptr;
    if (!c || *c == value)
        return false;
    *c = value;
    return true;
}
} // namespace

bool CGOb::SetOwnXYZ(int k, double value) {
    if (!SetComponent(m_shift, k, value))
        return false;
    ComputeVertices();
    UpdateBounds();
    UpdateChildren();
    return true;
}

bool CGOb::SetEulerAngle(int k, double radians) {
    if (!SetComponent(m_euler, k, radians))
        return false;
    UpdateOwnCS();
    return true;
}

bool CGOb::SetOriginXYZ(int k, double value) {
    if (!SetComponent(m_origin, k, value))
        return false;
    UpdateOwnCS();
    return true;
}

void CGOb::PlaceSelf() {
    const CGOb* parent = (m_nParent >= 0 && m_pScene) ? m_pScene->GetObjectAt(m_nParent) : nullptr;
    if (parent)
        m_ownCS = CCS::FromEulerInParent(parent->GetRefCS(m_nRefCS), m_euler, m_origin);
    else
        m_ownCS = CCS::FromEuler(m_euler, m_origin);
    UpdateGeometry();
}

void CGOb::UpdateOwnCS() {
    PlaceSelf();
    UpdateChildren();
}

void CGOb::UpdateChildren() {
    if (m_pScene)
        m_pScene->PlaceDescendants(*this);
}

void CGOb::UpdateGeometry() {
    ComputeVertices();
    UpdateBounds();
    ComputeNormals();
}

void CGOb::RebuildTopology() {
    if (!HasTableN())
        return;
    FreeTopology();
    BuildTopology();
    if (SetupZones())
        ApplyZoneColors();
    UpdateGeometry();
    UpdateChildren();
}

void CGOb::UpdateIfFollowsSun() {
    if (!HasFlag(GOB_FOLLOWS_SUN))
        return;
    UpdateGeometry();
    UpdateChildren();
}

// ----- parameters ----------------------------------------------------------------------

GObParamKind CGOb::GetParamKind(int i) const {
    const int nN = GetCountN();
    const int nI = GetCountI();
    const int nD = GetCountD();
    if (i < 0)
        return {};
    if (i < nN)
        return {GOBPAR_N, i};
    if (i < nN + nI)
        return {GOBPAR_I, i - nN};
    if (i < nN + nI + nD)
        return {GOBPAR_D, i - nN - nI};
    if (i == nN + nI + nD)
        return {GOBPAR_NAME, 0};
    return {};
}

int CGOb::GetParamN(int k) const {
    const CParN* rec = ParN(k);
    return rec ? rec->value : -1;
}

int CGOb::GetParamI(int k) const {
    const CParI* rec = ParI(k);
    return rec ? rec->value : -1;
}

double CGOb::GetParamD(int k) const {
    const CParD* rec = ParD(k);
    return rec ? rec->value : -1.0;
}

std::string CGOb::GetParamText(int i, int decimals, int& kind) const {
    const GObParamKind pk = GetParamKind(i);
    kind = pk.kind;
    char buf[512];
    switch (pk.kind) {
    case GOBPAR_N:
        std::snprintf(buf, sizeof buf, "%-i", GetParamN(pk.index));
        return buf;
    case GOBPAR_I:
        std::snprintf(buf, sizeof buf, "%-i", GetParamI(pk.index));
        return buf;
    case GOBPAR_D: {
        const int p = std::clamp(decimals, 0, 12);
        std::snprintf(buf, sizeof buf, "%-.*f", p, GetParamD(pk.index));
        return buf;
    }
    case GOBPAR_NAME:
        return m_name;
    default:
        return {};
    }
}

template <class Rec, class Op> bool CGOb::EditWithVeto(Rec* rec, Op op, bool rebuild) {
    if (!rec)
        return false;
    const auto old = rec->value;
    if (!op(*rec))
        return false;
    if (IsInvalid()) {
        rec->value = old;
        return false;
    }
    if (rebuild) {
        RebuildTopology();
    } else {
        UpdateGeometry();
        UpdateChildren();
    }
    return true;
}

bool CGOb::SetParamN(int k, int value) {
    return EditWithVeto(
        ParN(k), [value](CParN& r) { return r.SetValue(value); }, true);
}
bool CGOb::DecParamN(int k) {
    return EditWithVeto(
        ParN(k), [](CParN& r) { return r.Dec(); }, true);
}
bool CGOb::IncParamN(int k) {
    return EditWithVeto(
        ParN(k), [](CParN& r) { return r.Inc(); }, true);
}
bool CGOb::SetParamI(int k, int value) {
    return EditWithVeto(
        ParI(k), [value](CParI& r) { return r.SetValue(value); }, false);
}
bool CGOb::DecParamI(int k) {
    return EditWithVeto(
        ParI(k), [](CParI& r) { return r.StepDown(); }, false);
}
bool CGOb::IncParamI(int k) {
    return EditWithVeto(
        ParI(k), [](CParI& r) { return r.StepUp(); }, false);
}
bool CGOb::SetParamD(int k, double value) {
    return EditWithVeto(
        ParD(k), [value](CParD& r) { return r.SetValue(value); }, false);
}
bool CGOb::DecParamD(int k) {
    return EditWithVeto(
        ParD(k), [](CParD& r) { return r.StepDown(); }, false);
}
bool CGOb::IncParamD(int k) {
    return EditWithVeto(
        ParD(k), [](CParD& r) { return r.StepUp(); }, false);
}

CParN* CGOb::ParN(int k) {
    return TableAt(m_tableN, k);
}
CParI* CGOb::ParI(int k) {
    return TableAt(m_tableI, k);
}
CParD* CGOb::ParD(int k) {
    return TableAt(m_tableD, k);
}
const CParN* CGOb::ParN(int k) const {
    return TableAt(m_tableN, k);
}
const CParI* CGOb::ParI(int k) const {
    return TableAt(m_tableI, k);
}
const CParD* CGOb::ParD(int k) const {
    return TableAt(m_tableD, k);
}

void CGOb::AllocParamsN(int n) {
    if (m_tableN.empty() && n > 0)
        m_tableN.assign(static_cast<std::size_t>(n), nullptr);
}

void CGOb::AllocParams(int nI, int nD) {
    if (m_tableI.empty() && nI > 0)
        m_tableI.assign(static_cast<std::size_t>(nI), nullptr);
    if (m_tableD.empty() && nD > 0)
        m_tableD.assign(static_cast<std::size_t>(nD), nullptr);
}

bool CGOb::SetParamRef(int k, CParN* rec) {
    if (k < 0 || k >= GetCountN())
        return false;
    m_tableN[static_cast<std::size_t>(k)] = rec;
    return true;
}

bool CGOb::SetParamRef(int k, CParI* rec) {
    if (k < 0 || k >= GetCountI())
        return false;
    m_tableI[static_cast<std::size_t>(k)] = rec;
    return true;
}

bool CGOb::SetParamRef(int k, CParD* rec) {
    if (k < 0 || k >= GetCountD())
        return false;
    m_tableD[static_cast<std::size_t>(k)] = rec;
    return true;
}

void CGOb::BindTableN(std::initializer_list<CParN*> recs) {
    if (!m_tableN.empty())
        return;
    AllocParamsN(static_cast<int>(recs.size()));
    int k = 0;
    for (CParN* r : recs)
        SetParamRef(k++, r);
}

void CGOb::BindTables(std::initializer_list<CParI*> recsI, std::initializer_list<CParD*> recsD) {
    const bool bindI = m_tableI.empty();
    const bool bindD = m_tableD.empty();
    AllocParams(bindI ? static_cast<int>(recsI.size()) : 0,
                bindD ? static_cast<int>(recsD.size()) : 0);
    int k = 0;
    if (bindI)
        for (CParI* r : recsI)
            SetParamRef(k++, r);
    k = 0;
    if (bindD)
        for (CParD* r : recsD)
            SetParamRef(k++, r);
}

// ----- mesh ----------------------------------------------------------------------------

void CGOb::AllocMesh(int nV, int nE, int nF) {
    if (!m_vertices.empty() || nV <= 0)
        return;
    m_vertices.assign(static_cast<std::size_t>(nV), CVec{});
    if (nV >= 2 && nE > 0 && m_edges.empty()) {
        m_edges.assign(static_cast<std::size_t>(nE), CGObEdge{});
        m_nEdgesFilled = 0;
    }
    if (nV >= 3 && nF > 0 && m_faces.empty()) {
        m_faces.assign(static_cast<std::size_t>(nF), CGObFace{});
        m_nFacesFilled = 0;
        m_nRefCSCount = std::min(nF, GOB_MAX_REFCS);
    }
}

void CGOb::AddEdge(int i, int j) {
    const int nV = GetVertexCount();
    if (nV < 2 || m_nEdgesFilled >= GetEdgeCount())
        return;
    if (i < 0 || j < 0 || i >= nV || j >= nV || i == j)
        return;
    m_edges[static_cast<std::size_t>(m_nEdgesFilled++)] = CGObEdge{i, j};
}

int CGOb::AddFace(int a, int b, int c, int d, int e, int f) {
    const int nV = GetVertexCount();
    const auto valid = [nV](int idx) { return idx >= 0 && idx < nV; };
    if (!valid(a) || !valid(b) || !valid(c))
        return -1;
    int idx[6] = {a, b, c, d, e, f};
    int n = 3;
    while (n < 6 && valid(idx[n]))
        ++n;
    return AddFaceN(n, idx);
}

int CGOb::AddFaceN(int n, const int* indices) {
    if (n < 0 || (n > 0 && !indices))
        return -1;
    return AddFaceN(std::span<const int>(indices, static_cast<std::size_t>(n)));
}

int CGOb::AddFaceN(std::span<const int> indices) {
    const int nV = GetVertexCount();
    const int n = static_cast<int>(indices.size());
    if (nV < 3 || m_nFacesFilled >= GetFaceCount() || n < 3 || n > nV)
        return -1;
    for (int idx : indices)
        if (idx < 0 || idx >= nV)
            return -1;
    std::vector<int> sorted(indices.begin(), indices.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return -1;
    const int k = m_nFacesFilled++;
    m_faces[static_cast<std::size_t>(k)] =
        CGObFace(std::vector<int>(indices.begin(), indices.end()));
    return k;
}

void CGOb::FreeTopology() {
    FreeTypeData();
    m_faces.clear();
    m_edges.clear();
    m_vertices.clear();
    m_vertexNormals.clear();
    m_nEdgesFilled = 0;
    m_nFacesFilled = 0;
    m_boundCenter = CVec{};
    m_boundRadius = 0.0;
}

CVec CGOb::LocalToWorld(const CVec& p) const {
    return m_ownCS.ToGlobal(p + m_shift);
}

void CGOb::UpdateBounds() {
    for (CGObFace& face : m_faces)
        face.UpdatePlane(m_vertices);
    if (m_vertices.empty()) {
        m_boundCenter = CVec{};
        m_boundRadius = 0.0;
        return;
    }
    CVec lo = m_ownCS.ToLocal(m_vertices.front());
    CVec hi = lo;
    for (const CVec& v : m_vertices) {
        const CVec p = m_ownCS.ToLocal(v);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    m_boundCenter = m_ownCS.ToGlobal(lo + 0.5 * (hi - lo));
    double r = 0.0;
    for (const CVec& v : m_vertices)
        r = std::max(r, (v - m_boundCenter).Length());
    m_boundRadius = r;
}

const CGObFace* CGOb::GetFace(int k) const {
    return (k >= 0 && k < GetFaceCount()) ? &m_faces[static_cast<std::size_t>(k)] : nullptr;
}

void CGOb::AllocVertexNormals(int n) {
    m_vertexNormals.assign(static_cast<std::size_t>(std::max(n, 0)), CUVec{});
}

bool CGOb::SetVertexNormal(int i, const CUVec& n) {
    if (i < 0 || i >= static_cast<int>(m_vertexNormals.size()))
        return false;
    m_vertexNormals[static_cast<std::size_t>(i)] = n;
    return true;
}

bool CGOb::SetFaceVertexNormal(int face, int corner, int normalIndex) {
    if (face < 0 || face >= GetFaceCount())
        return false;
    return m_faces[static_cast<std::size_t>(face)].SetVertexNormalIndex(corner, normalIndex);
}

CUVec CGOb::GetFaceVertexNormal(int face, int corner) const {
    const CGObFace* f = GetFace(face);
    if (!f)
        return CUVec{};
    const int idx = f->GetVertexNormalIndex(corner);
    if (idx >= 0 && idx < static_cast<int>(m_vertexNormals.size()))
        return m_vertexNormals[static_cast<std::size_t>(idx)];
    return f->GetNormal();
}

void CGOb::FinishConstruction() {
    BindParamsN();
    BindParams();
    BuildTopology();
    SetupZones();
    SetDefaultScheme();
    ApplyZoneColors();
    UpdateGeometry();
}

void CGOb::SetVertex(int i, const CVec& world) {
    if (i >= 0 && i < GetVertexCount())
        m_vertices[static_cast<std::size_t>(i)] = world;
}

void CGOb::SetReferencePoint(const CVec& world) {
    m_refPoint = world;
    m_objectCS = m_ownCS;
    m_objectCS.SetOrigin(world);
}

void CGOb::SetRefCSCount(int n) {
    m_nRefCSCount = std::clamp(n, 0, GOB_MAX_REFCS);
}

CCS CGOb::BaseFaceCS(int k, bool& ok) const {
    ok = false;
    const CGObFace* f = GetFace(k);
    if (!f || f->GetVertexCount() < 3)
        return GetShiftedOwnCS();
    const auto& vi = f->m_vertices;
    CCS frame = CCS::From3Points(m_vertices[static_cast<std::size_t>(vi[0])],
                                 m_vertices[static_cast<std::size_t>(vi[1])],
                                 m_vertices[static_cast<std::size_t>(vi[2])], ok);
    if (!ok)
        return GetShiftedOwnCS();
    frame.SetOrigin(f->GetCenter());
    return frame;
}

// ----- appearance ----------------------------------------------------------------------

bool CGOb::SetFlag(int bit, bool on) {
    const std::uint32_t mask = BitMask(bit);
    const std::uint32_t w = on ? (m_flags | mask) : (m_flags & ~mask);
    const bool changed = w != m_flags;
    m_flags = w;
    return changed;
}

bool CGOb::ToggleFlag(int bit) {
    return SetFlag(bit, (m_flags & BitMask(bit)) == 0);
}

bool CGOb::SetPointsColor(float r, float g, float b) {
    return SetColor3(m_pointsColor, r, g, b);
}

bool CGOb::SetEdgesColor(float r, float g, float b) {
    return SetColor3(m_edgesColor, r, g, b);
}

bool CGOb::GetPointsColor(float (&rgb)[3]) const {
    return CopyOut(m_pointsColor, rgb);
}

bool CGOb::GetEdgesColor(float (&rgb)[3]) const {
    return CopyOut(m_edgesColor, rgb);
}

std::unique_ptr<CGOb> CGOb::Clone() const {
    std::unique_ptr<CGOb> copy = CreateDefault();
    if (!copy)
        return nullptr;
    copy->m_nParent = -1;
    copy->m_nRefCS = -1;
    copy->m_shift = m_shift;
    copy->m_euler = m_euler;
    copy->m_origin = m_origin;

    if (copy->HasTableN()) {
        bool differed = false;
        for (int k = 0; k < std::min(GetCountN(), copy->GetCountN()); ++k) {
            const CParN* src = ParN(k);
            CParN* dst = copy->ParN(k);
            if (src && dst && src->value != dst->value) {
                dst->value = src->value;
                differed = true;
            }
        }
        if (differed) {
            copy->FreeTopology();
            copy->BuildTopology();
        }
    }
    for (int k = 0; k < std::min(GetCountI(), copy->GetCountI()); ++k)
        if (ParI(k) && copy->ParI(k))
            copy->ParI(k)->value = ParI(k)->value;
    for (int k = 0; k < std::min(GetCountD(), copy->GetCountD()); ++k)
        if (ParD(k) && copy->ParD(k))
            copy->ParD(k)->value = ParD(k)->value;

    copy->m_name = m_name;
    copy->m_flags = m_flags;
    copy->m_pointsColor = m_pointsColor;
    copy->m_edgesColor = m_edgesColor;

    if (!copy->SetupZones())
        return copy;
    const std::size_t nz = std::min(m_zones.size(), copy->m_zones.size());
    for (std::size_t z = 0; z < nz; ++z)
        copy->m_zones[z] = m_zones[z]; // flags, colour and a clone of the texture
    copy->ApplyZoneColors();
    return copy;
}

// ----- colour zones --------------------------------------------------------------------

bool CGOb::ZoneOk(int z) const {
    return z >= 0 && z < m_nZones && z < static_cast<int>(m_zones.size());
}

const CGObZone* CGOb::GetZone(int z) const {
    return ZoneOk(z) ? &m_zones[static_cast<std::size_t>(z)] : nullptr;
}

int CGOb::GetFaceZone(int face) const {
    if (face < 0 || face >= static_cast<int>(m_faceZone.size()))
        return -1;
    return m_faceZone[static_cast<std::size_t>(face)];
}

void CGOb::SetZoneCount(int n) {
    m_nZones = std::max(n, 0);
}

bool CGOb::SetFaceZone(int face, int zone) {
    if (face < 0 || face >= static_cast<int>(m_faceZone.size()) || zone < 0 || zone >= m_nZones)
        return false;
    m_faceZone[static_cast<std::size_t>(face)] = zone;
    return true;
}

void CGOb::ApplyZoneColors() {
    if (m_faces.empty() || m_faceZone.empty() || m_zones.empty())
        return;
    for (std::size_t f = 0; f < m_faces.size(); ++f) {
        const int z = f < m_faceZone.size() ? m_faceZone[f] : -1;
        CGObFace& face = m_faces[f];
        if (ZoneOk(z)) {
            face.m_zone = z;
            face.m_zoneFlags = m_zones[static_cast<std::size_t>(z)].flags;
        } else {
            face.m_zone = -1;
            face.m_zoneFlags = 0;
        }
    }
}

std::uint32_t CGOb::GetZoneFlags(int z) const {
    return ZoneOk(z) ? m_zones[static_cast<std::size_t>(z)].flags : 0u;
}

bool CGOb::SetZoneFlag(int z, int bit, bool on) {
    if (!ZoneOk(z) || m_faceZone.empty())
        return false;
    std::uint32_t& w = m_zones[static_cast<std::size_t>(z)].flags;
    const std::uint32_t mask = BitMask(bit);
    const std::uint32_t nw = on ? (w | mask) : (w & ~mask);
    if (nw == w)
        return false;
    w = nw;
    const std::size_t n = std::min(m_faces.size(), m_faceZone.size());
    for (std::size_t f = 0; f < n; ++f)
        if (m_faceZone[f] == z)
            m_faces[f].m_zoneFlags = nw;
    return true;
}

bool CGOb::ToggleZoneFlag(int z, int bit) {
    if (!ZoneOk(z))
        return false;
    return SetZoneFlag(z, bit, (GetZoneFlags(z) & BitMask(bit)) == 0);
}

bool CGOb::GetZoneColor(int z, float (&rgba)[4]) const {
    if (!ZoneOk(z))
        return false;
    return CopyOut(m_zones[static_cast<std::size_t>(z)].color, rgba);
}

bool CGOb::SetZoneColor(int z, float r, float g, float b, float a) {
    if (!ZoneOk(z) || m_faceZone.empty())
        return false;
    const std::array<float, 4> v{Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a)};
    std::array<float, 4>& c = m_zones[static_cast<std::size_t>(z)].color;
    const bool changed = v != c;
    c = v;
    return changed;
}

const float* CGOb::GetFaceColor(int face) const {
    const CGObFace* f = GetFace(face);
    if (!f || !ZoneOk(f->m_zone))
        return nullptr;
    return m_zones[static_cast<std::size_t>(f->m_zone)].color.data();
}

CTx* CGOb::GetZoneTexture(int z) const {
    return ZoneOk(z) ? m_zones[static_cast<std::size_t>(z)].texture.get() : nullptr;
}

bool CGOb::SetZoneTexture(int z, const TextureMaker& make) {
    if (m_faces.empty() || m_nZones == 0 || !ZoneOk(z) || !make)
        return false;
    return SetZoneTexture(z, make());
}

bool CGOb::SetZoneTexture(int z, const TextureTypeRegistry& types, int t) {
    if (t < 0 || t >= types.GetCount())
        return false;
    return SetZoneTexture(z, [&types, t] { return types.Create(t); });
}

bool CGOb::SetZoneTexture(int z, std::unique_ptr<CTx> texture) {
    if (m_faces.empty() || m_nZones == 0 || !ZoneOk(z) || !texture)
        return false;
    CGObZone& zone = m_zones[static_cast<std::size_t>(z)];
    if (zone.texture) {
        // The old base settings survive the change of type; the size exponents only
        // while the dimensionality stays.
        const bool sameDims = zone.texture->Is2D() == texture->Is2D();
        const int expX = texture->GetExpX();
        const int expY = texture->GetExpY();
        zone.texture->CopyBaseSettings(texture.get());
        if (!sameDims)
            texture->SetSizeExponents(expX, expY);
        RemoveZoneTexture(z);
    }
    zone.texture = std::move(texture);
    return true;
}

bool CGOb::RemoveZoneTexture(int z) {
    if (m_faces.empty() || m_nZones == 0 || !ZoneOk(z))
        return false;
    CGObZone& zone = m_zones[static_cast<std::size_t>(z)];
    if (!zone.texture)
        return false;
    zone.texture.reset();
    return true;
}

bool CGOb::StoreZoneFlags(int z, std::uint32_t flags) {
    if (!ZoneOk(z))
        return false;
    m_zones[static_cast<std::size_t>(z)].flags = flags;
    return true;
}

bool CGOb::StoreZoneColor(int z, const std::array<float, 4>& rgba) {
    if (!ZoneOk(z))
        return false;
    m_zones[static_cast<std::size_t>(z)].color = rgba;
    return true;
}

bool CGOb::StoreZoneTexture(int z, std::unique_ptr<CTx> texture) {
    if (!ZoneOk(z))
        return false;
    m_zones[static_cast<std::size_t>(z)].texture = std::move(texture);
    return true;
}

} // namespace korvel
