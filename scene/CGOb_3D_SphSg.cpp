/*
 * Defines a cap of a sphere from one radius and a central angle, as the equal-radii case of the
 * ellipsoid cap. Values pass from the constructor through clamping and a joint check into the
 * members, and Shape() reads them back for each geometry step. Curved surface and flat base are
 * handled as one body with seven zones. The face frames are the exception, as they are found
 * without the shape.
 */
#include "scene/CGOb_3D_SphSg.h"

#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"
#include "scene/RoundKit.h"
#include "scene/SolidKit.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_SphSg";
constexpr std::string_view kTypeName = "3D_SphSg";
constexpr std::string_view kDescription =
    "Spherical segment is centered on the XY-plane of its own CS. The surface has 6 color zones "
    "along meridians";
constexpr std::array<std::string_view, CGOb_3D_SphSg::kParamCount> kParamNames{"nm", "ne", "mapT",
                                                                               "r", "A"};
// Each text belongs to the name at the same index in kParamNames. The degree sign is written as an
// escape, which keeps the source plain ASCII.
constexpr std::array<std::string_view, CGOb_3D_SphSg::kParamCount> kParamDescriptions{
    "nm -- number of chords along meridian in range [2, 18]",
    "ne -- number of chords along equator in range [3, 36]",
    "mapT -- map zones: 0 -- do not share; 1 -- 1[1,2] 2[3,4] 3[5,6] 4[7]; 2 -- 1[1,2,3] "
    "2[4,5,6] 3[7]; 3 -- 1[1,2,3,4,5,6] 2[7].",
    "r -- outer radius ( > 0 )",
    "A -- central angle (in vertical section) of the segment in degrees in range 0\u00b0 < A "
    "< 360\u00b0"};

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
const CParD& DefRadius() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}
const CParD& DefAngle() {
    static const CParD rec(0.0, 360.0, 5.0, 180.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_3D_SphSg() {
    return MakeObjectTypeCreator<CGOb_3D_SphSg>();
}

CGOb_3D_SphSg::CGOb_3D_SphSg()
    : m_nm(DefNm()), m_ne(DefNe()), m_mapT(DefMapT()), m_r(DefRadius()), m_A(DefAngle()) {}

// Delegating to the empty constructor first gives each member its limits, without which SetValue()
// would have nothing to clamp against.
CGOb_3D_SphSg::CGOb_3D_SphSg(int nm, int ne, double r, double A) : CGOb_3D_SphSg() {
    m_nm.SetValue(nm);
    m_ne.SetValue(ne);
    m_r.SetValue(r);
    m_A.SetValue(A);
    // One bad value discards the set: r = 20 with A = 0 does not keep the radius but returns to
    // the default cap.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_3D_SphSg::ResetToDefaults() {
    m_nm = DefNm();
    m_ne = DefNe();
    m_mapT = DefMapT();
    m_r = DefRadius();
    m_A = DefAngle();
}

std::unique_ptr<CGOb> CGOb_3D_SphSg::Create() {
    return std::make_unique<CGOb_3D_SphSg>(DefNm().value, DefNe().value, DefRadius().value,
                                           DefAngle().value);
}

std::string CGOb_3D_SphSg::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_SphSg::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_SphSg::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_SphSg::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_SphSg::Class() {
    // Registers the empty constructor for the file reader, so objects made this way have not been
    // through the check or FinishConstruction() above.
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_SphSg>);
    return record;
}
const CRuntimeClass& CGOb_3D_SphSg::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_SphSg::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_SphSg::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_SphSg::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_SphSg::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_SphSg::CreateDefault() const {
    return Create();
}

void CGOb_3D_SphSg::BindParamsN() {
    BindTableN({&m_nm, &m_ne});
}

void CGOb_3D_SphSg::BindParams() {
    BindTables({&m_mapT}, {&m_r, &m_A});
}

bool CGOb_3D_SphSg::IsInvalid() const {
    // A cap of angle A has height r(1 - cos(A/2)) and base radius r sin(A/2). With r = 5 and A =
    // 120 these are 2.5 and about 4.33. At 0 the height vanishes and at 360 the base does, so both
    // ends are refused.
    return m_r.value <= 0.0 || m_A.value <= 0.0 || m_A.value >= 360.0;
}

spheroid::RoundShape CGOb_3D_SphSg::Shape() const {
    const double r = m_r.value;
    // The final true goes with the three equal radii; the ellipsoid cap passes false whatever its
    // radii are.
    return spheroid::CapShape(m_nm.value, m_ne.value, r, r, r, m_A.value, true);
}

void CGOb_3D_SphSg::BuildTopology() {
    spheroid::BuildRoundTopology(*this, Shape());
}

bool CGOb_3D_SphSg::SetupZones() {
    SetZoneCount(7);
    // A failure here is passed on before any face is given a zone, so callers must check the
    // result.
    if (!CGOb::SetupZones())
        return false;
    spheroid::AssignRoundZones(*this, Shape());
    return true;
}

int CGOb_3D_SphSg::GetTextureZone(int z) const {
    // Uses the cap rule, as the whole sphere's rule has no place for zone 7. With mapT 3 the
    // curved zones share texture 1 and the base has texture 2.
    return spheroid::CapTextureZone(z, m_mapT.value);
}

void CGOb_3D_SphSg::ComputeVertices() {
    spheroid::ComputeRoundVertices(*this, Shape());
}

void CGOb_3D_SphSg::ComputeNormals() {
    spheroid::ComputeRoundNormals(*this, Shape());
}

// Files of the first schema hold no value for mapT.
int CGOb_3D_SphSg::GetStoredCountI() const {
    // Stays 0 although BindParams() binds mapT; a file that stored it would need a schema other
    // than the 1 given in Class().
    return 0;
}

void CGOb_3D_SphSg::GetTexCoords(int face, std::vector<double>& uv) const {
    spheroid::RoundTexCoords(*this, Shape(), face, uv);
}

CCS CGOb_3D_SphSg::GetFaceCS(int face) const {
    return solid::BaseDownFaceCS(*this, face);
}

CCS CGOb_3D_SphSg::GetRefCS(int k) const {
    // Needs the shape because the frames offered to children depend on the radius and the angle.
    return spheroid::CapRefCS(*this, Shape(), k);
}

void CGOb_3D_SphSg::SetDefaultScheme() {
    spheroid::SetRoundScheme(*this);
}

} // namespace korvel
