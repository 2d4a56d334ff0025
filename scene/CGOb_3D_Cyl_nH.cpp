/*
 * Builds a circular cylinder or truncated cone whose mantle is divided by height into nh bands.
 * The mesh, positions, normals and texture coordinates come from shared ring-stack helpers, each
 * handed a description that Shape() makes from the current parameters. This class itself adds the
 * parameter handling, the validity rule and the reference frames, which follow the n columns and
 * ignore the bands. As the helpers agree only through that description, the topology has to be
 * rebuilt when n or nh changes before positions and normals are computed.
 */
#include "scene/CGOb_3D_Cyl_nH.h"

#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_Cyl_nH";
constexpr std::string_view kTypeName = "3D_Cyl_nH";
constexpr std::string_view kDescription =
    "Cylinder is built on a circular polygon that is centered on the XY-plane of its own CS. "
    "Refined reflection appearance.";
// Indices follow the binding order: the two counts from BindParamsN, then the three lengths from
// BindParams.
constexpr std::array<std::string_view, CGOb_3D_Cyl_nH::kParamCount> kParamNames{"n", "nh", "rt",
                                                                                "rb", "h"};
constexpr std::array<std::string_view, CGOb_3D_Cyl_nH::kParamCount> kParamDescriptions{
    "n -- number of vertices of top/bottom circular polygon in range [3, 36]",
    "nh -- number of h-sections (to refine reflection appearance) in range [1, 10]",
    "rt -- outer radius of top circle ( > 0 )", "rb -- outer radius of bottom circle ( > 0 )",
    "h -- cylinder height ( > 0 )"};

const CParN& DefN() {
    static const CParN rec(3, 36, 12);
    return rec;
}
const CParN& DefNH() {
    static const CParN rec(1, 10, 1);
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

ObjectTypeCreator Creator_CGOb_3D_Cyl_nH() {
    return MakeObjectTypeCreator<CGOb_3D_Cyl_nH>();
}

CGOb_3D_Cyl_nH::CGOb_3D_Cyl_nH()
    : m_n(DefN()), m_nh(DefNH()), m_rt(DefR()), m_rb(DefR()), m_h(DefH()) {}

// Delegating first loads the default records with their limits, which SetValue then works within.
CGOb_3D_Cyl_nH::CGOb_3D_Cyl_nH(int n, int nh, double rt, double rb, double h) : CGOb_3D_Cyl_nH() {
    m_n.SetValue(n);
    m_nh.SetValue(nh);
    m_rt.SetValue(rt);
    m_rb.SetValue(rb);
    m_h.SetValue(h);
    // A radius or height of 0 lies within its record's range yet gives no solid, so it is caught
    // here, before FinishConstruction, and all five parameters return to their defaults.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_3D_Cyl_nH::ResetToDefaults() {
    m_n = DefN();
    m_nh = DefNH();
    m_rt = DefR();
    m_rb = DefR();
    m_h = DefH();
}

std::unique_ptr<CGOb> CGOb_3D_Cyl_nH::Create() {
    // Passing the default values explicitly selects the constructor that calls FinishConstruction;
    // the one without arguments only fills the records.
    return std::make_unique<CGOb_3D_Cyl_nH>(DefN().value, DefNH().value, DefR().value, DefR().value,
                                            DefH().value);
}

std::string CGOb_3D_Cyl_nH::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_Cyl_nH::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_Cyl_nH::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_Cyl_nH::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_Cyl_nH::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_Cyl_nH>);
    return record;
}
const CRuntimeClass& CGOb_3D_Cyl_nH::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_Cyl_nH::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_Cyl_nH::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_Cyl_nH::GetParamName(int i) const {
    // An index equal to the parameter count asks for the object's name, so it is answered before
    // the table lookup.
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_Cyl_nH::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_Cyl_nH::CreateDefault() const {
    return Create();
}

void CGOb_3D_Cyl_nH::BindParamsN() {
    // Both counts determine the size of the mesh, while the lengths bound in BindParams only move
    // its vertices.
    BindTableN({&m_n, &m_nh});
}

void CGOb_3D_Cyl_nH::BindParams() {
    BindTables({}, {&m_rt, &m_rb, &m_h});
}

bool CGOb_3D_Cyl_nH::IsInvalid() const {
    // The counts are not tested here; their lower limits, 3 and 1, sit in DefN and DefNH.
    return m_rt.value <= 0.0 || m_rb.value <= 0.0 || m_h.value <= 0.0;
}

solid::RingStack CGOb_3D_Cyl_nH::Shape() const {
    // Made anew on each call, so no stored copy can lag behind an edited parameter. The values are
    // positional: swapping rt and rb would turn the solid upside down without a compile error.
    return {m_n.value, m_nh.value, m_rt.value, m_rb.value, m_h.value};
}

// nh + 1 rings, the top first; faces: the top, nh bands of n side faces, the bottom.
void CGOb_3D_Cyl_nH::BuildTopology() {
    // With n = 12 and nh = 3 there are 4 rings, hence 48 vertices, and 3 * 12 + 2 = 38 faces.
    solid::BuildRingStack(*this, Shape());
    // One frame per mantle strip of the whole height, not per side face.
    SetRefCSCount(m_n.value + 2);
}

bool CGOb_3D_Cyl_nH::SetupZones() {
    return solid::SetupCappedZones(*this);
}

void CGOb_3D_Cyl_nH::ComputeVertices() {
    solid::SetRingStackVertices(*this, Shape());
}

void CGOb_3D_Cyl_nH::ComputeNormals() {
    solid::ComputeRingStackNormals(*this, Shape());
}

void CGOb_3D_Cyl_nH::GetTexCoords(int face, std::vector<double>& uv) const {
    solid::RingStackTexCoords(*this, Shape(), face, GetFaceCS(face), uv);
}

CCS CGOb_3D_Cyl_nH::GetFaceCS(int face) const {
    // The top centre needs no sideways shift, as both circles are centred on the own Z axis.
    return solid::CappedFaceCS(*this, face, {0.0, 0.0, m_h.value});
}

CCS CGOb_3D_Cyl_nH::GetRefCS(int k) const {
    const int n = m_n.value;
    if (k == 0)
        return GetFaceCS(0);
    if (k == 1)
        return geom::FlippedAboutX(geom::ShiftedOwnCS(*this));
    // Index of the first vertex of the bottom ring, which is 36 for n = 12 and nh = 3. The test
    // below adds one ring to it and so accepts only a mesh that matches the current counts.
    const int bottom = Shape().Bottom();
    if (k >= 2 && k <= n + 1 && GetVertexCount() == bottom + n) {
        // The strip of the whole mantle between columns c0 and c1; for these plane,
        // symmetric strips it is the frame a plain cylinder's side face gives.
        const int c0 = k - 2;
        // The modulo joins the last strip to the first column: for n = 12, k = 13 gives c0 = 11
        // and c1 = 0.
        const int c1 = (k - 1) % n;
        const auto& v = GetVertices();
        const auto at = [&v](int i) -> const CVec& { return v[static_cast<std::size_t>(i)]; };
        bool ok = false;
        // Two bottom corners and the top corner above the second span the strip's plane; rings in
        // between are skipped because they lie in the same plane.
        CCS frame = CCS::From3Points(at(bottom + c0), at(bottom + c1), at(c1), ok);
        // Moves the frame to the centre of the whole strip, so its place does not depend on nh.
        frame.SetOrigin(solid::Mean4(at(c0), at(c1), at(bottom + c0), at(bottom + c1)));
        return frame;
    }
    return geom::ShiftedOwnCS(*this);
}

void CGOb_3D_Cyl_nH::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    // The solid is convex, so none of its faces can shade another from outside. A change that
    // dents the shape would take away the ground for GOB_NO_SELF_SHADOW.
    StoreFlags(GetFlags() | GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
