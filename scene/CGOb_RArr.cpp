/*
 * Lays out nx by ny flat, one-sided rectangles as a single object. The counts decide the mesh in
 * BuildTopology, while sizes, gaps and height merely move vertices in ComputeVertices. Both rest
 * on one numbering: the element in column i and row j has index nx * j + i and owns one face and
 * four consecutive vertices, and GetTexCoords splits that index back into column and row.
 */
#include "scene/CGOb_RArr.h"

#include <array>
#include <string_view>

#include "scene/ArrayKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_RArr";
constexpr std::string_view kTypeName = "Arr Rect1s";
constexpr std::string_view kDescription =
    "Array (a rectangular matrix) of one-side parallel rectangles above the XY-plane of its own "
    "CS (initially not a shadower)";
constexpr std::array<std::string_view, CGOb_RArr::kParamCount> kParamNames{"nx", "ny", "dX", "dY",
                                                                           "gX", "gY", "hZ"};
constexpr std::array<std::string_view, CGOb_RArr::kParamCount> kParamDescriptions{
    "nx -- number of rectangles along the array's own X-axis in range [1, 100], limited by "
    "condition nx*ny <= 1024",
    "ny -- number of rectangles along the array's own Y-axis in range [1, 100], limited by "
    "condition nx*ny <= 1024",
    "dX -- X-dimension of rectangle in range [0, 100]",
    "dY -- Y-dimension of rectangle in range [0, 100]",
    "gX -- X-gap between rectangles in range [0, 100]",
    "gY -- Y-gap between rectangles in range [0, 100]",
    "hZ -- stage height above the XY-plane of the array's own CS in range [0, 100]"};

// One record serves both nx and ny, so the default array has 3 * 3 = 9 rectangles.
const CParN& DefCount() {
    static const CParN rec = arr::CountRecord(3);
    return rec;
}
const CParD& DefSize() {
    static const CParD rec = arr::SizeRecord(1.0, 0.1);
    return rec;
}
// With the default size of 1.0, a gap of 0.5 puts the centres of neighbours 1.5 apart.
const CParD& DefGap() {
    static const CParD rec = arr::SizeRecord(0.5, 0.1);
    return rec;
}
const CParD& DefStage() {
    static const CParD rec = arr::SizeRecord(0.1, 0.01);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_RArr() {
    return MakeObjectTypeCreator<CGOb_RArr>();
}

CGOb_RArr::CGOb_RArr()
    : m_nx(DefCount()), m_ny(DefCount()), m_dX(DefSize()), m_dY(DefSize()), m_gX(DefGap()),
      m_gY(DefGap()), m_hZ(DefStage()) {}

CGOb_RArr::CGOb_RArr(int nx, int ny, double dX, double dY, double gX, double gY, double hZ)
    : CGOb_RArr() {
    m_nx.SetValue(nx);
    m_ny.SetValue(ny);
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    m_gX.SetValue(gX);
    m_gY.SetValue(gY);
    m_hZ.SetValue(hZ);
    // Needs both counts, so it follows their SetValue calls, and it precedes FinishConstruction so
    // that the object is completed with the final counts. nx is kept: nx = 100 leaves room for at
    // most 10 rows, as 100 * 11 = 1100 exceeds 1024.
    arr::LimitRows(m_nx, m_ny);
    FinishConstruction();
}

std::unique_ptr<CGOb> CGOb_RArr::Create() {
    return std::make_unique<CGOb_RArr>(DefCount().value, DefCount().value, DefSize().value,
                                       DefSize().value, DefGap().value, DefGap().value,
                                       DefStage().value);
}

std::string CGOb_RArr::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_RArr::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_RArr::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_RArr::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

// The local static is built on first use, and its initializer calls CGOb::Class(), so the base
// record exists before this one refers to it.
const CRuntimeClass& CGOb_RArr::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_RArr>);
    return record;
}
const CRuntimeClass& CGOb_RArr::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_RArr::GetTypeName() const {
    return TypeName();
}
std::string CGOb_RArr::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_RArr::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_RArr::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_RArr::CreateDefault() const {
    return Create();
}

// nx and ny come first in kParamNames, ahead of the five lengths bound in BindParams; keep that
// order across the two tables.
void CGOb_RArr::BindParamsN() {
    BindTableN({&m_nx, &m_ny});
}

void CGOb_RArr::BindParams() {
    BindTables({}, {&m_dX, &m_dY, &m_gX, &m_gY, &m_hZ});
}

// Sizes are not tested: rectangles and gaps of zero are within their ranges and overlap cannot
// arise from a gap that is not negative.
bool CGOb_RArr::IsInvalid() const {
    return arr::TooManyElements(m_nx.value, m_ny.value);
}

void CGOb_RArr::BuildTopology() {
    arr::BuildFlatElements(*this, m_nx.value * m_ny.value);
}

// Each element has a single face, so one zone covers the array. The count is set before the base
// class does its own setup.
bool CGOb_RArr::SetupZones() {
    SetZoneCount(1);
    return CGOb::SetupZones();
}

void CGOb_RArr::ComputeVertices() {
    const arr::Layout l =
        arr::MakeLayout(m_nx.value, m_ny.value, m_dX.value, m_dY.value, m_gX.value, m_gY.value);
    for (int j = 0; j < l.ny; ++j)
        for (int i = 0; i < l.nx; ++i) {
            // First vertex of the element. With nx = 3, column 1 of row 2 is element 7 and owns
            // vertices 28 to 31.
            const int b = 4 * (l.nx * j + i);
            const std::array<CVec, 4> c =
                arr::FlatCorners(l.CenterX(i), l.CenterY(j), m_dX.value, m_dY.value, m_hZ.value);
            // The corners are in the array's own CS but are stored in world coordinates, so they
            // have to be computed again when that CS moves.
            for (int k = 0; k < 4; ++k)
                SetVertex(b + k, LocalToWorld(c[static_cast<std::size_t>(k)]));
        }
    geom::SetLocalReferencePoint(*this, CVec{});
}

void CGOb_RArr::GetTexCoords(int face, std::vector<double>& uv) const {
    // Cleared before the range test, so a bad face number yields an empty list and not the
    // coordinates left from an earlier call.
    uv.clear();
    if (face < 0 || face >= GetFaceCount())
        return;
    const int nx = m_nx.value;
    // The remainder gives the column and the quotient the row: face 7 with nx = 3 is column 1, row
    // 2.
    arr::PictureTexCoords(nx, m_ny.value, m_dX.value, m_dY.value, face % nx, face / nx, uv);
}

void CGOb_RArr::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    // The base scheme runs first and its flags are read back and extended, so the bits it set
    // survive. Zone 0 is the one zone made in SetupZones.
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW | GOB_NO_SHADOWER);
    StoreZoneFlags(0, GOBZ_NO_SHADOWER);
}

} // namespace korvel
