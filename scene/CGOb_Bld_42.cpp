/*
 * Models a building with two roof planes that meet in a ridge, which may lie off centre, as a mesh
 * of fixed topology driven by seven parameters. Values pass through the full constructor, are
 * checked as a set and replaced by defaults if they fail, before FinishConstruction() is called.
 * BuildTopology() and ComputeVertices() share one vertex numbering: floor, wall tops with the
 * gable peaks, then the roof outline with the ridge ends. The bld helpers work out the eaves and
 * supply zones and coordinate systems.
 */
#include "scene/CGOb_Bld_42.h"

#include <array>
#include <string_view>

#include "scene/BuildingKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_Bld_42";
constexpr std::string_view kTypeName = "Bld_42";
constexpr std::string_view kDescription =
    "Building (4 walls, 2 roof planes) is centered on the XY-plane of its own CS";
// The order is shared with kParamDescriptions and with the pointer list in BindParams(); a
// parameter moved in one table alone would show under another one's name.
constexpr std::array<std::string_view, CGOb_Bld_42::kParamCount> kParamNames{"dX", "dY", "hw", "xt",
                                                                             "hr", "ex", "ey"};
constexpr std::array<std::string_view, CGOb_Bld_42::kParamCount> kParamDescriptions{
    "dX -- X dimension ( > 0 ). Constrain: dX > 2*|xt|",
    "dY -- Y dimension ( > 0 )",
    "hw -- side walls' height ( > 0 )",
    "xt -- x-position of the roof top line. Constrain: -dX/2 < xt < dX/2",
    "hr -- roof height above the side walls' top edges ( >= 0 )",
    "ex -- x-extension of the roof's side edges outside the side walls' planes ( >= 0 )",
    "ey -- y-extension of the roof's front/back edges outside the front/back walls' planes ( "
    ">= 0 )"};

const CParD& DefSize() {
    static const CParD rec = bld::LengthRecord(10.0);
    return rec;
}
// The ridge position has a record of its own kind because, unlike the lengths, it may be negative:
// x = 0 is the middle of the building.
const CParD& DefRidgeX() {
    static const CParD rec = bld::PositionRecord(0.0);
    return rec;
}
const CParD& DefRoofHeight() {
    static const CParD rec = bld::LengthRecord(5.0);
    return rec;
}
const CParD& DefExtension() {
    static const CParD rec = bld::LengthRecord(0.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_Bld_42() {
    return MakeObjectTypeCreator<CGOb_Bld_42>();
}

CGOb_Bld_42::CGOb_Bld_42()
    : m_dX(DefSize()), m_dY(DefSize()), m_hw(DefSize()), m_xt(DefRidgeX()), m_hr(DefRoofHeight()),
      m_ex(DefExtension()), m_ey(DefExtension()) {}

CGOb_Bld_42::CGOb_Bld_42(double dX, double dY, double hw, double xt, double hr, double ex,
                         double ey)
    : CGOb_Bld_42() {
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    m_hw.SetValue(hw);
    m_xt.SetValue(xt);
    m_hr.SetValue(hr);
    m_ex.SetValue(ex);
    m_ey.SetValue(ey);
    // dX and xt limit each other, so this test has to wait until both are set. With dX = 10, xt =
    // 6 lies outside the walls and the whole set, valid members included, is replaced.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

// Assigns whole records, not just numbers, so whatever else a record holds goes back to its
// default as well.
void CGOb_Bld_42::ResetToDefaults() {
    m_dX = m_dY = m_hw = DefSize();
    m_xt = DefRidgeX();
    m_hr = DefRoofHeight();
    m_ex = m_ey = DefExtension();
}

// Uses the seven-value constructor and so returns a finished building, where the default
// constructor would give a shell.
std::unique_ptr<CGOb> CGOb_Bld_42::Create() {
    return std::make_unique<CGOb_Bld_42>(DefSize().value, DefSize().value, DefSize().value,
                                         DefRidgeX().value, DefRoofHeight().value,
                                         DefExtension().value, DefExtension().value);
}

std::string CGOb_Bld_42::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_Bld_42::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_Bld_42::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_Bld_42::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_Bld_42::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_Bld_42>);
    return record;
}
const CRuntimeClass& CGOb_Bld_42::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_Bld_42::GetTypeName() const {
    return TypeName();
}
std::string CGOb_Bld_42::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_Bld_42::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_Bld_42::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_Bld_42::CreateDefault() const {
    return Create();
}

void CGOb_Bld_42::BindParams() {
    BindTables({}, {&m_dX, &m_dY, &m_hw, &m_xt, &m_hr, &m_ex, &m_ey});
}

// The limits on xt are strict because a - xt and a + xt are the widths of the two roof halves, and
// neither may be zero: for dX = 10, xt = 4.9 passes and xt = 5 does not. A NaN in any parameter
// fails its comparison and makes the set invalid.
bool CGOb_Bld_42::IsInvalid() const {
    const double a = m_dX.value / 2.0;
    return !(m_dX.value > 0.0 && m_dY.value > 0.0 && m_hw.value > 0.0 && m_hr.value >= 0.0 &&
             m_ex.value >= 0.0 && m_ey.value >= 0.0 && -a < m_xt.value && m_xt.value < a);
}

// The front and back walls have five corners, as they include the gable peaks 5 and 8; the list
// {4, 6, 7, 9} of wall top corners leaves these out. Two roof quads have eight sides, but the
// ridge 11-14 is shared and listed once, which gives seven roof edges.
void CGOb_Bld_42::BuildTopology() {
    bld::BuildBuildingMesh(*this, 16, {4, 6, 7, 9},
                           {{14, 15}, {15, 10}, {10, 11}, {11, 14}, {11, 12}, {12, 13}, {13, 14}},
                           {{0, 1, 6, 5, 4}, {3, 0, 4, 9}, {1, 2, 7, 6}, {2, 3, 9, 8, 7}},
                           {{15, 10, 11, 14}, {12, 13, 14, 11}}, 1);
    // Four more than the roof plane count that GetRefCS() and SetupZones() pass on; the three
    // numbers have to change together.
    SetRefCSCount(6);
}

bool CGOb_Bld_42::SetupZones() {
    return bld::SetupBuildingZones(*this, 2);
}

void CGOb_Bld_42::ComputeVertices() {
    const double a = m_dX.value / 2.0;
    const double b = m_dY.value / 2.0;
    const double hw = m_hw.value;
    const double xt = m_xt.value;
    const double hr = m_hr.value;
    const double ht = hw + hr;
    // Each side gets its own eave because both halves rise by hr over different widths. With dX =
    // 10, xt = 2 and hr = 5 the left half is 7 wide and the right 3, so the slopes are 5/7 and 5/3
    // and the eaves may end at different heights.
    const bld::Eave left = bld::GableEave(m_ex.value, hr, a + xt, hw);
    const bld::Eave right = bld::GableEave(m_ex.value, hr, a - xt, hw);
    // The ridge and eaves run level along Y, so ey lengthens the roof without lowering it. At ey =
    // 0 the ridge ends 11 and 14 coincide with the gable peaks 5 and 8.
    const double yF = -(b + m_ey.value);
    const double yB = b + m_ey.value;
    const double xL = -(a + left.ext);
    const double xR = a + right.ext;
    const std::array<CVec, 4> floor = bld::FloorCorners(m_dX.value, m_dY.value);
    const std::array<CVec, 16> pts{{floor[0],
                                    floor[1],
                                    floor[2],
                                    floor[3],
                                    {-a, -b, hw},
                                    {xt, -b, ht},
                                    {a, -b, hw},
                                    {a, b, hw},
                                    {xt, b, ht},
                                    {-a, b, hw},
                                    {xL, yF, hw - left.drop},
                                    {xt, yF, ht},
                                    {xR, yF, hw - right.drop},
                                    {xR, yB, hw - right.drop},
                                    {xt, yB, ht},
                                    {xL, yB, hw - left.drop}}};
    geom::SetLocalVertices(*this, pts);
    bld::SetBuildingReferencePoint(*this, hw);
}

CCS CGOb_Bld_42::GetFaceCS(int face) const {
    return bld::BuildingFaceCS(*this, face, m_hw.value);
}

CCS CGOb_Bld_42::GetRefCS(int k) const {
    return bld::BuildingRefCS(*this, k, 2);
}

void CGOb_Bld_42::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
}

} // namespace korvel
