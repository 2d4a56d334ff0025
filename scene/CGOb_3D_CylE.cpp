/*
 * Builds the mesh of an elliptical cylinder from eight parameters and supplies its normals,
 * texture coordinates and reference frames. The constructor with parameters fills the records,
 * swaps an unusable set for the defaults and only then calls FinishConstruction. BuildTopology
 * fixes the numbering of vertices and faces, and the later geometry methods repeat the same index
 * arithmetic, so a change of order there must be carried through all of them. ComputeNormals reads
 * finished positions and therefore has to follow ComputeVertices. ComputeVertices, ComputeNormals
 * and GetRefCS compare the mesh size with n before they index vertices.
 */
#include "scene/CGOb_3D_CylE.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"
#include "scene/SolidKit.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_CylE";
constexpr std::string_view kTypeName = "3D_CylE";
constexpr std::string_view kDescription =
    "Cylinder is built on an elliptical polygon that is centered on the XY-plane of its own CS";
// The position in this table is the parameter index: n first, then the seven lengths in the order
// BindParams lists them. The descriptions below must keep the same order.
constexpr std::array<std::string_view, CGOb_3D_CylE::kParamCount> kParamNames{
    "n", "rxt", "ryt", "xt", "yt", "rxb", "ryb", "h"};
constexpr std::array<std::string_view, CGOb_3D_CylE::kParamCount> kParamDescriptions{
    "n -- number of vertices of top/bottom elliptical polygon in range [3, 36]",
    "rxt -- outer x-radius of top ellipse ( > 0 )",
    "ryt -- outer y-radius of top ellipse ( > 0 )",
    "xt -- x-shift of top ellipse",
    "yt -- y-shift of top ellipse",
    "rxb -- outer x-radius of bottom ellipse ( > 0 )",
    "ryb -- outer y-radius of bottom ellipse ( > 0 )",
    "h -- cylinder height ( > 0 )"};

// These records are function-local statics, built on first use, so creating a shape during static
// initialisation elsewhere still finds them ready. Members take copies, so editing one shape
// leaves the defaults alone.
const CParN& DefN() {
    static const CParN rec(3, 36, 12);
    return rec;
}
const CParD& DefR() {
    static const CParD rec(0.0, 1000.0, 1.0, 5.0);
    return rec;
}
const CParD& DefShift() {
    static const CParD rec(-1000.0, 1000.0, 1.0, 0.0);
    return rec;
}
const CParD& DefH() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_3D_CylE() {
    return MakeObjectTypeCreator<CGOb_3D_CylE>();
}

CGOb_3D_CylE::CGOb_3D_CylE()
    : m_n(DefN()), m_rxt(DefR()), m_ryt(DefR()), m_xt(DefShift()), m_yt(DefShift()), m_rxb(DefR()),
      m_ryb(DefR()), m_h(DefH()) {}

CGOb_3D_CylE::CGOb_3D_CylE(int n, double rxt, double ryt, double xt, double yt, double rxb,
                           double ryb, double h)
    : CGOb_3D_CylE() {
    // The delegated default constructor has already put the limits into the records, so SetValue
    // has a range to clamp against.
    m_n.SetValue(n);
    m_rxt.SetValue(rxt);
    m_ryt.SetValue(ryt);
    m_xt.SetValue(xt);
    m_yt.SetValue(yt);
    m_rxb.SetValue(rxb);
    m_ryb.SetValue(ryb);
    m_h.SetValue(h);
    // Clamping alone is not enough: the radius and height ranges start at 0, so an rxt of -5 ends
    // up as 0, which IsInvalid rejects. One bad value resets the whole set, the valid ones
    // included.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_3D_CylE::ResetToDefaults() {
    m_n = DefN();
    m_rxt = DefR();
    m_ryt = DefR();
    m_xt = DefShift();
    m_yt = DefShift();
    m_rxb = DefR();
    m_ryb = DefR();
    m_h = DefH();
}

std::unique_ptr<CGOb> CGOb_3D_CylE::Create() {
    // Goes through the constructor with parameters because the default one never calls
    // FinishConstruction and would leave an empty shell.
    return std::make_unique<CGOb_3D_CylE>(DefN().value, DefR().value, DefR().value,
                                          DefShift().value, DefShift().value, DefR().value,
                                          DefR().value, DefH().value);
}

std::string CGOb_3D_CylE::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_CylE::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_CylE::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_CylE::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_CylE::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_CylE>);
    return record;
}
const CRuntimeClass& CGOb_3D_CylE::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_CylE::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_CylE::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_CylE::GetParamName(int i) const {
    // The index just past the last parameter stands for the object's name, which has no entry in
    // kParamNames.
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_CylE::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_CylE::CreateDefault() const {
    return Create();
}

void CGOb_3D_CylE::BindParamsN() {
    BindTableN({&m_n});
}

void CGOb_3D_CylE::BindParams() {
    BindTables({}, {&m_rxt, &m_ryt, &m_xt, &m_yt, &m_rxb, &m_ryb, &m_h});
}

bool CGOb_3D_CylE::IsInvalid() const {
    // The shifts may take either sign and are not tested. Zero must fail here because it would
    // flatten an ellipse or the whole solid.
    return m_rxt.value <= 0.0 || m_ryt.value <= 0.0 || m_rxb.value <= 0.0 || m_ryb.value <= 0.0 ||
           m_h.value <= 0.0;
}

CVec CGOb_3D_CylE::TopCentre() const {
    return {m_xt.value, m_yt.value, m_h.value};
}

// Vertices: the top ring 0 .. n-1, the middle vertices n .. 2n-1 (one per column), the
// bottom ring 2n .. 3n-1; one vertex normal per vertex, with the vertex's index.
// Faces: the top, four triangles per column (lower, right, upper, left), the bottom.
void CGOb_3D_CylE::BuildTopology() {
    const int n = m_n.value;
    // Edges are n per ring plus five per column: the upright and four spokes to the middle vertex.
    // For n = 12 this gives 36 vertices, 84 edges and 50 faces.
    AllocMesh(3 * n, 7 * n, 4 * n + 2);
    geom::AddRingEdges(*this, 0, n);
    for (int i = 0; i < n; ++i) {
        // The modulo closes the ring: with n = 12, column 11 joins top vertices 11 and 0, bottom
        // vertices 35 and 24, and middle vertex 23.
        const int i1 = (i + 1) % n;
        const int mid = n + i;
        AddEdge(i, 2 * n + i);
        AddEdge(mid, 2 * n + i);
        AddEdge(mid, 2 * n + i1);
        AddEdge(mid, i1);
        AddEdge(mid, i);
    }
    geom::AddRingEdges(*this, 2 * n, n);

    solid::AddTopCap(*this, 0, n);
    for (int i = 0; i < n; ++i) {
        const int i1 = (i + 1) % n;
        const int mid = n + i;
        // All four triangles run the same way round the middle vertex, so their normals add up in
        // ComputeNormals instead of cancelling. The middle vertex comes last in each, an order
        // GetTexCoords relies on.
        const std::array<std::array<int, 3>, 4> tris{{
            {2 * n + i, 2 * n + i1, mid},
            {2 * n + i1, i1, mid},
            {i1, i, mid},
            {i, 2 * n + i, mid},
        }};
        for (const auto& t : tris) {
            const int f = AddFace(t[0], t[1], t[2]);
            solid::SetCornerNormals(*this, f, {t[0], t[1], t[2]});
        }
    }
    solid::AddBottomCap(*this, 2 * n, n, 0);
    // One frame for the top, one for the bottom and one per column, not one per triangle.
    SetRefCSCount(n + 2);
    AllocVertexNormals(3 * n);
}

bool CGOb_3D_CylE::SetupZones() {
    return solid::SetupCappedZones(*this);
}

void CGOb_3D_CylE::ComputeVertices() {
    const int n = m_n.value;
    // A mesh not yet built, or built for another n, is left untouched.
    if (GetVertexCount() != 3 * n)
        return;
    geom::SetLocalVertices(
        *this, geom::RingPoints(n, m_rxt.value, m_ryt.value, m_h.value, m_xt.value, m_yt.value), 0);
    geom::SetLocalVertices(*this, geom::RingPoints(n, m_rxb.value, m_ryb.value, 0.0), 2 * n);
    const auto& v = GetVertices();
    // Both rings must be set by now, since each middle vertex is the mean of its column's four
    // corners. The loop writes only n .. 2n-1 and reads only ring vertices, so the order of
    // columns does not matter.
    for (int i = 0; i < n; ++i) {
        const auto i1 = static_cast<std::size_t>((i + 1) % n);
        const auto t = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(2 * n + i);
        const std::size_t b1 = 2 * static_cast<std::size_t>(n) + i1;
        SetVertex(n + i, 0.25 * (v[t] + v[i1] + v[b1] + v[b]));
    }
    // Half the top centre is the midpoint of the line joining the two ellipse centres, as the
    // bottom one is at the origin.
    geom::SetLocalReferencePoint(*this, 0.5 * TopCentre());
}

// The mantle is the ruled surface between the two ellipses; its exact normals are used at
// the rings, and at a middle vertex the mean of its four triangles' normals.
void CGOb_3D_CylE::ComputeNormals() {
    const int n = m_n.value;
    if (static_cast<int>(GetVertexNormals().size()) != 3 * n || GetVertexCount() != 3 * n)
        return;
    const double rxt = m_rxt.value;
    const double ryt = m_ryt.value;
    const double rxb = m_rxb.value;
    const double ryb = m_ryb.value;
    const double h = m_h.value;
    const CCS& own = GetOwnCS();
    for (int i = 0; i < n; ++i) {
        const double a = geom::RingAngle(i, n);
        const double c = std::cos(a);
        const double s = std::sin(a);
        // The generatrix from the bottom to the top ring, in shape coordinates.
        const CVec d{(rxt - rxb) * c + m_xt.value, (ryt - ryb) * s + m_yt.value, h};
        // This is the cross product of the ellipse tangent (-rxt*s, ryt*c, 0) and d. With rxt = 3,
        // rxb = 5, no shift and h = 10, at angle 0 d is (-2, 0, 10) and the normal is ryt*(10, 0,
        // 2): outward, tilted up because the top is narrower.
        SetVertexNormal(i, own.ToGlobalUnit(CUVec(
                               CVec{ryt * h * c, rxt * h * s, -(d.y * rxt * s + d.x * ryt * c)})));
        // The same generatrix with the bottom ellipse's tangent; the two normals of a column
        // differ when the ellipses have different proportions.
        SetVertexNormal(2 * n + i, own.ToGlobalUnit(CUVec(CVec{ryb * h * c, rxb * h * s,
                                                               -(d.y * rxb * s + d.x * ryb * c)})));
    }
    const auto& v = GetVertices();
    for (int i = 0; i < n; ++i) {
        CVec sum;
        for (int p = 0; p < 4; ++p) {
            // Face 0 is the top, so column i owns faces 1 + 4i to 4 + 4i.
            const CGObFace* f = GetFace(1 + 4 * i + p);
            if (!f)
                return;
            const auto& idx = f->GetVertices();
            sum = sum + CUVec::TriangleNormal(v[static_cast<std::size_t>(idx[0])],
                                              v[static_cast<std::size_t>(idx[1])],
                                              v[static_cast<std::size_t>(idx[2])]);
        }
        bool ok = false;
        // Normalising makes the division by four needless. The sum comes from stored vertices, so
        // unlike the ring normals it is not passed through ToGlobalUnit.
        SetVertexNormal(n + i, CUVec::FromVec(sum, ok));
    }
}

void CGOb_3D_CylE::GetTexCoords(int face, std::vector<double>& uv) const {
    uv.clear();
    const int n = m_n.value;
    if (face < 0 || face >= GetFaceCount())
        return;
    const double rxt = m_rxt.value;
    const double ryt = m_ryt.value;
    const double rxb = m_rxb.value;
    const double ryb = m_ryb.value;
    const double h = m_h.value;
    // The largest diameter of either ellipse; the mantle's band is as long as the circumference of
    // a circle of that diameter.
    const double girth = 2.0 * std::max({rxt, ryt, rxb, ryb});
    // Adds the change of radius and the shift as if both pulled the same way, so the slant is
    // never shorter than a generatrix's run along one axis requires. With radii 3 and 5, xt = 1
    // and h = 10, dx is 3 and slant about 10.44.
    const double dx = std::fabs(rxt - rxb) + std::fabs(m_xt.value);
    const double dy = std::fabs(ryt - ryb) + std::fabs(m_yt.value);
    const double dxy = std::max(dx, dy);
    const double slant = std::sqrt(dxy * dxy + h * h);
    const double s = solid::BandScale(girth, slant);
    // The caps use the same scale s as the mantle, which keeps a texture equally large on both.
    if (face == 0 || face == GetFaceCount() - 1) {
        geom::PlanarTexCoords(*this, face, GetFaceCS(face), s, uv);
        return;
    }
    // The mantle unrolled into a band; the corners of column c in the order lower left,
    // lower right, upper right, upper left, and the middle vertex at the column's centre.
    const int c = (face - 1) / 4;
    const int p = (face - 1) % 4;
    const double q = geom::kPi * girth / s;
    const double w = slant / (2.0 * s);
    const double uA = solid::BandU(c, n, q);
    const double uB = solid::BandU(c + 1, n, q);
    const std::array<std::array<double, 2>, 4> corners{
        {{uA, 0.5 - w}, {uB, 0.5 - w}, {uB, 0.5 + w}, {uA, 0.5 + w}}};
    // Triangle p starts at corner p and ends at the next one, matching the vertex order in
    // BuildTopology; the left triangle (p = 3) wraps from upper left to lower left.
    const auto& first = corners[static_cast<std::size_t>(p)];
    const auto& second = corners[static_cast<std::size_t>((p + 1) % 4)];
    solid::AppendUV(uv, first[0], first[1]);
    solid::AppendUV(uv, second[0], second[1]);
    solid::AppendUV(uv, solid::BandU(c + 0.5, n, q), 0.5);
}

CCS CGOb_3D_CylE::GetFaceCS(int face) const {
    return solid::CappedFaceCS(*this, face, TopCentre());
}

CCS CGOb_3D_CylE::GetRefCS(int k) const {
    const int n = m_n.value;
    if (k == 0)
        return geom::ShiftedOwnCS(*this, TopCentre());
    if (k == 1)
        return geom::FlippedAboutX(geom::ShiftedOwnCS(*this));
    // Without a matching mesh the column frames cannot be derived, and the shifted own CS is
    // returned instead.
    if (k >= 2 && k <= n + 1 && GetVertexCount() == 3 * n) {
        const int c = k - 2;
        const int c1 = (c + 1) % n;
        const auto& v = GetVertices();
        const auto at = [&v](int i) -> const CVec& { return v[static_cast<std::size_t>(i)]; };
        return solid::StripFrame(at(n + c), at(c), at(c1), at(2 * n + c), at(2 * n + c1));
    }
    return geom::ShiftedOwnCS(*this);
}

void CGOb_3D_CylE::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    // The flag is added to those the base scheme has set, so the base call has to come first.
    StoreFlags(GetFlags() | GOB_SMOOTH_ALLOWED);
}

} // namespace korvel
