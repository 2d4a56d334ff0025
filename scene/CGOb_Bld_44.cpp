/*
 * Models a hip-roofed building from six lengths. The constructor stores the lengths, swaps an
 * inconsistent set for the defaults and then finishes the object; BuildTopology says how 14
 * vertices join into walls and roof, and ComputeVertices places those vertices from the current
 * lengths. The two agree through vertex numbers alone (0-3 floor, 4-7 wall tops, 8-13 roof), so a
 * new order in one needs the same change in the other.
 */
#include "scene/CGOb_Bld_44.h"

#include <array>
#include <string_view>

#include "scene/BuildingKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_Bld_44";
constexpr std::string_view kTypeName = "Bld_44";
constexpr std::string_view kDescription =
    "Building (4 walls, 4 roof planes) is centered on the XY-plane of its own CS";
// The order here must match kParamDescriptions and the pointer list in BindParams, since the three
// are tied together by index only.
constexpr std::array<std::string_view, CGOb_Bld_44::kParamCount> kParamNames{"dX", "dY", "hw",
                                                                             "ft", "hr", "ex"};
constexpr std::array<std::string_view, CGOb_Bld_44::kParamCount> kParamDescriptions{
    "dX -- X dimension ( > 0 )",
    "dY -- Y dimension ( > 0 ). Constrain: dY >= 2*ft",
    "hw -- walls' height ( > 0 )",
    "ft -- y-distance between the front/back wall's plane and the roof's front/back top point "
    "( > 0 ). Constrain: ft <= dY/2",
    "hr -- roof height above the walls' top edges ( >= 0 )",
    "ex -- x-extension of the roof's side edges outside the side walls' planes ( >= 0 )"};

// Built on the first call, so it does not depend on the initialization order of other files.
// Constructors, Create and ResetToDefaults draw on the same records.
const CParD& DefSize() {
    static const CParD rec = bld::LengthRecord(10.0);
    return rec;
}
const CParD& DefRoof() {
    static const CParD rec = bld::LengthRecord(5.0);
    return rec;
}
const CParD& DefExtension() {
    static const CParD rec = bld::LengthRecord(0.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_Bld_44() {
    return MakeObjectTypeCreator<CGOb_Bld_44>();
}

CGOb_Bld_44::CGOb_Bld_44()
    : m_dX(DefSize()), m_dY(DefSize()), m_hw(DefSize()), m_ft(DefRoof()), m_hr(DefRoof()),
      m_ex(DefExtension()) {}

CGOb_Bld_44::CGOb_Bld_44(double dX, double dY, double hw, double ft, double hr, double ex)
    : CGOb_Bld_44() {
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    m_hw.SetValue(hw);
    m_ft.SetValue(ft);
    m_hr.SetValue(hr);
    m_ex.SetValue(ex);
    // Tested after the last SetValue because ft is judged against dY. One bad value resets the
    // whole set: dY = 10 with ft = 6 fails as 6 > 5, and dX, hw and the rest return to their
    // defaults too.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_Bld_44::ResetToDefaults() {
    m_dX = m_dY = m_hw = DefSize();
    m_ft = m_hr = DefRoof();
    m_ex = DefExtension();
}

// Uses the six-value constructor, since the default one leaves an unfinished shell. The default
// shape is a pyramid: ft = 5 is half of dY = 10.
std::unique_ptr<CGOb> CGOb_Bld_44::Create() {
    return std::make_unique<CGOb_Bld_44>(DefSize().value, DefSize().value, DefSize().value,
                                         DefRoof().value, DefRoof().value, DefExtension().value);
}

std::string CGOb_Bld_44::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_Bld_44::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_Bld_44::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_Bld_44::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_Bld_44::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_Bld_44>);
    return record;
}
const CRuntimeClass& CGOb_Bld_44::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_Bld_44::GetTypeName() const {
    return TypeName();
}
std::string CGOb_Bld_44::GetTypeDescription() const {
    return TypeDescription();
}
// An index equal to the parameter count stands for the object's name, an extra entry behind the
// table that the static ParamName does not offer.
std::string CGOb_Bld_44::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_Bld_44::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_Bld_44::CreateDefault() const {
    return Create();
}

void CGOb_Bld_44::BindParams() {
    BindTables({}, {&m_dX, &m_dY, &m_hw, &m_ft, &m_hr, &m_ex});
}

// Written as a negated list of requirements so that a NaN, which fails these comparisons, counts
// as invalid. ft = dY / 2 still passes: ridge points 9 and 12 then coincide.
bool CGOb_Bld_44::IsInvalid() const {
    return !(m_dX.value > 0.0 && m_dY.value > 0.0 && m_hw.value > 0.0 && m_hr.value >= 0.0 &&
             m_ex.value >= 0.0 && m_ft.value > 0.0 && m_ft.value <= m_dY.value / 2.0);
}

// Faces 8-10-9 and 11-13-12 are the front and back hips; the two four-cornered roof faces are the
// side planes, which meet in the ridge 9-12. No parameter is read, so new lengths leave the mesh
// unchanged.
void CGOb_Bld_44::BuildTopology() {
    bld::BuildBuildingMesh(
        *this, 14, {4, 5, 6, 7},
        {{8, 10}, {12, 13}, {13, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 12}, {11, 13}, {9, 12}},
        {{0, 1, 5, 4}, {3, 0, 4, 7}, {1, 2, 6, 5}, {2, 3, 7, 6}},
        {{8, 10, 9}, {13, 8, 9, 12}, {10, 11, 12, 9}, {11, 13, 12}}, 1);
    SetRefCSCount(8);
}

bool CGOb_Bld_44::SetupZones() {
    return bld::SetupBuildingZones(*this, 4);
}

void CGOb_Bld_44::ComputeVertices() {
    const double a = m_dX.value / 2.0;
    const double b = m_dY.value / 2.0;
    const double hw = m_hw.value;
    const double ft = m_ft.value;
    const double ht = hw + m_hr.value;
    const bld::Eave side = bld::HipSideEave(m_ex.value, m_hr.value, a, hw);
    const double zE = hw - side.drop;
    const double xE = a + side.ext;
    // A side plane rises hr over a, a hip rises hr over ft, so reaching the same drop takes a hip
    // ft / a times the side's extension. With a = 5, ft = 2.5 and an extension of 1, the hip goes
    // out 0.5 and both fall by hr / 5. Written this way there is no division by hr, which may be
    // 0.
    const double yE = b + side.ext * ft / a;
    const std::array<CVec, 4> floor = bld::FloorCorners(m_dX.value, m_dY.value);
    const std::array<CVec, 14> pts{{floor[0],
                                    floor[1],
                                    floor[2],
                                    floor[3],
                                    {-a, -b, hw},
                                    {a, -b, hw},
                                    {a, b, hw},
                                    {-a, b, hw},
                                    {-xE, -yE, zE},
                                    {0.0, -b + ft, ht},
                                    {xE, -yE, zE},
                                    {xE, yE, zE},
                                    {0.0, b - ft, ht},
                                    {-xE, yE, zE}}};
    geom::SetLocalVertices(*this, pts);
    bld::SetBuildingReferencePoint(*this, hw);
}

CCS CGOb_Bld_44::GetRefCS(int k) const {
    return bld::BuildingRefCS(*this, k, 4);
}

void CGOb_Bld_44::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
}

} // namespace korvel
