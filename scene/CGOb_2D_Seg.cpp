/*
 * Builds a two-sided flat sheet in the shape of a circular segment from a chord count, a radius
 * and an angle in degrees. The full constructor loads the default records, puts the caller's
 * values in, falls back to the defaults if the set is refused and then finishes construction; the
 * empty one stops after the first step. Vertices, frames and texture coordinates are worked out
 * from the current parameters through HalfAngleRad, so that they agree with each other.
 * ComputeVertices must write its points in the order BuildTopology assumes.
 */
#include "scene/CGOb_2D_Seg.h"

#include <array>
#include <cmath>

#include "foundation/SunTime.h"
#include "scene/FlatKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_2D_Seg";
constexpr std::string_view kTypeName = "2D_Seg";
constexpr std::string_view kDescription = "Circular segment on the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_2D_Seg::kParamCount> kParamNames{"n", "r", "A"};
constexpr std::array<std::string_view, CGOb_2D_Seg::kParamCount> kParamDescriptions{
    "n -- number of outer chords in range [2, 36]", "r -- outer radius ( > 0 )",
    "A -- central angle in degrees in range 0° < A < 360°"};

// The record is built on the first call and shared; each object copies it into its own member, so
// a later SetValue leaves the defaults alone.
const CParN& DefN() {
    static const CParN rec(2, 36, 6);
    return rec;
}
const CParD& DefR() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}
const CParD& DefA() {
    static const CParD rec(0.0, 360.0, 5.0, 180.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_2D_Seg() {
    return MakeObjectTypeCreator<CGOb_2D_Seg>();
}

CGOb_2D_Seg::CGOb_2D_Seg() : m_n(DefN()), m_r(DefR()), m_A(DefA()) {}

CGOb_2D_Seg::CGOb_2D_Seg(int n, double r, double A) : CGOb_2D_Seg() {
    m_n.SetValue(n);
    m_r.SetValue(r);
    m_A.SetValue(A);
    // A radius of -3 is clamped to 0, which IsInvalid refuses; then n and A go back to their
    // defaults too, not only r.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_2D_Seg::ResetToDefaults() {
    m_n = DefN();
    m_r = DefR();
    m_A = DefA();
}

std::unique_ptr<CGOb> CGOb_2D_Seg::Create() {
    return std::make_unique<CGOb_2D_Seg>(DefN().value, DefR().value, DefA().value);
}

std::string CGOb_2D_Seg::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_2D_Seg::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_2D_Seg::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_2D_Seg::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_2D_Seg::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_2D_Seg>);
    return record;
}
const CRuntimeClass& CGOb_2D_Seg::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_2D_Seg::GetTypeName() const {
    return TypeName();
}
std::string CGOb_2D_Seg::GetTypeDescription() const {
    return TypeDescription();
}
// The index equal to GetParamCount() is the slot after the parameters and stands for the object's
// name; the static ParamName has no such slot.
std::string CGOb_2D_Seg::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_2D_Seg::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_2D_Seg::CreateDefault() const {
    return Create();
}

void CGOb_2D_Seg::BindParamsN() {
    BindTableN({&m_n});
}

void CGOb_2D_Seg::BindParams() {
    BindTables({}, {&m_r, &m_A});
}

bool CGOb_2D_Seg::IsInvalid() const {
    // The record's maximum 360 is itself refused: no chord would remain.
    return m_r.value <= 0.0 || m_A.value <= 0.0 || m_A.value >= 360.0;
}

double CGOb_2D_Seg::HalfAngleRad() const {
    return DegToRad(m_A.value) / 2.0;
}

void CGOb_2D_Seg::BuildTopology() {
    // The left end of the chord, then n arc points from its right end; the chord is
    // edge (0, 1); back face (1, 0, n, ..., 2).
    geom::BuildFlatSheet(*this, m_n.value + 1, 1);
    // Has to cover the cases 0 to 3 of GetRefCS.
    SetRefCSCount(kRefCSCount);
}

bool CGOb_2D_Seg::SetupZones() {
    return geom::SetupFlatZones(*this);
}

void CGOb_2D_Seg::ComputeVertices() {
    const int n = m_n.value;
    const double r = m_r.value;
    const double h = HalfAngleRad();
    const double A = 2.0 * h;
    // The circle's centre lies at (0, -r cos h): below the chord for A < 180 degrees.
    const double cy = -r * std::cos(h);
    std::vector<CVec> pts;
    pts.reserve(static_cast<std::size_t>(n + 1));
    pts.push_back({-r * std::sin(h), 0.0, 0.0});
    // Point i = 0 is the chord's right end. With n = 6 and A = 180 the angles t run 0, 30, ...,
    // 150 degrees; i = n would give 180, the left end already stored as vertex 0, so the loop
    // stops before it.
    for (int i = 0; i < n; ++i) {
        const double t = geom::kPi / 2.0 - h + i * A / n;
        pts.push_back({r * std::cos(t), r * std::sin(t) + cy, 0.0});
    }
    geom::SetLocalVertices(*this, pts);
    geom::SetLocalReferencePoint(*this, {0.0, (r - r * std::cos(h)) / 2.0, 0.0});
}

void CGOb_2D_Seg::GetTexCoords(int face, std::vector<double>& uv) const {
    const double r = m_r.value;
    const double h = HalfAngleRad();
    // Above 180 degrees the arc bulges out past the chord's ends, so the width is the full
    // diameter. For r = 5 and A = 270 the chord is about 7.07 long but the segment is 10 wide.
    const double W = m_A.value < 180.0 ? 2.0 * r * std::sin(h) : 2.0 * r;
    const double H = r * (1.0 - std::cos(h));
    geom::PlanarTexCoords(*this, face, GetFaceCS(face), W > H ? W : H, uv);
}

CCS CGOb_2D_Seg::GetFaceCS(int face) const {
    const CCS f0 = geom::ShiftedOwnCS(*this);
    if (face != 0 && face != 1)
        return f0;
    // Half the segment's height, the same point ComputeVertices uses as the reference point: y =
    // 2.5 for r = 5 and A = 180.
    const double c = (m_r.value - m_r.value * std::cos(HalfAngleRad())) / 2.0;
    const CCS front = flat::Moved(f0, {0.0, c, 0.0});
    return face == 0 ? front : flat::Turned(front, 1, geom::kPi);
}

CCS CGOb_2D_Seg::GetRefCS(int k) const {
    const CCS f0 = geom::ShiftedOwnCS(*this);
    // Must stay equal to cy in ComputeVertices; the centre moves above the chord once A exceeds
    // 180 degrees.
    const CCS centre = flat::Moved(f0, {0.0, -m_r.value * std::cos(HalfAngleRad()), 0.0});
    switch (k) {
    case 0:
        return centre;
    case 1:
        return GetFaceCS(0);
    case 2:
        return flat::Turned(centre, 1, geom::kPi);
    case 3:
        return GetFaceCS(1);
    default:
        return f0;
    }
}

void CGOb_2D_Seg::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
