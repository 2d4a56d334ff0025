/*
 * Models a building with one sloping roof plane as a mesh of fixed topology whose points are
 * computed from seven parameters. The full constructor sets the values, swaps in a complete
 * default set if they fail the check, and then calls FinishConstruction(); the default constructor
 * leaves that call out. BuildTopology() fixes which vertex numbers form each wall and the roof,
 * and ComputeVertices() has to list its points in the same numbering. Zones, reference point and
 * coordinate systems come from the bld helpers, which are given the roof plane count or the wall
 * height.
 */
#include "scene/CGOb_Bld_41.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "scene/BuildingKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_Bld_41";
constexpr std::string_view kTypeName = "Bld_41";
constexpr std::string_view kDescription =
    "Building (4 walls, 1 roof plane) is centered on the XY-plane of its own CS";
// Entry k here, entry k of kParamDescriptions and entry k of the list in BindParams() stand for
// the same parameter, so an insertion or a swap has to be made in all three.
constexpr std::array<std::string_view, CGOb_Bld_41::kParamCount> kParamNames{"dX", "dY", "hf", "hb",
                                                                             "ex", "ef", "eb"};
constexpr std::array<std::string_view, CGOb_Bld_41::kParamCount> kParamDescriptions{
    "dX -- X dimension ( > 0 )",
    "dY -- Y dimension ( > 0 )",
    "hf -- front wall height ( > 0 )",
    "hb -- back wall height ( > 0 )",
    "ex -- x-extension of the roof's side edges outside the side walls' planes ( >= 0 )",
    "ef -- y-extension of the roof's front edge outside the front wall plane ( >= 0 )",
    "eb -- y-extension of the roof's back edge outside the back wall plane ( >= 0 )"};

// Built on the first call, not at program start, so it does not depend on the initialization order
// of statics in other source files.
const CParD& DefSize() {
    static const CParD rec = bld::LengthRecord(10.0);
    return rec;
}
const CParD& DefExtension() {
    static const CParD rec = bld::LengthRecord(0.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_Bld_41() {
    return MakeObjectTypeCreator<CGOb_Bld_41>();
}

CGOb_Bld_41::CGOb_Bld_41()
    : m_dX(DefSize()), m_dY(DefSize()), m_hf(DefSize()), m_hb(DefSize()), m_ex(DefExtension()),
      m_ef(DefExtension()), m_eb(DefExtension()) {}

// Delegating to the default constructor gives each member a full parameter record before
// SetValue() puts a number into it.
CGOb_Bld_41::CGOb_Bld_41(double dX, double dY, double hf, double hb, double ex, double ef,
                         double eb)
    : CGOb_Bld_41() {
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    m_hf.SetValue(hf);
    m_hb.SetValue(hb);
    m_ex.SetValue(ex);
    m_ef.SetValue(ef);
    m_eb.SetValue(eb);
    // The check runs once all values are in place, and one value that still fails discards all
    // seven.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_Bld_41::ResetToDefaults() {
    m_dX = m_dY = m_hf = m_hb = DefSize();
    m_ex = m_ef = m_eb = DefExtension();
}

std::unique_ptr<CGOb> CGOb_Bld_41::Create() {
    return std::make_unique<CGOb_Bld_41>(DefSize().value, DefSize().value, DefSize().value,
                                         DefSize().value, DefExtension().value,
                                         DefExtension().value, DefExtension().value);
}

std::string CGOb_Bld_41::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_Bld_41::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_Bld_41::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_Bld_41::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_Bld_41::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_Bld_41>);
    return record;
}
const CRuntimeClass& CGOb_Bld_41::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_Bld_41::GetTypeName() const {
    return TypeName();
}
std::string CGOb_Bld_41::GetTypeDescription() const {
    return TypeDescription();
}
// Index GetParamCount() lies one past the class's own parameters and selects the object's name;
// the static ParamName() has no such entry.
std::string CGOb_Bld_41::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_Bld_41::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_Bld_41::CreateDefault() const {
    return Create();
}

void CGOb_Bld_41::BindParams() {
    BindTables({}, {&m_dX, &m_dY, &m_hf, &m_hb, &m_ex, &m_ef, &m_eb});
}

// Written as the negation of the valid case so that a NaN, which fails each comparison, counts as
// invalid. hf and hb are not compared with each other: the roof may rise either way or be level.
bool CGOb_Bld_41::IsInvalid() const {
    return !(m_dX.value > 0.0 && m_dY.value > 0.0 && m_hf.value > 0.0 && m_hb.value > 0.0 &&
             m_ex.value >= 0.0 && m_ef.value >= 0.0 && m_eb.value >= 0.0);
}

// Vertices 0-3 are the floor, 4-7 the wall tops and 8-11 the roof outline. The roof has its own
// four vertices because its overhang can move them away from the wall tops.
void CGOb_Bld_41::BuildTopology() {
    bld::BuildBuildingMesh(*this, 12, {4, 5, 6, 7}, {{8, 9}, {9, 10}, {10, 11}, {11, 8}},
                           {{0, 1, 5, 4}, {3, 0, 4, 7}, {1, 2, 6, 5}, {2, 3, 7, 6}},
                           {{8, 9, 10, 11}}, 3);
    SetRefCSCount(5);
}

bool CGOb_Bld_41::SetupZones() {
    return bld::SetupBuildingZones(*this, 1);
}

// The lower wall top is the highest level that all four walls reach in full: with hf = 4 and hb =
// 6 it is 4.
double CGOb_Bld_41::WallHeight() const {
    return std::min(m_hf.value, m_hb.value);
}

void CGOb_Bld_41::ComputeVertices() {
    const double a = m_dX.value / 2.0;
    const double b = m_dY.value / 2.0;
    const double hf = m_hf.value;
    const double hb = m_hb.value;
    // The y overhangs used below are the ones returned here with their matching heights, not ef
    // and eb directly, so outline and slope stay consistent.
    const bld::ShedEaves eaves =
        bld::ShedRoofEaves(m_dX.value, m_dY.value, hf, hb, m_ef.value, m_eb.value);
    // The roof is level along X, so ex widens it without changing any height: dX = 10 and ex = 1
    // put the side edges at x = -6 and 6.
    const double xr = a + m_ex.value;
    const double yF = -(b + eaves.front);
    const double yB = b + eaves.back;
    const std::array<CVec, 4> floor = bld::FloorCorners(m_dX.value, m_dY.value);
    const std::array<CVec, 12> pts{{floor[0],
                                    floor[1],
                                    floor[2],
                                    floor[3],
                                    {-a, -b, hf},
                                    {a, -b, hf},
                                    {a, b, hb},
                                    {-a, b, hb},
                                    {-xr, yF, eaves.zFront},
                                    {xr, yF, eaves.zFront},
                                    {xr, yB, eaves.zBack},
                                    {-xr, yB, eaves.zBack}}};
    geom::SetLocalVertices(*this, pts);
    bld::SetBuildingReferencePoint(*this, WallHeight());
}

CCS CGOb_Bld_41::GetFaceCS(int face) const {
    return bld::BuildingFaceCS(*this, face, WallHeight());
}

CCS CGOb_Bld_41::GetRefCS(int k) const {
    return bld::BuildingRefCS(*this, k, 1);
}

void CGOb_Bld_41::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
}

} // namespace korvel
