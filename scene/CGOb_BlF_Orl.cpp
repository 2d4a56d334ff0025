#include "scene/CGOb_BlF_Orl.h"

#include <array>
#include <cmath>

#include "scene/BuildingKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_BlF_Orl";
constexpr std::string_view kTypeName = "BlF_Oriel";
constexpr std::string_view kDescription =
    "Building fragment: Oriel (2 roof planes) is built on a polygon on the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_BlF_Orl::kParamCount> kParamNames{"nw", "rwp", "hw",
                                                                              "hr", "ex",  "ey"};
constexpr std::array<std::string_view, CGOb_BlF_Orl::kParamCount> kParamDescriptions{
    "nw -- number of walls in range [2, 5]",
    "rwp -- outer radius of a polygon on which walls are built ( > 0 )",
    "hw -- walls' minimal height -- height of the lowest vertical edge ( > 0 )",
    "hr -- roof height above the walls' minimal height ( >= 0 )",
    "ex -- x-extension of the roof's side edges outside the side walls' edges/planes ( >= 0 )",
    "ey -- y-extension of the roof's front edge outside the walls' front edge/plane ( >= 0 )"};

const CParN& DefNw() {
    static const CParN rec(2, 5, 3);
    return rec;
}
// rwp and hr.
const CParD& DefTwo() {
    static const CParD rec = bld::LengthRecord(2.0);
    return rec;
}
const CParD& DefHw() {
    static const CParD rec = bld::LengthRecord(3.0);
    return rec;
}
// ex and ey.
const CParD& DefZero() {
    static const CParD rec = bld::LengthRecord(0.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_BlF_Orl() {
    return MakeObjectTypeCreator<CGOb_BlF_Orl>();
}

CGOb_BlF_Orl::CGOb_BlF_Orl()
    : m_nw(DefNw()), m_rwp(DefTwo()), m_hw(DefHw()), m_hr(DefTwo()), m_ex(DefZero()),
      m_ey(DefZero()) {}

CGOb_BlF_Orl::CGOb_BlF_Orl(int nw, double rwp, double hw, double hr, double ex, double ey)
    : CGOb_BlF_Orl() {
    m_nw.SetValue(nw);
    m_rwp.SetValue(rwp);
    m_hw.SetValue(hw);
    m_hr.SetValue(hr);
    m_ex.SetValue(ex);
    m_ey.SetValue(ey);
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_BlF_Orl::ResetToDefaults() {
    m_nw = DefNw();
    m_rwp = DefTwo();
    m_hw = DefHw();
    m_hr = DefTwo();
    m_ex = DefZero();
    m_ey = DefZero();
}

std::unique_ptr<CGOb> CGOb_BlF_Orl::Create() {
    return std::make_unique<CGOb_BlF_Orl>(DefNw().value, DefTwo().value, DefHw().value,
                                          DefTwo().value, DefZero().value, DefZero().value);
}

std::string CGOb_BlF_Orl::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_BlF_Orl::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_BlF_Orl::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_BlF_Orl::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_BlF_Orl::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_BlF_Orl>);
    return record;
}
const CRuntimeClass& CGOb_BlF_Orl::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_BlF_Orl::GetTypeName() const {
    return TypeName();
}
std::string CGOb_BlF_Orl::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_BlF_Orl::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_BlF_Orl::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_BlF_Orl::CreateDefault() const {
    return Create();
}

void CGOb_BlF_Orl::BindParamsN() {
    BindTableN({&m_nw});
}

void CGOb_BlF_Orl::BindParams() {
    BindTables({}, {&m_rwp, &m_hw, &m_hr, &m_ex, &m_ey});
}

bool CGOb_BlF_Orl::IsInvalid() const {
    return !(m_rwp.value > 0.0 && m_hw.value > 0.0 && m_hr.value >= 0.0 && m_ex.value >= 0.0 &&
             m_ey.value >= 0.0);
}

// nw 2 and 3 stand on a square and a hexagon with corners on the X axis, so the outer
// walls are whole sides; nw 4 and 5 on a hexagon and an octagon turned by half a step,
// so the outer walls are half sides running straight toward -Y. An even nw has a corner
// at the front, an odd nw the middle of a side, at the polygon's inner radius.
CGOb_BlF_Orl::Plan CGOb_BlF_Orl::GetPlan() const {
    const int nw = Nw();
    const int sides = nw == 2 ? 4 : (nw == 5 ? 8 : 6);
    const double rwp = m_rwp.value;
    Plan p;
    p.step = 2.0 * geom::kPi / sides;
    const double h = p.step / 2.0;
    const bool turned = nw >= 4;
    p.start = turned ? -h : 0.0;
    p.halfWidth = turned ? rwp * std::cos(h) : rwp;
    p.depth = (nw % 2 == 1) ? rwp * std::cos(h) : rwp;
    return p;
}

void CGOb_BlF_Orl::BuildTopology() {
    const int nw = Nw();
    const int q = nw + 1;
    const int r = RoofFirst();
    const int apex = Apex();
    const int nV = 2 * q + 6 + (apex >= 0 ? 1 : 0);
    AllocMesh(nV, 2 * nw + 8, nw + 5);

    const auto B = [](int i) { return i; };
    const auto T = [q](int i) { return q + i; };
    // The floor edges (none closes the open back), the vertical edges, the roof.
    for (int i = 0; i < nw; ++i)
        AddEdge(B(i), B(i + 1));
    for (int i = 0; i <= nw; ++i)
        AddEdge(B(i), T(i));
    AddEdge(r, r + 1);
    AddEdge(r + 1, r + 2);
    AddEdge(r, r + 3);
    AddEdge(r + 1, r + 4); // the ridge
    AddEdge(r + 2, r + 5);
    AddEdge(r + 3, r + 4);
    AddEdge(r + 4, r + 5);

    // Walls from left to right, outward; an odd nw's middle wall reaches up to the ridge.
    for (int i = 0; i < nw; ++i) {
        if (apex >= 0 && i == (nw - 1) / 2)
            AddFace(B(i), B(i + 1), T(i + 1), apex, T(i));
        else
            AddFace(B(i), B(i + 1), T(i + 1), T(i));
    }
    std::vector<int> floor{B(0)};
    for (int i = nw; i >= 1; --i)
        floor.push_back(B(i));
    AddFaceN(floor);
    AddFace(r + 3, r, r + 1, r + 4);     // left roof plane, upper side
    AddFace(r + 2, r + 5, r + 4, r + 1); // right roof plane, upper side
    AddFace(r, r + 3, r + 4, r + 1);     // left underside
    AddFace(r + 5, r + 2, r + 1, r + 4); // right underside

    SetRefCSCount(nw + 2);
}

bool CGOb_BlF_Orl::SetupZones() {
    SetZoneCount(bld::kZoneCount);
    if (!CGOb::SetupZones())
        return false;
    const int nw = Nw();
    SetFaceZone(nw + 1, bld::kZoneRoofUpper);
    SetFaceZone(nw + 2, bld::kZoneRoofUpper);
    SetFaceZone(nw + 3, bld::kZoneRoofUnder);
    SetFaceZone(nw + 4, bld::kZoneRoofUnder);
    for (int i = 0; i < nw; ++i)
        SetFaceZone(i, bld::kZoneWalls);
    SetFaceZone(nw, bld::kZoneFloor);
    return true;
}

void CGOb_BlF_Orl::ComputeVertices() {
    const int nw = Nw();
    const int q = nw + 1;
    const int r = RoofFirst();
    const int apex = Apex();
    if (GetVertexCount() != 2 * q + 6 + (apex >= 0 ? 1 : 0))
        return;
    const Plan p = GetPlan();
    const double rwp = m_rwp.value;
    const double hw = m_hw.value;
    const double hr = m_hr.value;
    const double w = p.halfWidth;

    // Base corners from the left end around the front to the right end, and the wall
    // tops above them in the roof planes.
    std::vector<CVec> local(static_cast<std::size_t>(GetVertexCount()));
    for (int i = 0; i <= nw; ++i) {
        CVec b;
        if (i == 0)
            b = CVec{-w, 0.0, 0.0};
        else if (i == nw)
            b = CVec{w, 0.0, 0.0};
        else
            b = CVec{-rwp * std::cos(i * p.step + p.start), -rwp * std::sin(i * p.step + p.start),
                     0.0};
        local[static_cast<std::size_t>(i)] = b;
        local[static_cast<std::size_t>(q + i)] =
            CVec{b.x, b.y, hw + hr * (1.0 - std::fabs(b.x) / w)};
    }

    // The side eaves drop with the roof slope; an eave that would reach below the ground
    // is shortened to end on it.
    const bld::Eave eave = bld::GableEave(m_ex.value, hr, w, hw);
    const double yF = -(p.depth + m_ey.value);
    const double xe = w + eave.ext;
    const double zEave = hw - eave.drop;
    const double zRidge = hw + hr;
    local[static_cast<std::size_t>(r + 0)] = CVec{-xe, yF, zEave};
    local[static_cast<std::size_t>(r + 1)] = CVec{0.0, yF, zRidge};
    local[static_cast<std::size_t>(r + 2)] = CVec{xe, yF, zEave};
    local[static_cast<std::size_t>(r + 3)] = CVec{-xe, 0.0, zEave};
    local[static_cast<std::size_t>(r + 4)] = CVec{0.0, 0.0, zRidge};
    local[static_cast<std::size_t>(r + 5)] = CVec{xe, 0.0, zEave};
    if (apex >= 0)
        local[static_cast<std::size_t>(apex)] = CVec{0.0, -p.depth, zRidge};

    geom::SetLocalVertices(*this, local);
    geom::SetLocalReferencePoint(*this, CVec{0.0, 0.0, hw / 2.0});
}

// Walls: origin above the middle of the bottom edge at half the minimal wall height, X
// to the right seen from outside, Y up, Z outward. Floor and roof: the base face frame.
CCS CGOb_BlF_Orl::GetFaceCS(int face) const {
    const int nw = Nw();
    if (face < 0 || face >= GetFaceCount() || face >= nw + 5)
        return GetShiftedOwnCS();
    if (face >= nw)
        return CGOb::GetFaceCS(face);
    const CGObFace* f = GetFace(face);
    const std::vector<CVec>& v = GetVertices();
    const CVec& a = v[static_cast<std::size_t>(f->GetVertex(0))];
    const CVec& b = v[static_cast<std::size_t>(f->GetVertex(1))];
    const CVec& c = v[static_cast<std::size_t>(f->GetVertex(2))];
    bool ok = false;
    CCS cs = CCS::From3Points(a, b, c, ok);
    if (!ok)
        return GetShiftedOwnCS();
    cs.MoveLocal(CVec{(b - a).Length() / 2.0, m_hw.value / 2.0, 0.0});
    return cs;
}

// The two roof planes (upper sides), then the walls from left to right.
CCS CGOb_BlF_Orl::GetRefCS(int k) const {
    const int nw = Nw();
    if (k == 0 || k == 1)
        return GetFaceCS(nw + 1 + k);
    if (k >= 2 && k <= nw + 1)
        return GetFaceCS(k - 2);
    return GetShiftedOwnCS();
}

} // namespace korvel
