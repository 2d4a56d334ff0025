/*
 * Defines an ellipsoid scene object as a set of bounded parameters and thin overrides that leave
 * the geometry to the shared spheroid functions. The parameter members are the single source:
 * Shape() packs their current values, and topology, zones, vertices, normals, texture coordinates
 * and frames are each worked out from a fresh copy. The full constructor clamps and checks the
 * values before it finishes the object, while the empty constructor stops after copying the
 * default records.
 */
#include "scene/CGOb_3D_Ell.h"

#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"
#include "scene/RoundKit.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_Ell";
constexpr std::string_view kTypeName = "3D_Ell";
constexpr std::string_view kDescription =
    "Ellipsoid is centered in its own CS. The surface has 6 color zones along meridians";
// An entry's index is the parameter's number, so the order must agree with BindParamsN() followed
// by BindParams(). A forgotten entry still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, CGOb_3D_Ell::kParamCount> kParamNames{"nm", "ne", "mapT",
                                                                             "rx", "ry", "rz"};
constexpr std::array<std::string_view, CGOb_3D_Ell::kParamCount> kParamDescriptions{
    "nm -- number of chords along meridian in range [2, 18]",
    "ne -- number of chords along equator in range [3, 36]",
    "mapT -- map zones to share textures: 0 -- do not share; 1 -- 1[1,2] 2[3,4] 3[5,6]; 2 -- "
    "1[1,2,3] 2[4,5,6]; 3 -- 1 for all.",
    "rx -- outer x-radius ( > 0 )",
    "ry -- outer y-radius ( > 0 )",
    "rz -- outer z-radius ( > 0 )"};

const CParN& DefNm() {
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
// One record for all three radii.
const CParD& DefRadius() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_3D_Ell() {
    return MakeObjectTypeCreator<CGOb_3D_Ell>();
}

CGOb_3D_Ell::CGOb_3D_Ell()
    : m_nm(DefNm()), m_ne(DefNe()), m_mapT(DefMapT()), m_rx(DefRadius()), m_ry(DefRadius()),
      m_rz(DefRadius()) {}

CGOb_3D_Ell::CGOb_3D_Ell(int nm, int ne, double rx, double ry, double rz) : CGOb_3D_Ell() {
    m_nm.SetValue(nm);
    m_ne.SetValue(ne);
    m_rx.SetValue(rx);
    m_ry.SetValue(ry);
    m_rz.SetValue(rz);
    // Clamping can still leave a radius at 0. With ry = -3 the member becomes 0, IsInvalid()
    // returns true, and the whole set goes back to the defaults, nm and ne included.
    if (IsInvalid())
        ResetToDefaults();
    // Runs once the values are settled, and here rather than in the CGOb constructor, where
    // virtual calls would not reach this class's overrides.
    FinishConstruction();
}

void CGOb_3D_Ell::ResetToDefaults() {
    m_nm = DefNm();
    m_ne = DefNe();
    m_mapT = DefMapT();
    m_rx = DefRadius();
    m_ry = DefRadius();
    m_rz = DefRadius();
}

std::unique_ptr<CGOb> CGOb_3D_Ell::Create() {
    return std::make_unique<CGOb_3D_Ell>(DefNm().value, DefNe().value, DefRadius().value,
                                         DefRadius().value, DefRadius().value);
}

std::string CGOb_3D_Ell::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_Ell::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_Ell::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_Ell::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_Ell::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_Ell>);
    return record;
}
const CRuntimeClass& CGOb_3D_Ell::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_Ell::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_Ell::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_Ell::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_Ell::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_Ell::CreateDefault() const {
    return Create();
}

void CGOb_3D_Ell::BindParamsN() {
    BindTableN({&m_nm, &m_ne});
}

void CGOb_3D_Ell::BindParams() {
    BindTables({&m_mapT}, {&m_rx, &m_ry, &m_rz});
}

bool CGOb_3D_Ell::IsInvalid() const {
    return m_rx.value <= 0.0 || m_ry.value <= 0.0 || m_rz.value <= 0.0;
}

// Built anew at each call, so it follows a parameter change at once. The last argument stays false
// even when the three radii are equal; the sphere class passes true.
spheroid::RoundShape CGOb_3D_Ell::Shape() const {
    return spheroid::EllipsoidShape(m_nm.value, m_ne.value, m_rx.value, m_ry.value, m_rz.value,
                                    false);
}

void CGOb_3D_Ell::BuildTopology() {
    spheroid::BuildRoundTopology(*this, Shape());
}

bool CGOb_3D_Ell::SetupZones() {
    SetZoneCount(6);
    // The zone count is set before this call, and faces get their zones after it succeeds; on
    // failure none are assigned here.
    if (!CGOb::SetupZones())
        return false;
    spheroid::AssignRoundZones(*this, Shape());
    return true;
}

// Picks the texture and leaves the colour zone alone. By the parameter text, zones 3 and 4 share
// texture 2 when mapT is 1, but use textures 1 and 2 when it is 2.
int CGOb_3D_Ell::GetTextureZone(int z) const {
    return spheroid::SpheroidTextureZone(z, m_mapT.value);
}

void CGOb_3D_Ell::ComputeVertices() {
    spheroid::ComputeRoundVertices(*this, Shape());
}

void CGOb_3D_Ell::ComputeNormals() {
    spheroid::ComputeRoundNormals(*this, Shape());
}

// Files of the first schema hold no value for mapT.
int CGOb_3D_Ell::GetStoredCountI() const {
    // BindParams() binds one integer parameter, yet none is counted as stored. This belongs with
    // schema 1 in Class().
    return 0;
}

void CGOb_3D_Ell::GetTexCoords(int face, std::vector<double>& uv) const {
    spheroid::RoundTexCoords(*this, Shape(), face, uv);
}

CCS CGOb_3D_Ell::GetFaceCS(int face) const {
    return spheroid::SpheroidFaceCS(*this, Shape(), face);
}

CCS CGOb_3D_Ell::GetRefCS(int k) const {
    return spheroid::SpheroidRefCS(*this, Shape(), k);
}

void CGOb_3D_Ell::SetDefaultScheme() {
    spheroid::SetRoundScheme(*this);
}

} // namespace korvel
