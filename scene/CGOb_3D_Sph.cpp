/*
 * Defines a sphere by feeding one radius three times into the ellipsoid functions, so there is no
 * sphere geometry of its own here. The full constructor settles the parameters and finishes the
 * object; the overrides then turn the current values into a shape whenever mesh data, texture
 * coordinates or frames are asked for. Static functions describe the type without an object, and
 * their virtual counterparts give the same answers through a CGOb pointer.
 */
#include "scene/CGOb_3D_Sph.h"

#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"
#include "scene/RoundKit.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_Sph";
constexpr std::string_view kTypeName = "3D_Sph";
constexpr std::string_view kDescription =
    "Sphere is centered in its own CS. The surface has 6 color zones along meridians";
constexpr std::array<std::string_view, CGOb_3D_Sph::kParamCount> kParamNames{"nm", "ne", "mapT",
                                                                             "r"};
constexpr std::array<std::string_view, CGOb_3D_Sph::kParamCount> kParamDescriptions{
    "nm -- number of chords along meridian in range [2, 18]",
    "ne -- number of chords along equator in range [3, 36]",
    "mapT -- map zones to share textures: 0 -- do not share; 1 -- 1[1,2] 2[3,4] 3[5,6]; 2 -- "
    "1[1,2,3] 2[4,5,6]; 3 -- 1 for all.",
    "r -- outer radius ( > 0 )"};

const CParN& DefNm() {
    // The record is created on first use, so it is ready even if another file's static initialiser
    // asks for it. Members start as copies of it.
    static const CParN rec(2, 18, 6);
    return rec;
}
const CParN& DefNe() {
    static const CParN rec(3, 36, 12);
    return rec;
}
const CParI& DefMapT() {
    static const CParI rec(0, 3, 1, 0);
    return rec;
}
const CParD& DefRadius() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_3D_Sph() {
    return MakeObjectTypeCreator<CGOb_3D_Sph>();
}

CGOb_3D_Sph::CGOb_3D_Sph() : m_nm(DefNm()), m_ne(DefNe()), m_mapT(DefMapT()), m_r(DefRadius()) {}

CGOb_3D_Sph::CGOb_3D_Sph(int nm, int ne, double r) : CGOb_3D_Sph() {
    m_nm.SetValue(nm);
    m_ne.SetValue(ne);
    m_r.SetValue(r);
    // Checked after clamping, since r = -2 ends up as 0, which is within the record's limits but
    // gives no sphere. The chord counts are then reset too.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_3D_Sph::ResetToDefaults() {
    m_nm = DefNm();
    m_ne = DefNe();
    m_mapT = DefMapT();
    m_r = DefRadius();
}

std::unique_ptr<CGOb> CGOb_3D_Sph::Create() {
    // Goes through the full constructor, so the result is finished, unlike the shell made by the
    // default constructor.
    return std::make_unique<CGOb_3D_Sph>(DefNm().value, DefNe().value, DefRadius().value);
}

std::string CGOb_3D_Sph::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_Sph::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_Sph::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_Sph::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_Sph::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_Sph>);
    return record;
}
const CRuntimeClass& CGOb_3D_Sph::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_Sph::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_Sph::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_Sph::GetParamName(int i) const {
    // The index just past the last parameter stands for the object's own name, which has no entry
    // in kParamNames.
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_Sph::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_Sph::CreateDefault() const {
    return Create();
}

void CGOb_3D_Sph::BindParamsN() {
    // The chord counts are bound apart from the other parameters because they decide how many
    // facets the mesh has.
    BindTableN({&m_nm, &m_ne});
}

void CGOb_3D_Sph::BindParams() {
    BindTables({&m_mapT}, {&m_r});
}

bool CGOb_3D_Sph::IsInvalid() const {
    return m_r.value <= 0.0;
}

spheroid::RoundShape CGOb_3D_Sph::Shape() const {
    // Using one value for all three axes keeps the body round, which the final true relies on; the
    // ellipsoid class passes false there.
    const double r = m_r.value;
    return spheroid::EllipsoidShape(m_nm.value, m_ne.value, r, r, r, true);
}

void CGOb_3D_Sph::BuildTopology() {
    // The mesh is laid out from nm and ne, and ComputeVertices() uses them again. After a change
    // of either, rebuild the topology before placing vertices.
    spheroid::BuildRoundTopology(*this, Shape());
}

bool CGOb_3D_Sph::SetupZones() {
    SetZoneCount(6);
    if (!CGOb::SetupZones())
        return false;
    // Assigns faces to zones, so the topology must exist and the six zones must already be set up.
    spheroid::AssignRoundZones(*this, Shape());
    return true;
}

int CGOb_3D_Sph::GetTextureZone(int z) const {
    return spheroid::SpheroidTextureZone(z, m_mapT.value);
}

void CGOb_3D_Sph::ComputeVertices() {
    spheroid::ComputeRoundVertices(*this, Shape());
}

void CGOb_3D_Sph::ComputeNormals() {
    spheroid::ComputeRoundNormals(*this, Shape());
}

// Files of the first schema hold no value for mapT.
int CGOb_3D_Sph::GetStoredCountI() const {
    // Counting mapT here would claim a value that schema 1 files do not contain.
    return 0;
}

void CGOb_3D_Sph::GetTexCoords(int face, std::vector<double>& uv) const {
    spheroid::RoundTexCoords(*this, Shape(), face, uv);
}

CCS CGOb_3D_Sph::GetFaceCS(int face) const {
    return spheroid::SpheroidFaceCS(*this, Shape(), face);
}

CCS CGOb_3D_Sph::GetRefCS(int k) const {
    return spheroid::SpheroidRefCS(*this, Shape(), k);
}

void CGOb_3D_Sph::SetDefaultScheme() {
    spheroid::SetRoundScheme(*this);
}

} // namespace korvel
