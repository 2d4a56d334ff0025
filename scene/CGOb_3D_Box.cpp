/*
 * Builds a six-faced box from three side lengths plus mapT, which affects only how the zones share
 * textures. The mesh is the same for every size: kEdges and kFaces link eight fixed vertex
 * numbers, and ComputeVertices supplies the positions. The order of the faces ties the code
 * together, since SetupZones gives face k the zone k, and GetTextureZone then takes zone 0 for the
 * top, 1 to 4 for the walls and 5 for the bottom. Reordering kFaces means changing GetTextureZone
 * as well.
 */
#include "scene/CGOb_3D_Box.h"

#include <algorithm>
#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_3D_Box";
constexpr std::string_view kTypeName = "3D_Box";
constexpr std::string_view kDescription = "Box is centered on the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_3D_Box::kParamCount> kParamNames{"mapT", "dX", "dY",
                                                                             "dZ"};
constexpr std::array<std::string_view, CGOb_3D_Box::kParamCount> kParamDescriptions{
    "mapT -- map zones to share textures: 0 -- do not share; 1 -- 1[1] 2[2,3,4,5] 3[6]; 2 -- 1 "
    "for all.",
    "dX -- X dimension ( > 0 )", "dY -- Y dimension ( > 0 )", "dZ -- Z dimension ( > 0 )"};

constexpr int kFaceCount = 6;

// The faces, counter-clockwise seen from outside: top, front (-Y), left (-X), right (+X),
// back (+Y), bottom.
constexpr std::array<std::array<int, 4>, kFaceCount> kFaces{{
    {4, 5, 6, 7},
    {0, 1, 5, 4},
    {3, 0, 4, 7},
    {1, 2, 6, 5},
    {2, 3, 7, 6},
    {3, 2, 1, 0},
}};

// Edges: the top, the verticals, the bottom.
constexpr std::array<std::array<int, 2>, 12> kEdges{{
    {4, 5},
    {5, 6},
    {6, 7},
    {7, 4},
    {0, 4},
    {1, 5},
    {2, 6},
    {3, 7},
    {0, 1},
    {1, 2},
    {2, 3},
    {3, 0},
}};

const CParI& DefMapT() {
    static const CParI rec(0, 2, 1, 0);
    return rec;
}
// One record serves all three sides; each member holds its own copy, so they change independently.
const CParD& DefSide() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_3D_Box() {
    return MakeObjectTypeCreator<CGOb_3D_Box>();
}

CGOb_3D_Box::CGOb_3D_Box() : m_mapT(DefMapT()), m_dX(DefSide()), m_dY(DefSide()), m_dZ(DefSide()) {}

CGOb_3D_Box::CGOb_3D_Box(double dX, double dY, double dZ) : CGOb_3D_Box() {
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    m_dZ.SetValue(dZ);
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_3D_Box::ResetToDefaults() {
    m_mapT = DefMapT();
    m_dX = DefSide();
    m_dY = DefSide();
    m_dZ = DefSide();
}

std::unique_ptr<CGOb> CGOb_3D_Box::Create() {
    return std::make_unique<CGOb_3D_Box>(DefSide().value, DefSide().value, DefSide().value);
}

std::string CGOb_3D_Box::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_3D_Box::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_3D_Box::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_3D_Box::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_3D_Box::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_3D_Box>);
    return record;
}
const CRuntimeClass& CGOb_3D_Box::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_3D_Box::GetTypeName() const {
    return TypeName();
}
std::string CGOb_3D_Box::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_3D_Box::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_3D_Box::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_3D_Box::CreateDefault() const {
    return Create();
}

// mapT comes first as the only int, then the sides, which is the order of kParamNames; a new
// parameter has to go into both places and into kParamCount.
void CGOb_3D_Box::BindParams() {
    BindTables({&m_mapT}, {&m_dX, &m_dY, &m_dZ});
}

// mapT is not tested, as GetTextureZone has an answer for any value of it. One bad side is enough
// to refuse the whole set.
bool CGOb_3D_Box::IsInvalid() const {
    return m_dX.value <= 0.0 || m_dY.value <= 0.0 || m_dZ.value <= 0.0;
}

void CGOb_3D_Box::BuildTopology() {
    AllocMesh(8, static_cast<int>(kEdges.size()), kFaceCount);
    for (const auto& e : kEdges)
        AddEdge(e[0], e[1]);
    for (const auto& f : kFaces)
        AddFace(f[0], f[1], f[2], f[3]);
}

bool CGOb_3D_Box::SetupZones() {
    // The base set-up clears the face-to-zone map, so the faces are assigned after it.
    SetZoneCount(GetFaceCount());
    // On failure the face assignments below are skipped and the caller gets false.
    if (!CGOb::SetupZones())
        return false;
    for (int k = 0; k < GetFaceCount(); ++k)
        SetFaceZone(k, k);
    return true;
}

int CGOb_3D_Box::GetTextureZone(int z) const {
    if (z < 0 || z >= kFaceCount)
        return z;
    // With mapT = 1 the zones 0, 1 .. 4, 5 give 0, 1, 2. The parameter text counts the same groups
    // from 1, hence its 1[1] 2[2,3,4,5] 3[6].
    switch (m_mapT.value) {
    case 1: // top, the four walls, bottom
        return z == 0 ? 0 : (z == kFaceCount - 1 ? 2 : 1);
    case 2: // one texture for all
        return 0;
    default:
        return z;
    }
}

void CGOb_3D_Box::ComputeVertices() {
    const double a = m_dX.value / 2.0;
    const double b = m_dY.value / 2.0;
    const double h = m_dZ.value;
    // The order is fixed by kFaces and kEdges: 0 .. 3 go round the bottom from the (-X, -Y)
    // corner, and k + 4 lies straight above k. The height is not halved, so the box stands on z =
    // 0. For a box of 10 x 4 x 2, vertex 6 is (5, 2, 2).
    const std::array<CVec, 8> pts{{{-a, -b, 0.0},
                                   {a, -b, 0.0},
                                   {a, b, 0.0},
                                   {-a, b, 0.0},
                                   {-a, -b, h},
                                   {a, -b, h},
                                   {a, b, h},
                                   {-a, b, h}}};
    geom::SetLocalVertices(*this, pts);
    geom::SetLocalReferencePoint(*this, {0.0, 0.0, h / 2.0});
}

// Zero although BindParams binds one int, mapT: the count speaks for the file, not for the table
// in memory.
int CGOb_3D_Box::GetStoredCountI() const {
    return 0;
}

void CGOb_3D_Box::GetTexCoords(int face, std::vector<double>& uv) const {
    // Cleared before the check, so that a bad face index leaves uv empty instead of holding an
    // earlier face's values.
    uv.clear();
    if (face < 0 || face >= GetFaceCount())
        return;
    // One texture square for all faces, so that a pattern keeps its scale.
    const double s = std::max({m_dX.value, m_dY.value, m_dZ.value});
    geom::PlanarTexCoords(*this, face, GetFaceCS(face), s, uv);
}

void CGOb_3D_Box::SetDefaultScheme() {
    // The base runs first; the new bit is or-ed into whatever flags it leaves, so those stay on.
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
