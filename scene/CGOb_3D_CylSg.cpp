#include "scene/CGOb_3D_CylSg.h"

#include <array>
#include <cmath>

#include "foundation/SunTime.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"
#include "scene/SolidKit.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_CylSg";
constexpr std::string_view kTypeName = "3D_CylSg";
constexpr std::string_view kDescription = "Cylindrical segment is built on a circular segment "
                                          "that is centered on the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_3D_CylSg::kParamCount> kParamNames{"n", "rt", "rb", "h",
                                                                               "A"};
constexpr std::array<std::string_view, CGOb_3D_CylSg::kParamCount> kParamDescriptions{
    "n -- number of outer chords of top/bottom segments in range [2, 36]",
    "rt -- outer radius of top segment ( > 0 )", "rb -- outer radius of bottom segment ( > 0 )",
    "h -- cylinder height ( > 0 )",
    "A -- central angle of top/bottom segments in degrees in range 0° < A < 360°"};

const CParN& DefN() {
    static const CParN rec(2, 36, 6);
    return rec;
}
const CParD& DefR() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}
const CParD& DefH() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}
const CParD& DefA() {
    static const CParD rec(0.0, 360.0, 5.0, 180.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_3D_CylSg() {
    return MakeObjectTypeCreator<CGOb_3D_CylSg>();
}

CGOb_3D_CylSg::CGOb_3D_CylSg()
    : m_n(DefN()), m_rt(DefR()), m_rb(DefR()), m_h(DefH()), m_A(DefA()) {}

CGOb_3D_CylSg::CGOb_3D_CylSg(int n, double rt, double rb, double h, double A) : CGOb_3D_CylSg() {
    m_n.SetValue(n);
    m_rt.SetValue(rt);
    m_rb.SetValue(rb);
    m_h.SetValue(h);
    m_A.SetValue(A);
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_3D_CylSg::ResetToDefaults() {
    m_n = DefN();
    m_rt = DefR();
    m_rb = DefR();
    m_h = DefH();
    m_A = DefA();
}

std::unique_ptr<CGOb> CGOb_3D_CylSg::Create() {
    return std::make_unique<CGOb_3D_CylSg>(DefN().value, DefR().value, DefR().value, DefH().value,
                                           DefA().value);
}

std::string CGOb_3D_CylSg::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_CylSg::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_CylSg::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_CylSg::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_CylSg::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_CylSg>);
    return record;
}
const CRuntimeClass& CGOb_3D_CylSg::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_CylSg::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_CylSg::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_CylSg::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_CylSg::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_CylSg::CreateDefault() const {
    return Create();
}

void CGOb_3D_CylSg::BindParamsN() {
    BindTableN({&m_n});
}

void CGOb_3D_CylSg::BindParams() {
    BindTables({}, {&m_rt, &m_rb, &m_h, &m_A});
}

bool CGOb_3D_CylSg::IsInvalid() const {
    return m_rt.value <= 0.0 || m_rb.value <= 0.0 || m_h.value <= 0.0 || m_A.value <= 0.0 ||
           m_A.value >= 360.0;
}

double CGOb_3D_CylSg::HalfAngle() const {
    return DegToRad(m_A.value / 2.0);
}

double CGOb_3D_CylSg::ArcAngle(int j) const {
    const double g = HalfAngle();
    return -geom::kPi / 2.0 - g + j * DegToRad(m_A.value) / m_n.value;
}

// Each ring has m = n + 1 vertices: column 0 the right chord end, column 1 the left one,
// columns 2 .. n the inner arc points; the curved side runs through the columns
// 1, 2, ..., n, 0. Faces: the top, n curved faces, the flat chord side, the bottom.
void CGOb_3D_CylSg::BuildTopology() {
    const int n = m_n.value;
    const int m = n + 1;
    AllocMesh(2 * m, 3 * m, n + 3);
    solid::AddPrismEdges(*this, m, 0, m);
    solid::AddTopCap(*this, 0, m);
    std::vector<int> arc = geom::RangeIndices(1, n);
    arc.push_back(0);
    solid::AddBand(*this, 0, m, arc);
    // The flat side closes the ring between column 0 and column 1.
    const std::array<int, 2> chord{0, 1};
    solid::AddBand(*this, 0, m, chord);
    solid::AddBottomCap(*this, m, m, 1);
    // Five fixed frames, then one per curved strip.
    SetRefCSCount(GetFaceCount() + 2);

    // Arc normal j belongs to column j + 1 for j < n and normal n to column 0.
    AllocVertexNormals(n + 1);
    solid::SetBandNormals(*this, 1, geom::RangeIndices(0, n + 1));
}

bool CGOb_3D_CylSg::SetupZones() {
    SetZoneCount(4);
    if (!CGOb::SetupZones())
        return false;
    const int n = m_n.value;
    SetFaceZone(0, 0);
    for (int k = 1; k <= n; ++k)
        SetFaceZone(k, 1);
    SetFaceZone(n + 1, 2);
    SetFaceZone(n + 2, 3);
    return true;
}

void CGOb_3D_CylSg::ComputeVertices() {
    const int n = m_n.value;
    const int m = n + 1;
    const double g = HalfAngle();
    const double sg = std::sin(g);
    const double cg = std::cos(g);
    const double h = m_h.value;
    const auto ring = [&](double r, double z) {
        std::vector<CVec> pts;
        pts.reserve(static_cast<std::size_t>(m));
        pts.push_back({r * sg, 0.0, z});
        pts.push_back({-r * sg, 0.0, z});
        for (int i = 1; i < n; ++i) {
            const double t = ArcAngle(i);
            pts.push_back({r * std::cos(t), r * std::sin(t) + r * cg, z});
        }
        return pts;
    };
    geom::SetLocalVertices(*this, ring(m_rt.value, h), 0);
    geom::SetLocalVertices(*this, ring(m_rb.value, 0.0), m);
    geom::SetLocalReferencePoint(*this, {0.0, 0.0, h / 2.0});
}

// The curved side scales the arc about the chord's midpoint from rb at the bottom to rt at
// the top; N[j] is its exact outward normal at arc angle t_j.
void CGOb_3D_CylSg::ComputeNormals() {
    const int n = m_n.value;
    if (static_cast<int>(GetVertexNormals().size()) != n + 1)
        return;
    const double cg = std::cos(HalfAngle());
    // The rise of the normal per unit of horizontal (none for a side of no height).
    const double slope = m_h.value > 0.0 ? (m_rb.value - m_rt.value) / m_h.value : 0.0;
    for (int j = 0; j <= n; ++j) {
        const double t = ArcAngle(j);
        const CVec local{std::cos(t), std::sin(t), slope * (1.0 + std::sin(t) * cg)};
        SetVertexNormal(j, GetOwnCS().ToGlobalUnit(CUVec(local)));
    }
}

void CGOb_3D_CylSg::GetTexCoords(int face, std::vector<double>& uv) const {
    uv.clear();
    const int n = m_n.value;
    if (face < 0 || face >= GetFaceCount())
        return;
    const double rt = m_rt.value;
    const double rb = m_rb.value;
    const double h = m_h.value;
    const double g = HalfAngle();
    const double r = rt > rb ? rt : rb;
    const double width = m_A.value >= 180.0 ? 2.0 * r : 2.0 * r * std::sin(g);
    const double depth = r * (1.0 - std::cos(g));
    const double extent = width > depth ? width : depth;
    // The side's length at the deepest point of the arc.
    const double flare = (rt - rb) * (1.0 - std::cos(g));
    const double slant = std::sqrt(h * h + flare * flare);
    const double s = solid::BandScale(extent, slant);
    if (face >= 1 && face <= n) {
        const double q = r * DegToRad(m_A.value) / s;
        const double w = slant / (2.0 * s);
        solid::AppendStripUV(uv, solid::BandU(face - 1, n, q), solid::BandU(face, n, q), 0.5 - w,
                             0.5 + w);
        return;
    }
    geom::PlanarTexCoords(*this, face, GetFaceCS(face), s, uv);
}

CCS CGOb_3D_CylSg::GetRefCS(int k) const {
    const int n = m_n.value;
    const int m = n + 1;
    const double g = HalfAngle();
    const double cg = std::cos(g);
    const double rt = m_rt.value;
    const double rb = m_rb.value;
    const double h = m_h.value;
    // A fixed frame: the own CS moved by the shift plus `at`, turned about Z by pi, then
    // about its own axis `axis` by `angle` (none for axis -1).
    const auto fixed = [this](const CVec& at, int axis, double angle) {
        CCS f = geom::ShiftedOwnCS(*this, at);
        f.RotateAboutAxis(2, geom::kPi);
        f.RotateAboutAxis(axis, angle);
        return f;
    };
    switch (k) {
    case 0: // the top circle's centre, X and Y reversed
        return fixed({0.0, rt * cg, h}, -1, 0.0);
    case 1: // the middle of the top segment's depth
        return fixed({0.0, -rt * (1.0 - cg) / 2.0, h}, -1, 0.0);
    case 2: // the centre of the flat chord side: X = -X, Y = +Z, Z = +Y (outward)
        return fixed({0.0, 0.0, h / 2.0}, 0, geom::kPi / 2.0);
    case 3: // the bottom circle's centre, facing down: X = +X, Y = -Y, Z = -Z
        return fixed({0.0, rb * cg, 0.0}, 1, geom::kPi);
    case 4: // the middle of the bottom segment's depth, facing down
        return fixed({0.0, -rb * (1.0 - cg) / 2.0, 0.0}, 1, geom::kPi);
    default:
        break;
    }
    if (k >= 5 && k <= n + 4 && GetVertexCount() == 2 * m) {
        // Curved strip c (face c) between column c and the next column of the arc.
        const int c = k - 4;
        const int c1 = c == n ? 0 : c + 1;
        const auto& v = GetVertices();
        const auto at = [&v](int i) -> const CVec& { return v[static_cast<std::size_t>(i)]; };
        const CVec origin = solid::Mean4(at(c), at(c1), at(m + c1), at(m + c));
        return solid::StripFrame(origin, at(c), at(c1), at(m + c), at(m + c1));
    }
    return geom::ShiftedOwnCS(*this);
}

void CGOb_3D_CylSg::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
