/*
 * Builds a flat circular sector as a polygon made of the circle centre and n + 1 points on the
 * arc. The angle is kept in degrees for the parameter and the range tests, and goes through
 * AngleRad wherever a sine, cosine or turn is needed. BuildTopology and ComputeVertices must agree
 * on n + 2 vertices in the same order. The face frames follow the bisector of the sector, and
 * GetRefCS hands them on, with the frame of the second radius, as reference frames.
 */
#include "scene/CGOb_2D_Sec.h"

#include <array>
#include <cmath>

#include "foundation/SunTime.h"
#include "scene/FlatKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_2D_Sec";
constexpr std::string_view kTypeName = "2D_Sec";
constexpr std::string_view kDescription =
    "Circular sector on the XY-plane of its own CS (CCW from X-axis)";
constexpr std::array<std::string_view, CGOb_2D_Sec::kParamCount> kParamNames{"n", "r", "A"};
constexpr std::array<std::string_view, CGOb_2D_Sec::kParamCount> kParamDescriptions{
    "n -- number of chords in range [1, 18] (exclude n = 1 when A = 180°)",
    "r -- outer radius ( > 0 )",
    "A -- central angle in degrees in range 0° < A <= 180° (exclude A = 180° when n = 1)"};

const CParN& DefN() {
    static const CParN rec(1, 18, 6);
    return rec;
}
const CParD& DefR() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}
const CParD& DefA() {
    // The range includes 0, which IsInvalid then rejects; the upper end of 180 is allowed from two
    // chords on.
    static const CParD rec(0.0, 180.0, 5.0, 90.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_2D_Sec() {
    return MakeObjectTypeCreator<CGOb_2D_Sec>();
}

CGOb_2D_Sec::CGOb_2D_Sec() : m_n(DefN()), m_r(DefR()), m_A(DefA()) {}

CGOb_2D_Sec::CGOb_2D_Sec(int n, double r, double A) : CGOb_2D_Sec() {
    m_n.SetValue(n);
    m_r.SetValue(r);
    m_A.SetValue(A);
    // The check needs n and A together, so it can only come after all values are set: n = 1 and A
    // = 180 are each in range but fail as a pair, and the reset then replaces r too.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_2D_Sec::ResetToDefaults() {
    m_n = DefN();
    m_r = DefR();
    m_A = DefA();
}

std::unique_ptr<CGOb> CGOb_2D_Sec::Create() {
    return std::make_unique<CGOb_2D_Sec>(DefN().value, DefR().value, DefA().value);
}

std::string CGOb_2D_Sec::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_2D_Sec::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_2D_Sec::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_2D_Sec::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_2D_Sec::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_2D_Sec>);
    return record;
}
const CRuntimeClass& CGOb_2D_Sec::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_2D_Sec::GetTypeName() const {
    return TypeName();
}
std::string CGOb_2D_Sec::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_2D_Sec::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_2D_Sec::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_2D_Sec::CreateDefault() const {
    return Create();
}

void CGOb_2D_Sec::BindParamsN() {
    BindTableN({&m_n});
}

void CGOb_2D_Sec::BindParams() {
    BindTables({}, {&m_r, &m_A});
}

bool CGOb_2D_Sec::IsInvalid() const {
    const double A = m_A.value;
    // One chord across a half disc would be a degenerate triangle.
    return m_r.value <= 0.0 || A <= 0.0 || A > 180.0 || (m_n.value <= 1 && A >= 180.0);
}

double CGOb_2D_Sec::AngleRad() const {
    return DegToRad(m_A.value);
}

void CGOb_2D_Sec::BuildTopology() {
    // The centre, then n + 1 arc points; back face (0, n + 1, n, ..., 1).
    geom::BuildFlatSheet(*this, m_n.value + 2, 0);
    // Must match the cases 0 to 2 that GetRefCS handles.
    SetRefCSCount(kRefCSCount);
}

bool CGOb_2D_Sec::SetupZones() {
    return geom::SetupFlatZones(*this);
}

void CGOb_2D_Sec::ComputeVertices() {
    const int n = m_n.value;
    const double r = m_r.value;
    const double A = AngleRad();
    std::vector<CVec> pts;
    pts.reserve(static_cast<std::size_t>(n + 2));
    pts.push_back(CVec{});
    // n chords need n + 1 arc points, so the loop includes k = n, which lands on the second
    // radius. With n = 6 and A = 90° the points are 15° apart. The division is safe from zero
    // because the range of n starts at 1.
    for (int k = 0; k <= n; ++k) {
        const double t = k * A / n;
        pts.push_back({r * std::cos(t), r * std::sin(t), 0.0});
    }
    geom::SetLocalVertices(*this, pts);
    // The centre of the sector's bounding rectangle.
    const CVec c = m_A.value < 90.0 ? CVec{r / 2.0, r * std::sin(A) / 2.0, 0.0}
                                    : CVec{(r + r * std::cos(A)) / 2.0, r / 2.0, 0.0};
    // From 90° on the arc passes the +Y axis, so the height is r and the left edge is at r cos A:
    // r = 4 and A = 120° span x from -2 to 4, centre (1, 2). The rectangle is that of the true
    // arc, which the chords may not quite reach.
    geom::SetLocalReferencePoint(*this, c);
}

void CGOb_2D_Sec::GetTexCoords(int face, std::vector<double>& uv) const {
    const double r = m_r.value;
    const double A = AngleRad();
    // The same two cases as for the reference point, here as side lengths along the own axes: r =
    // 4 and A = 120° give 6 by 4, so the square's side is 6.
    const double ex = m_A.value < 90.0 ? r : r * (1.0 - std::cos(A));
    const double ey = m_A.value < 90.0 ? r * std::sin(A) : r;
    geom::PlanarTexCoords(*this, face, GetFaceCS(face), ex > ey ? ex : ey, uv);
}

CCS CGOb_2D_Sec::GetFaceCS(int face) const {
    const CCS f0 = geom::ShiftedOwnCS(*this);
    if (face != 0 && face != 1)
        return f0;
    // The turn about Z brings Y onto the bisector: A = 90° turns by -45°, leaving Y at 45°. The
    // shift must come second, so that r / 2 is measured along the turned Y and not the own Y.
    const CCS front = flat::Moved(flat::Turned(f0, 2, AngleRad() / 2.0 - geom::kPi / 2.0),
                                  {0.0, m_r.value / 2.0, 0.0});
    // Turning about Y reverses Z for the back face and keeps Y on the bisector.
    return face == 0 ? front : flat::Turned(front, 1, geom::kPi);
}

CCS CGOb_2D_Sec::GetRefCS(int k) const {
    switch (k) {
    // Worked out from the current angle on each call, so the frame follows a change of A.
    case 0:
        return flat::Turned(geom::ShiftedOwnCS(*this), 2, AngleRad());
    case 1:
        return GetFaceCS(0);
    case 2:
        return GetFaceCS(1);
    default:
        return geom::ShiftedOwnCS(*this);
    }
}

void CGOb_2D_Sec::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
