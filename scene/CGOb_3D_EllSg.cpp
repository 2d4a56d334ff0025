/*
 * Defines a cap cut from an ellipsoid, with the angle A added to the three radii to say how much
 * of the solid remains. Construction copies the default records, clamps the given values, checks
 * them as a set and then finishes the object. From then on the mesh, zone and texture coordinate
 * overrides pass a fresh Shape() to the same round-body functions that serve the whole ellipsoid.
 * The flat base is what differs: it brings a seventh zone, its own texture rule and other frame
 * functions.
 */
#include "scene/CGOb_3D_EllSg.h"

#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"
#include "scene/RoundKit.h"
#include "scene/SolidKit.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_EllSg";
constexpr std::string_view kTypeName = "3D_EllSg";
constexpr std::string_view kDescription =
    "Ellipsoidal segment is centered on the XY-plane of its own CS. The surface has 6 color "
    "zones along meridians";
constexpr std::array<std::string_view, CGOb_3D_EllSg::kParamCount> kParamNames{
    "nm", "ne", "mapT", "rx", "ry", "rz", "A"};
constexpr std::array<std::string_view, CGOb_3D_EllSg::kParamCount> kParamDescriptions{
    "nm -- number of chords along meridian in range [2, 18]",
    "ne -- number of chords along equator in range [3, 36]",
    "mapT -- map zones: 0 -- do not share; 1 -- 1[1,2] 2[3,4] 3[5,6] 4[7]; 2 -- 1[1,2,3] "
    "2[4,5,6] 3[7]; 3 -- 1[1,2,3,4,5,6] 2[7].",
    "rx -- outer x-radius ( > 0 )",
    "ry -- outer y-radius ( > 0 )",
    "rz -- outer z-radius ( > 0 )",
    "A -- central angle (in vertical section, when rx = ry = rz) of the segment in degrees in "
    "range 0\u00b0 < A < 360\u00b0"};

const CParN& DefNm() {
    static const CParN rec(2, 18, 3);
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
    // The lower limit 0.0 is not itself a usable radius, and IsInvalid() turns it down. Each
    // radius member is a separate copy of this record, so setting rx leaves ry and rz alone.
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}
const CParD& DefAngle() {
    static const CParD rec(0.0, 360.0, 5.0, 180.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_3D_EllSg() {
    return MakeObjectTypeCreator<CGOb_3D_EllSg>();
}

CGOb_3D_EllSg::CGOb_3D_EllSg()
    : m_nm(DefNm()), m_ne(DefNe()), m_mapT(DefMapT()), m_rx(DefRadius()), m_ry(DefRadius()),
      m_rz(DefRadius()), m_A(DefAngle()) {}

CGOb_3D_EllSg::CGOb_3D_EllSg(int nm, int ne, double rx, double ry, double rz, double A)
    : CGOb_3D_EllSg() {
    m_nm.SetValue(nm);
    m_ne.SetValue(ne);
    m_rx.SetValue(rx);
    m_ry.SetValue(ry);
    m_rz.SetValue(rz);
    m_A.SetValue(A);
    // Both ends of the angle's range are unusable, so clamping is not enough. A = 400 becomes 360,
    // IsInvalid() returns true, and the radii and chord counts are reset along with the angle.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_3D_EllSg::ResetToDefaults() {
    m_nm = DefNm();
    m_ne = DefNe();
    m_mapT = DefMapT();
    m_rx = DefRadius();
    m_ry = DefRadius();
    m_rz = DefRadius();
    m_A = DefAngle();
}

std::unique_ptr<CGOb> CGOb_3D_EllSg::Create() {
    return std::make_unique<CGOb_3D_EllSg>(DefNm().value, DefNe().value, DefRadius().value,
                                           DefRadius().value, DefRadius().value, DefAngle().value);
}

std::string CGOb_3D_EllSg::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_EllSg::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_EllSg::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_EllSg::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_EllSg::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_EllSg>);
    return record;
}
const CRuntimeClass& CGOb_3D_EllSg::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_EllSg::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_EllSg::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_EllSg::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_EllSg::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_EllSg::CreateDefault() const {
    return Create();
}

void CGOb_3D_EllSg::BindParamsN() {
    BindTableN({&m_nm, &m_ne});
}

void CGOb_3D_EllSg::BindParams() {
    // Together with BindParamsN() this gives the order nm, ne, mapT, rx, ry, rz, A, which
    // kParamNames and kParamDescriptions must follow, as they are looked up by index.
    BindTables({&m_mapT}, {&m_rx, &m_ry, &m_rz, &m_A});
}

// The angle must lie strictly inside its range. Near 0 the cap shrinks to nothing, and at 360 the
// cut reaches the lowest point, so no flat base is left for the seventh zone.
bool CGOb_3D_EllSg::IsInvalid() const {
    return m_rx.value <= 0.0 || m_ry.value <= 0.0 || m_rz.value <= 0.0 || m_A.value <= 0.0 ||
           m_A.value >= 360.0;
}

spheroid::RoundShape CGOb_3D_EllSg::Shape() const {
    return spheroid::CapShape(m_nm.value, m_ne.value, m_rx.value, m_ry.value, m_rz.value, m_A.value,
                              false);
}

void CGOb_3D_EllSg::BuildTopology() {
    spheroid::BuildRoundTopology(*this, Shape());
}

bool CGOb_3D_EllSg::SetupZones() {
    // Six zones for the curved surface and one for the base. The count must agree with the seven
    // zones that the mapT text deals out.
    SetZoneCount(7);
    if (!CGOb::SetupZones())
        return false;
    spheroid::AssignRoundZones(*this, Shape());
    return true;
}

int CGOb_3D_EllSg::GetTextureZone(int z) const {
    // The base never shares a texture with the curved surface: by the parameter text it takes
    // texture 4, 3 or 2 when mapT is 1, 2 or 3.
    return spheroid::CapTextureZone(z, m_mapT.value);
}

void CGOb_3D_EllSg::ComputeVertices() {
    spheroid::ComputeRoundVertices(*this, Shape());
}

void CGOb_3D_EllSg::ComputeNormals() {
    spheroid::ComputeRoundNormals(*this, Shape());
}

// Files of the first schema hold no value for mapT.
int CGOb_3D_EllSg::GetStoredCountI() const {
    // The bound mapT is left out of the stored count, so the count of bound integers and this one
    // differ on purpose.
    return 0;
}

void CGOb_3D_EllSg::GetTexCoords(int face, std::vector<double>& uv) const {
    spheroid::RoundTexCoords(*this, Shape(), face, uv);
}

CCS CGOb_3D_EllSg::GetFaceCS(int face) const {
    // Works from the object and the face number alone, without Shape(), unlike the whole
    // ellipsoid's face frames.
    return solid::BaseDownFaceCS(*this, face);
}

CCS CGOb_3D_EllSg::GetRefCS(int k) const {
    return spheroid::CapRefCS(*this, Shape(), k);
}

void CGOb_3D_EllSg::SetDefaultScheme() {
    spheroid::SetRoundScheme(*this);
}

} // namespace korvel
