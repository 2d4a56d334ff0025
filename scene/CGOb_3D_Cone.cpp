/*
 * Builds a cone as a pyramid with n triangular sides and a flat base, and gives the sides their
 * own vertex normals so that they can shade as a round surface. BuildTopology fixes the numbering
 * the other methods rely on: the sides are faces 0 .. n-1 and the base is face n. ComputeNormals
 * reads the stored vertices, so ComputeVertices has to run before it, and both need the arrays
 * that BuildTopology allocates for the same n. Texture coordinates unroll the side into a band and
 * lay the base flat.
 */
#include "scene/CGOb_3D_Cone.h"

#include <array>
#include <cmath>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"
#include "scene/SolidKit.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_Cone";
constexpr std::string_view kTypeName = "3D_Cone";
constexpr std::string_view kDescription =
    "Cone is built on a circular polygon that is centered on the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_3D_Cone::kParamCount> kParamNames{"n", "r", "h"};
constexpr std::array<std::string_view, CGOb_3D_Cone::kParamCount> kParamDescriptions{
    "n -- number of vertices of bottom circular polygon in range [3, 36]",
    "r -- outer radius of bottom circle ( > 0 )", "h -- cone height ( > 0 )"};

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

ObjectTypeCreator Creator_CGOb_3D_Cone() {
    return MakeObjectTypeCreator<CGOb_3D_Cone>();
}

CGOb_3D_Cone::CGOb_3D_Cone() : m_n(DefN()), m_r(DefR()), m_h(DefH()) {}

CGOb_3D_Cone::CGOb_3D_Cone(int n, double r, double h) : CGOb_3D_Cone() {
    m_n.SetValue(n);
    m_r.SetValue(r);
    m_h.SetValue(h);
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_3D_Cone::ResetToDefaults() {
    m_n = DefN();
    m_r = DefR();
    m_h = DefH();
}

std::unique_ptr<CGOb> CGOb_3D_Cone::Create() {
    return std::make_unique<CGOb_3D_Cone>(DefN().value, DefR().value, DefH().value);
}

std::string CGOb_3D_Cone::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_Cone::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_Cone::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_Cone::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_Cone::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_Cone>);
    return record;
}
const CRuntimeClass& CGOb_3D_Cone::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_Cone::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_Cone::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_Cone::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_Cone::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_Cone::CreateDefault() const {
    return Create();
}

void CGOb_3D_Cone::BindParamsN() {
    BindTableN({&m_n});
}

// Only doubles here: n has its own table in BindParamsN. Taken together, the order n, r, h matches
// kParamNames.
void CGOb_3D_Cone::BindParams() {
    BindTables({}, {&m_r, &m_h});
}

bool CGOb_3D_Cone::IsInvalid() const {
    return m_r.value <= 0.0 || m_h.value <= 0.0;
}

// Vertex 0 is the apex, 1 .. n the rim. Vertex normals: rim normals B at 0 .. n-1, the
// apex normals A of the side faces at n .. 2n-1.
void CGOb_3D_Cone::BuildTopology() {
    const int n = m_n.value;
    AllocMesh(n + 1, 2 * n, n + 1);
    for (int i = 1; i <= n; ++i)
        AddEdge(0, i);
    geom::AddRingEdges(*this, 1, n);
    // The modulo closes the ring: with n = 12 the last side, k = 11, joins rim vertices 12 and 1
    // to the apex.
    for (int k = 0; k < n; ++k)
        AddFace(k + 1, (k + 1) % n + 1, 0);
    solid::AddBottomCap(*this, 1, n, n - 1);
    // The apex and the base each offer a frame beside the faces.
    SetRefCSCount(GetFaceCount() + 1);

    AllocVertexNormals(2 * n);
    // The normals follow the corner order of AddFace. Neighbouring sides share a rim normal, which
    // smooths the edge between them, while n + k at the apex belongs to side k alone.
    for (int k = 0; k < n; ++k)
        solid::SetCornerNormals(*this, k, {k, (k + 1) % n, n + k});
}

bool CGOb_3D_Cone::SetupZones() {
    SetZoneCount(2);
    if (!CGOb::SetupZones())
        return false;
    const int base = GetFaceCount() - 1;
    for (int k = 0; k < base; ++k)
        SetFaceZone(k, 0);
    SetFaceZone(base, 1);
    return true;
}

void CGOb_3D_Cone::ComputeVertices() {
    const int n = m_n.value;
    const double h = m_h.value;
    SetVertex(0, LocalToWorld({0.0, 0.0, h}));
    // The offset 1 keeps the rim clear of the apex at index 0.
    geom::SetLocalVertices(*this, geom::RingPoints(n, m_r.value, m_r.value, 0.0), 1);
    geom::SetLocalReferencePoint(*this, {0.0, 0.0, h / 2.0});
}

void CGOb_3D_Cone::ComputeNormals() {
    const int n = m_n.value;
    // Without a normal array sized for the current n the indices below would not fit it, so
    // nothing is written.
    if (static_cast<int>(GetVertexNormals().size()) != 2 * n)
        return;
    // The vertices are stored in world coordinates, so the centre and the axis have to be given
    // there too.
    const CVec centre = LocalToWorld({0.0, 0.0, 0.0});
    const CVec& apex = GetVertices()[0];
    const CUVec axis = GetOwnCS().AxisZ();
    for (int i = 0; i < n; ++i) {
        const CVec& rim = GetVertices()[static_cast<std::size_t>(i + 1)];
        const CUVec b = solid::GeneratrixNormal(centre, rim, apex);
        // The side normal in the middle of face i, used at the apex by that face alone.
        CVec a = b;
        // Half the step of 2 pi / n between rim vertices: 15 degrees for n = 12. The turn is made
        // on a copy, as b is still needed for the rim.
        a.RotateAboutAxis(axis, geom::kPi / n);
        SetVertexNormal(i, b);
        SetVertexNormal(n + i, CUVec(a, true));
    }
}

void CGOb_3D_Cone::GetTexCoords(int face, std::vector<double>& uv) const {
    uv.clear();
    const int n = m_n.value;
    if (face < 0 || face >= GetFaceCount())
        return;
    const double r = m_r.value;
    const double h = m_h.value;
    const double slant = std::sqrt(h * h + r * r);
    const double s = solid::BandScale(2.0 * r, slant);
    if (face == n) {
        geom::PlanarTexCoords(*this, face, GetFaceCS(face), s, uv);
        return;
    }
    // The side unrolled into a band of the base's girth, exactly the slant high.
    const double q = geom::kPi * 2.0 * r / s;
    // Half the band's height, so v runs from 0.5 - w at the rim to 0.5 + w at the apex, a span of
    // slant / s. For r = 5 and h = 10 the slant is about 11.18.
    const double w = slant / (2.0 * s);
    // The pairs keep the corner order of the face. The last side passes n for its second corner,
    // not 0 as the vertex ring would, because the unrolled band does not close; the apex gets a
    // position over the middle of each side.
    solid::AppendUV(uv, solid::BandU(face, n, q), 0.5 - w);
    solid::AppendUV(uv, solid::BandU(face + 1, n, q), 0.5 - w);
    solid::AppendUV(uv, solid::BandU(face + 0.5, n, q), 0.5 + w);
}

CCS CGOb_3D_Cone::GetFaceCS(int face) const {
    return solid::BaseDownFaceCS(*this, face);
}

CCS CGOb_3D_Cone::GetRefCS(int k) const {
    const int n = m_n.value;
    if (k == 0)
        return geom::ShiftedOwnCS(*this, {0.0, 0.0, m_h.value});
    if (k == 1)
        return geom::FlippedAboutX(geom::ShiftedOwnCS(*this));
    // Index k is face k - 2, so with n = 12 the last one, k = 13, is side 11. The base is left out
    // here, since k = 1 already serves it.
    if (k >= 2 && k <= n + 1) {
        bool ok = false;
        return BaseFaceCS(k - 2, ok);
    }
    return geom::ShiftedOwnCS(*this);
}

void CGOb_3D_Cone::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
