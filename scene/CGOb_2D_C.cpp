/*
 * Builds a flat regular polygon whose n vertices lie on a circle of radius r, as one type of scene
 * object. BuildTopology makes the front and back faces from n and ComputeVertices places the
 * vertices, so both must work from the same n. Texture coordinates and face frames are worked out
 * on request. Static functions describe the type without an object, and their virtual counterparts
 * answer for an instance.
 */
#include "scene/CGOb_2D_C.h"

#include <array>

#include "scene/FlatKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_2D_C";
constexpr std::string_view kTypeName = "2D_Circ";
constexpr std::string_view kDescription = "Circular polygon on the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_2D_C::kParamCount> kParamNames{"n", "r"};
constexpr std::array<std::string_view, CGOb_2D_C::kParamCount> kParamDescriptions{
    "n -- number of vertices in range [3, 36]", "r -- outer radius ( > 0 )"};

const CParN& DefN() {
    static const CParN rec(3, 36, 12);
    return rec;
}
const CParD& DefR() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_2D_C() {
    return MakeObjectTypeCreator<CGOb_2D_C>();
}

CGOb_2D_C::CGOb_2D_C() : m_n(DefN()), m_r(DefR()) {}

CGOb_2D_C::CGOb_2D_C(int n, double r) : CGOb_2D_C() {
    m_n.SetValue(n);
    m_r.SetValue(r);
    if (IsInvalid())
        ResetToDefaults();
    // Runs last, on values already checked. It is called here because the overrides of this class
    // cannot be reached while the base constructor is still running.
    FinishConstruction();
}

void CGOb_2D_C::ResetToDefaults() {
    m_n = DefN();
    m_r = DefR();
}

std::unique_ptr<CGOb> CGOb_2D_C::Create() {
    return std::make_unique<CGOb_2D_C>(DefN().value, DefR().value);
}

std::string CGOb_2D_C::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_2D_C::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_2D_C::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_2D_C::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_2D_C::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_2D_C>);
    return record;
}
const CRuntimeClass& CGOb_2D_C::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_2D_C::GetTypeName() const {
    return TypeName();
}
std::string CGOb_2D_C::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_2D_C::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_2D_C::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_2D_C::CreateDefault() const {
    return Create();
}

void CGOb_2D_C::BindParamsN() {
    BindTableN({&m_n});
}

void CGOb_2D_C::BindParams() {
    BindTables({}, {&m_r});
}

bool CGOb_2D_C::IsInvalid() const {
    // The range of r starts at 0, so clamping alone would let a zero radius through; n needs no
    // test because its range starts at 3.
    return m_r.value <= 0.0;
}

void CGOb_2D_C::BuildTopology() {
    // The last argument is the vertex that starts the back face, which then runs downwards: for n
    // = 12 it is (1, 0, 11, ..., 2).
    geom::BuildFlatSheet(*this, m_n.value, 1);
}

bool CGOb_2D_C::SetupZones() {
    return geom::SetupFlatZones(*this);
}

void CGOb_2D_C::ComputeVertices() {
    const double r = m_r.value;
    // Equal radii put the vertices on a circle, so the edges lie inside it: with n = 12 and r = 5
    // their midpoints are about 4.83 from the centre.
    geom::SetLocalVertices(*this, geom::RingPoints(m_n.value, r, r, 0.0));
    geom::SetLocalReferencePoint(*this, CVec{});
}

void CGOb_2D_C::GetTexCoords(int face, std::vector<double>& uv) const {
    // The texture square has the circle's diameter as its side, 10 for r = 5.
    geom::PlanarTexCoords(*this, face, GetFaceCS(face), 2.0 * m_r.value, uv);
}

CCS CGOb_2D_C::GetFaceCS(int face) const {
    return flat::SheetFaceCS(*this, face);
}

void CGOb_2D_C::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
