/*
 * Builds a cylinder or truncated cone by packing n, both radii and the height into one RingStack
 * and handing it to the shared ring helpers. Shape makes it anew from the current parameters for
 * each call, so topology, vertices, normals and texture coordinates describe the same solid as
 * long as no parameter changes in between. A new n calls for BuildTopology before the vertices are
 * set, since the vertex and face counts depend on it.
 */
#include "scene/CGOb_3D_Cyl.h"

#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_Cyl";
constexpr std::string_view kTypeName = "3D_Cyl";
constexpr std::string_view kDescription =
    "Cylinder is built on a circular polygon that is centered on the XY-plane of its own CS";
// The array takes its size from kParamCount: an extra name does not compile, but a missing one
// leaves an empty string_view at the end.
constexpr std::array<std::string_view, CGOb_3D_Cyl::kParamCount> kParamNames{"n", "rt", "rb", "h"};
constexpr std::array<std::string_view, CGOb_3D_Cyl::kParamCount> kParamDescriptions{
    "n -- number of vertices of top/bottom circular polygon in range [3, 36]",
    "rt -- outer radius of top circle ( > 0 )", "rb -- outer radius of bottom circle ( > 0 )",
    "h -- cylinder height ( > 0 )"};

const CParN& DefN() {
    static const CParN rec(3, 36, 12);
    return rec;
}
const CParD& DefR() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}
const CParD& DefH() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_3D_Cyl() {
    return MakeObjectTypeCreator<CGOb_3D_Cyl>();
}

CGOb_3D_Cyl::CGOb_3D_Cyl() : m_n(DefN()), m_rt(DefR()), m_rb(DefR()), m_h(DefH()) {}

CGOb_3D_Cyl::CGOb_3D_Cyl(int n, double rt, double rb, double h) : CGOb_3D_Cyl() {
    m_n.SetValue(n);
    m_rt.SetValue(rt);
    m_rb.SetValue(rb);
    m_h.SetValue(h);
    // An rt of 0 is refused, so a pointed top cannot be asked for here; n, rb and h then fall back
    // to their defaults along with it.
    if (IsInvalid())
        ResetToDefaults();
    // Comes last, once the parameters are settled. Virtual calls made while this constructor runs
    // reach this class's overrides, not those of a class derived from it.
    FinishConstruction();
}

void CGOb_3D_Cyl::ResetToDefaults() {
    m_n = DefN();
    m_rt = DefR();
    m_rb = DefR();
    m_h = DefH();
}

std::unique_ptr<CGOb> CGOb_3D_Cyl::Create() {
    return std::make_unique<CGOb_3D_Cyl>(DefN().value, DefR().value, DefR().value, DefH().value);
}

std::string CGOb_3D_Cyl::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_Cyl::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_Cyl::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_Cyl::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_Cyl::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_Cyl>);
    return record;
}
const CRuntimeClass& CGOb_3D_Cyl::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_Cyl::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_Cyl::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_Cyl::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_Cyl::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_Cyl::CreateDefault() const {
    return Create();
}

void CGOb_3D_Cyl::BindParamsN() {
    BindTableN({&m_n});
}

void CGOb_3D_Cyl::BindParams() {
    BindTables({}, {&m_rt, &m_rb, &m_h});
}

bool CGOb_3D_Cyl::IsInvalid() const {
    return m_rt.value <= 0.0 || m_rb.value <= 0.0 || m_h.value <= 0.0;
}

// The values go in by position, top radius before bottom radius; swapping these two doubles would
// still compile but exchange the ends of the solid.
solid::RingStack CGOb_3D_Cyl::Shape() const {
    return {m_n.value, 1, m_rt.value, m_rb.value, m_h.value};
}

// The top ring is 0 .. n-1, the bottom ring n .. 2n-1; faces: the top, n side faces, the
// bottom.
void CGOb_3D_Cyl::BuildTopology() {
    solid::BuildRingStack(*this, Shape());
}

bool CGOb_3D_Cyl::SetupZones() {
    return solid::SetupCappedZones(*this);
}

void CGOb_3D_Cyl::ComputeVertices() {
    solid::SetRingStackVertices(*this, Shape());
}

void CGOb_3D_Cyl::ComputeNormals() {
    solid::ComputeRingStackNormals(*this, Shape());
}

void CGOb_3D_Cyl::GetTexCoords(int face, std::vector<double>& uv) const {
    solid::RingStackTexCoords(*this, Shape(), face, GetFaceCS(face), uv);
}

// The vector is the centre of the top, at height h on the own Z axis.
CCS CGOb_3D_Cyl::GetFaceCS(int face) const {
    return solid::CappedFaceCS(*this, face, {0.0, 0.0, m_h.value});
}

CCS CGOb_3D_Cyl::GetRefCS(int k) const {
    if (k == 0)
        return GetFaceCS(0);
    if (k == 1)
        return geom::FlippedAboutX(geom::ShiftedOwnCS(*this));
    // Face 0 is the top, so index k is face k - 1: with n = 12, k = 2 .. 13 gives the sides 1 ..
    // 12. The bottom, face n + 1, is left to k = 1.
    if (k >= 2 && k <= m_n.value + 1) {
        bool ok = false;
        return BaseFaceCS(k - 1, ok);
    }
    return geom::ShiftedOwnCS(*this);
}

void CGOb_3D_Cyl::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
