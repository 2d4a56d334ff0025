/*
 * Models a building whose roof has a sloping triangular plane at the front, two side planes and an
 * upright gable at the back, as a mesh of fixed topology driven by seven parameters. The full
 * constructor checks the values as a set, falls back to the defaults if they fail, and then calls
 * FinishConstruction(). ComputeVertices() fills the vertex numbers that BuildTopology() joins into
 * faces, and derives the front overhang from the side one, since there is no parameter for it.
 * Zones and coordinate systems are left to the bld helpers.
 */
#include "scene/CGOb_Bld_43.h"

#include <array>
#include <string_view>

#include "scene/BuildingKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_Bld_43";
constexpr std::string_view kTypeName = "Bld_43";
constexpr std::string_view kDescription =
    "Building (4 walls, 3 roof planes) is centered on the XY-plane of its own CS";
// Names, descriptions and the BindParams() list are matched by position, so all three have to keep
// this order.
constexpr std::array<std::string_view, CGOb_Bld_43::kParamCount> kParamNames{"dX", "dY", "hw", "ft",
                                                                             "hr", "ex", "eb"};
constexpr std::array<std::string_view, CGOb_Bld_43::kParamCount> kParamDescriptions{
    "dX -- X dimension ( > 0 )",
    "dY -- Y dimension ( > 0 ). Constrain: ft <= dY",
    "hw -- side walls' height ( > 0 )",
    "ft -- y-distance between the front wall's plane and the roof's front top point ( > 0 ). "
    "Constrain:  ft <= dY",
    "hr -- roof height above the side walls' top edges ( >= 0 )",
    "ex -- x-extension of the roof's side edges outside the side walls' planes ( >= 0 )",
    "eb -- y-extension of the roof's back edge outside the back wall's plane ( >= 0 )"};

const CParD& DefSize() {
    static const CParD rec = bld::LengthRecord(10.0);
    return rec;
}
// Serves both ft and hr. With the default dX of 10 the half width is also 5, so all three default
// roof planes rise 5 over 5 and have the same slope.
const CParD& DefRoof() {
    static const CParD rec = bld::LengthRecord(5.0);
    return rec;
}
const CParD& DefExtension() {
    static const CParD rec = bld::LengthRecord(0.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_Bld_43() {
    return MakeObjectTypeCreator<CGOb_Bld_43>();
}

CGOb_Bld_43::CGOb_Bld_43()
    : m_dX(DefSize()), m_dY(DefSize()), m_hw(DefSize()), m_ft(DefRoof()), m_hr(DefRoof()),
      m_ex(DefExtension()), m_eb(DefExtension()) {}

CGOb_Bld_43::CGOb_Bld_43(double dX, double dY, double hw, double ft, double hr, double ex,
                         double eb)
    : CGOb_Bld_43() {
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    m_hw.SetValue(hw);
    m_ft.SetValue(ft);
    m_hr.SetValue(hr);
    m_ex.SetValue(ex);
    m_eb.SetValue(eb);
    // ft is limited by dY, so the test makes sense only after both are set; a failure resets every
    // parameter, not just the offending pair.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_Bld_43::ResetToDefaults() {
    m_dX = m_dY = m_hw = DefSize();
    m_ft = m_hr = DefRoof();
    m_ex = m_eb = DefExtension();
}

std::unique_ptr<CGOb> CGOb_Bld_43::Create() {
    return std::make_unique<CGOb_Bld_43>(DefSize().value, DefSize().value, DefSize().value,
                                         DefRoof().value, DefRoof().value, DefExtension().value,
                                         DefExtension().value);
}

std::string CGOb_Bld_43::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_Bld_43::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_Bld_43::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_Bld_43::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

// The function-local static gives one record for the class, and GetRuntimeClass() returns that
// same object for each instance.
const CRuntimeClass& CGOb_Bld_43::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_Bld_43>);
    return record;
}
const CRuntimeClass& CGOb_Bld_43::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_Bld_43::GetTypeName() const {
    return TypeName();
}
std::string CGOb_Bld_43::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_Bld_43::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_Bld_43::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_Bld_43::CreateDefault() const {
    return Create();
}

void CGOb_Bld_43::BindParams() {
    BindTables({}, {&m_dX, &m_dY, &m_hw, &m_ft, &m_hr, &m_ex, &m_eb});
}

// ft = dY is still valid: the front ridge point then lies in the back wall's plane, and with eb =
// 0 the ridge shrinks to a point. ft has to be above zero, or the front plane would stand upright
// over the front wall. NaN values fail the comparisons and are rejected too.
bool CGOb_Bld_43::IsInvalid() const {
    return !(m_dX.value > 0.0 && m_dY.value > 0.0 && m_hw.value > 0.0 && m_hr.value >= 0.0 &&
             m_ex.value >= 0.0 && m_eb.value >= 0.0 && m_ft.value > 0.0 &&
             m_ft.value <= m_dY.value);
}

// Only the back wall has a fifth corner, the gable peak 7, which the wall top list leaves out. The
// roof is the front triangle 9-11-10 and two side quads. Their eleven sides make eight edges,
// because the two hips 9-10 and 10-11 and the ridge 10-13 are each shared by two planes.
void CGOb_Bld_43::BuildTopology() {
    bld::BuildBuildingMesh(
        *this, 15, {4, 5, 6, 8},
        {{9, 11}, {13, 14}, {14, 9}, {9, 10}, {10, 11}, {11, 12}, {12, 13}, {10, 13}},
        {{0, 1, 5, 4}, {3, 0, 4, 8}, {1, 2, 6, 5}, {2, 3, 8, 7, 6}},
        {{9, 11, 10}, {14, 9, 10, 13}, {11, 12, 13, 10}}, 1);
    // Four more than the three roof planes passed in SetupZones() and GetRefCS(), so a change to
    // the roof faces touches all of these.
    SetRefCSCount(7);
}

bool CGOb_Bld_43::SetupZones() {
    return bld::SetupBuildingZones(*this, 3);
}

void CGOb_Bld_43::ComputeVertices() {
    const double a = m_dX.value / 2.0;
    const double b = m_dY.value / 2.0;
    const double hw = m_hw.value;
    const double ft = m_ft.value;
    const double ht = hw + m_hr.value;
    // One result serves both sides, as the ridge stays at x = 0 and the two side planes mirror
    // each other.
    const bld::Eave side = bld::HipSideEave(m_ex.value, m_hr.value, a, hw);
    const double zE = hw - side.drop;
    const double xE = a + side.ext;
    // Keeps the front eave at the same height zE as the side eaves. The front plane rises over ft
    // and the sides over a, so the overhang scales by ft / a: with a = 5, ft = 2.5 and a side
    // overhang of 1 the front gets 0.5. This also keeps each hip straight from the ridge past the
    // wall corner to the eave corner. A valid set has dX > 0, so a is not zero.
    const double yE = -(b + side.ext * ft / a);
    const double yB = b + m_eb.value;
    const std::array<CVec, 4> floor = bld::FloorCorners(m_dX.value, m_dY.value);
    const std::array<CVec, 15> pts{{floor[0],
                                    floor[1],
                                    floor[2],
                                    floor[3],
                                    {-a, -b, hw},
                                    {a, -b, hw},
                                    {a, b, hw},
                                    {0.0, b, ht},
                                    {-a, b, hw},
                                    {-xE, yE, zE},
                                    {0.0, -b + ft, ht},
                                    {xE, yE, zE},
                                    {xE, yB, zE},
                                    {0.0, yB, ht},
                                    {-xE, yB, zE}}};
    geom::SetLocalVertices(*this, pts);
    // Takes the wall height hw, not the ridge height ht, and GetFaceCS() passes the same level.
    bld::SetBuildingReferencePoint(*this, hw);
}

CCS CGOb_Bld_43::GetFaceCS(int face) const {
    return bld::BuildingFaceCS(*this, face, m_hw.value);
}

CCS CGOb_Bld_43::GetRefCS(int k) const {
    return bld::BuildingRefCS(*this, k, 3);
}

void CGOb_Bld_43::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
}

} // namespace korvel
