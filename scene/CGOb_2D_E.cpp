/*
 * Builds a flat polygon inscribed in an ellipse, with separate radii along the own X and Y axes.
 * The full constructor sets the values, checks them and finishes construction in that order, while
 * the empty constructor only loads the default records. The faces depend on n alone and the vertex
 * positions on n and both radii, so a change of n concerns both steps and a change of radius only
 * the second.
 */
#include "scene/CGOb_2D_E.h"

#include <array>

#include "scene/FlatKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_2D_E";
constexpr std::string_view kTypeName = "2D_Ell";
constexpr std::string_view kDescription = "Elliptical polygon on the XY-plane of its own CS";
// The position in these arrays is the parameter number. std::array rejects an extra entry at
// compile time but leaves a missing one as an empty view.
constexpr std::array<std::string_view, CGOb_2D_E::kParamCount> kParamNames{"n", "rx", "ry"};
constexpr std::array<std::string_view, CGOb_2D_E::kParamCount> kParamDescriptions{
    "n -- number of vertices in range [3, 36]", "rx -- outer x-radius ( > 0 )",
    "ry -- outer y-radius ( > 0 )"};

const CParN& DefN() {
    static const CParN rec(3, 36, 12);
    return rec;
}
// rx and ry share one default record.
const CParD& DefR() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_2D_E() {
    return MakeObjectTypeCreator<CGOb_2D_E>();
}

CGOb_2D_E::CGOb_2D_E() : m_n(DefN()), m_rx(DefR()), m_ry(DefR()) {}

CGOb_2D_E::CGOb_2D_E(int n, double rx, double ry) : CGOb_2D_E() {
    m_n.SetValue(n);
    m_rx.SetValue(rx);
    m_ry.SetValue(ry);
    // One bad radius resets all three parameters: n = 20, rx = 8, ry = 0 ends with the default n
    // and rx as well.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_2D_E::ResetToDefaults() {
    m_n = DefN();
    m_rx = DefR();
    m_ry = DefR();
}

std::unique_ptr<CGOb> CGOb_2D_E::Create() {
    return std::make_unique<CGOb_2D_E>(DefN().value, DefR().value, DefR().value);
}

std::string CGOb_2D_E::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_2D_E::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_2D_E::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_2D_E::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_2D_E::Class() {
    // Built on the first call and shared afterwards. Calling CGOb::Class() here makes the base
    // record exist first, whatever the order of static initialisation across source files.
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_2D_E>);
    return record;
}
const CRuntimeClass& CGOb_2D_E::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_2D_E::GetTypeName() const {
    return TypeName();
}
std::string CGOb_2D_E::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_2D_E::GetParamName(int i) const {
    // The index equal to GetParamCount() is an extra entry for the object's name; the static
    // ParamName does not treat it specially.
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_2D_E::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_2D_E::CreateDefault() const {
    return Create();
}

void CGOb_2D_E::BindParamsN() {
    BindTableN({&m_n});
}

void CGOb_2D_E::BindParams() {
    BindTables({}, {&m_rx, &m_ry});
}

bool CGOb_2D_E::IsInvalid() const {
    return m_rx.value <= 0.0 || m_ry.value <= 0.0;
}

void CGOb_2D_E::BuildTopology() {
    geom::BuildFlatSheet(*this, m_n.value, 1);
}

bool CGOb_2D_E::SetupZones() {
    return geom::SetupFlatZones(*this);
}

void CGOb_2D_E::ComputeVertices() {
    geom::SetLocalVertices(*this, geom::RingPoints(m_n.value, m_rx.value, m_ry.value, 0.0));
    geom::SetLocalReferencePoint(*this, CVec{});
}

void CGOb_2D_E::GetTexCoords(int face, std::vector<double>& uv) const {
    // The longer axis sets the side, so the shape is not stretched: rx = 5 and ry = 3 give 10, and
    // the polygon fills at most 6/10 of the square's height.
    const double s = m_rx.value > m_ry.value ? 2.0 * m_rx.value : 2.0 * m_ry.value;
    geom::PlanarTexCoords(*this, face, GetFaceCS(face), s, uv);
}

CCS CGOb_2D_E::GetFaceCS(int face) const {
    return flat::SheetFaceCS(*this, face);
}

void CGOb_2D_E::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    // Added to the flags left by the base scheme, so those stay set.
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
