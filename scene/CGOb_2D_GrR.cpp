/*
 * Builds a wire grid from edges alone, using only the nodes on its border as vertices.
 * BuildTopology numbers those nodes around the border, records the column and row of each in two
 * parallel arrays, and joins opposite nodes into grid lines. ComputeVertices turns the recorded
 * columns and rows into positions, so it depends on BuildTopology having run for the current nx
 * and ny. GetNode reads the same arrays, and FreeTypeData empties them.
 */
#include "scene/CGOb_2D_GrR.h"

#include <algorithm>
#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_2D_GrR";
constexpr std::string_view kTypeName = "2D_GrR";
constexpr std::string_view kDescription =
    "Rectangular centered Grid above the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_2D_GrR::kParamCount> kParamNames{"nx", "ny", "dX", "dY",
                                                                             "hZ"};
constexpr std::array<std::string_view, CGOb_2D_GrR::kParamCount> kParamDescriptions{
    "nx -- number of cells in own X-direction in range [1, 100]",
    "ny -- number of cells in own Y-direction in range [1, 100]",
    "dX -- X-dimension of rectangle cell ( 0 < dX <= 100 )",
    "dY -- Y-dimension of rectangle cell ( 0 < dY <= 100 )",
    "hZ -- the grid plane height above the XY-plane in range [0, 100]"};

// nx and ny share one default record, and so do dX and dY.
const CParN& DefCells() {
    static const CParN rec(1, 100, 10);
    return rec;
}
const CParD& DefCell() {
    static const CParD rec(0.0, 100.0, 1.0, 1.0);
    return rec;
}
const CParD& DefHeight() {
    static const CParD rec(0.0, 100.0, 0.01, 0.1);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_2D_GrR() {
    return MakeObjectTypeCreator<CGOb_2D_GrR>();
}

CGOb_2D_GrR::CGOb_2D_GrR()
    : m_nx(DefCells()), m_ny(DefCells()), m_dX(DefCell()), m_dY(DefCell()), m_hZ(DefHeight()) {}

CGOb_2D_GrR::CGOb_2D_GrR(int nx, int ny, double dX, double dY, double hZ) : CGOb_2D_GrR() {
    m_nx.SetValue(nx);
    m_ny.SetValue(ny);
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    m_hZ.SetValue(hZ);
    // Resetting is all or nothing: a zero dX also discards valid cell counts, dY and hZ.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_2D_GrR::ResetToDefaults() {
    m_nx = DefCells();
    m_ny = DefCells();
    m_dX = DefCell();
    m_dY = DefCell();
    m_hZ = DefHeight();
}

std::unique_ptr<CGOb> CGOb_2D_GrR::Create() {
    return std::make_unique<CGOb_2D_GrR>(DefCells().value, DefCells().value, DefCell().value,
                                         DefCell().value, DefHeight().value);
}

std::string CGOb_2D_GrR::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_2D_GrR::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_2D_GrR::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_2D_GrR::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_2D_GrR::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_2D_GrR>);
    return record;
}
const CRuntimeClass& CGOb_2D_GrR::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_2D_GrR::GetTypeName() const {
    return TypeName();
}
std::string CGOb_2D_GrR::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_2D_GrR::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_2D_GrR::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_2D_GrR::CreateDefault() const {
    return Create();
}

// clear() alone would keep the capacity, hence the shrink requests. Until BuildTopology fills the
// arrays again, GetNode reports -1 and ComputeVertices places no vertex.
void CGOb_2D_GrR::FreeTypeData() {
    m_nodeI.clear();
    m_nodeI.shrink_to_fit();
    m_nodeJ.clear();
    m_nodeJ.shrink_to_fit();
}

void CGOb_2D_GrR::BindParamsN() {
    BindTableN({&m_nx, &m_ny});
}

void CGOb_2D_GrR::BindParams() {
    BindTables({}, {&m_dX, &m_dY, &m_hZ});
}

bool CGOb_2D_GrR::IsInvalid() const {
    // hZ is not tested because 0 is a legal height that puts the grid on the XY-plane itself. The
    // ranges of nx and ny start at 1, so there is at least one cell.
    return m_dX.value <= 0.0 || m_dY.value <= 0.0;
}

void CGOb_2D_GrR::BuildTopology() {
    const int nx = m_nx.value;
    const int ny = m_ny.value;
    // The border has 2 * s nodes: nx = 3 and ny = 2 give s = 5 and 10 nodes, with corners at 0, 3,
    // 5 and 8.
    const int s = nx + ny;
    // The border nodes from the corner at column 0, row 0 (the -X, +Y corner), clockwise
    // seen from +Z: along row 0, along column nx, back along row ny, back up column 0.
    m_nodeI.assign(static_cast<std::size_t>(2 * s), 0);
    m_nodeJ.assign(static_cast<std::size_t>(2 * s), 0);
    for (int k = 0; k < 2 * s; ++k) {
        int i = 0;
        int j = 0;
        // Each side owns its first corner and leaves its last to the next side, so no corner is
        // stored twice. For 3 by 2, k = 3 is column 3, row 0; k = 5 is column 3, row 2; k = 8 is
        // column 0, row 2; and k = 9 is column 0, row 1.
        if (k < nx) {
            i = k;
        } else if (k < nx + ny) {
            i = nx;
            j = k - nx;
        } else if (k < 2 * nx + ny) {
            i = nx - (k - nx - ny);
            j = ny;
        } else {
            j = ny - (k - 2 * nx - ny);
        }
        m_nodeI[static_cast<std::size_t>(k)] = i;
        m_nodeJ[static_cast<std::size_t>(k)] = j;
    }
    const int c0 = 0;
    const int c1 = nx;
    const int c2 = nx + ny;
    const int c3 = 2 * nx + ny;
    // There are ny + 1 row lines and nx + 1 column lines, s + 2 in all, and the calls below must
    // add exactly that many edges. For 3 by 2 this is 3 + 4 = 7.
    AllocMesh(2 * s, s + 2, 0);
    AddEdge(c0, c1);
    // Inner rows join column nx to column 0. Node numbers rise down one side and fall down the
    // other, so for 3 by 2 row 1 joins nodes 4 and 9. With ny = 1 there are none.
    for (int j = 1; j < ny; ++j)
        AddEdge(c1 + j, 2 * s - j);
    AddEdge(c3, c2);
    AddEdge(c0, c3);
    // Inner columns join row 0 to row ny in the same mirrored way: for 3 by 2, columns 1 and 2 are
    // the edges 1-7 and 2-6.
    for (int i = 1; i < nx; ++i)
        AddEdge(i, c3 - i);
    AddEdge(c1, c2);
}

void CGOb_2D_GrR::ComputeVertices() {
    const double nx = m_nx.value;
    const double ny = m_ny.value;
    const double dX = m_dX.value;
    const double dY = m_dY.value;
    // The smaller count keeps the loop inside both the mesh and the node arrays, which may be
    // empty after FreeTypeData.
    const int count = std::min(GetVertexCount(), static_cast<int>(m_nodeI.size()));
    for (int k = 0; k < count; ++k) {
        const double i = m_nodeI[static_cast<std::size_t>(k)];
        const double j = m_nodeJ[static_cast<std::size_t>(k)];
        // Columns run from -X to +X and rows from +Y to -Y: nx = 3 and dX = 2 give x = -3, -1, 1,
        // 3.
        SetVertex(k, LocalToWorld({i * dX - nx * dX / 2.0, ny * dY / 2.0 - j * dY, m_hZ.value}));
    }
    // On the XY-plane, not at the grid's height.
    geom::SetLocalReferencePoint(*this, CVec{});
}

void CGOb_2D_GrR::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW | GOB_NO_SHADOWER);
}

void CGOb_2D_GrR::GetNode(int k, int& i, int& j) const {
    // One size check covers both arrays, since they are always resized together.
    if (k < 0 || k >= static_cast<int>(m_nodeI.size())) {
        i = -1;
        j = -1;
        return;
    }
    i = m_nodeI[static_cast<std::size_t>(k)];
    j = m_nodeJ[static_cast<std::size_t>(k)];
}

} // namespace korvel
