/*
 * Builds an array of tilted, two-sided rectangles standing on legs. Each element takes eight
 * vertices, four corners and the four feet below them, and two faces, an even-numbered front and
 * an odd-numbered back. BuildTopology, ComputeVertices, GetTexCoords and GetRefCS all depend on
 * this numbering, so it cannot be changed in one of them alone. The counts fix the mesh; the other
 * parameters, tilt included, just move its vertices.
 */
#include "scene/CGOb_RArrI.h"

#include <array>
#include <string_view>

#include "scene/ArrayKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_RArrI";
constexpr std::string_view kTypeName = "Arr RectInc";
constexpr std::string_view kDescription = "Array (a rectangular matrix) of inclined rectangles";
constexpr std::array<std::string_view, CGOb_RArrI::kParamCount> kParamNames{"nx", "ny", "dX", "dY",
                                                                            "gX", "gY", "hZ", "iA"};
constexpr std::array<std::string_view, CGOb_RArrI::kParamCount> kParamDescriptions{
    "nx -- number of rectangles along the array's own X-axis in range [1, 100], limited by "
    "condition nx*ny <= 1024",
    "ny -- number of rectangles along the array's own Y-axis in range [1, 100], limited by "
    "condition nx*ny <= 1024",
    "dX -- X-dimension of rectangle in range [0, 100]",
    "dY -- Y-dimension of rectangle in range [0, 100]",
    "gX -- X-gap between rectangles in range [0, 100]",
    "gY -- Y-gap between rectangles in range [0, 100]",
    "hZ -- stage height above the XY-plane of the array's own CS ( >= 0 )",
    "iA -- inclination angle of Normal in degrees, Z (0°), -Y (90°), +Y (-90°), abs value <= "
    "90°"};

const CParN& DefCount() {
    static const CParN rec = arr::CountRecord(3);
    return rec;
}
// Shared by dX, dY, gX, gY and hZ, so a change here alters the default gaps and stage height as
// well as the rectangle.
const CParD& DefSize() {
    static const CParD rec = arr::SizeRecord(1.0, 0.1);
    return rec;
}
// The limits -90 and 90 are those named in the iA description. At either end the rectangle stands
// upright, and the sign picks the side its front faces.
const CParD& DefInclination() {
    static const CParD rec(-90.0, 90.0, 1.0, 30.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_RArrI() {
    return MakeObjectTypeCreator<CGOb_RArrI>();
}

CGOb_RArrI::CGOb_RArrI()
    : m_nx(DefCount()), m_ny(DefCount()), m_dX(DefSize()), m_dY(DefSize()), m_gX(DefSize()),
      m_gY(DefSize()), m_hZ(DefSize()), m_iA(DefInclination()) {}

CGOb_RArrI::CGOb_RArrI(int nx, int ny, double dX, double dY, double gX, double gY, double hZ,
                       double iA)
    : CGOb_RArrI() {
    m_nx.SetValue(nx);
    m_ny.SetValue(ny);
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    m_gX.SetValue(gX);
    m_gY.SetValue(gY);
    m_hZ.SetValue(hZ);
    m_iA.SetValue(iA);
    // Runs when both counts are set and may lower ny. IsInvalid is not asked afterwards, because
    // its one condition, the element count, is what this call enforces.
    arr::LimitRows(m_nx, m_ny);
    FinishConstruction();
}

// Passes the default values to the full constructor, which finishes the object; the default
// constructor would return a shell.
std::unique_ptr<CGOb> CGOb_RArrI::Create() {
    return std::make_unique<CGOb_RArrI>(DefCount().value, DefCount().value, DefSize().value,
                                        DefSize().value, DefSize().value, DefSize().value,
                                        DefSize().value, DefInclination().value);
}

std::string CGOb_RArrI::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_RArrI::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_RArrI::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_RArrI::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_RArrI::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_RArrI>);
    return record;
}
const CRuntimeClass& CGOb_RArrI::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_RArrI::GetTypeName() const {
    return TypeName();
}
std::string CGOb_RArrI::GetTypeDescription() const {
    return TypeDescription();
}
// Accepts one index more than the table holds: the one equal to the parameter count names the
// object's own name entry.
std::string CGOb_RArrI::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_RArrI::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_RArrI::CreateDefault() const {
    return Create();
}

void CGOb_RArrI::BindParamsN() {
    BindTableN({&m_nx, &m_ny});
}

void CGOb_RArrI::BindParams() {
    BindTables({}, {&m_dX, &m_dY, &m_gX, &m_gY, &m_hZ, &m_iA});
}

bool CGOb_RArrI::IsInvalid() const {
    return arr::TooManyElements(m_nx.value, m_ny.value);
}

// Offers one reference CS per element, not per face, so the count is n although there are 2 * n
// faces.
void CGOb_RArrI::BuildTopology() {
    const int n = m_nx.value * m_ny.value;
    arr::BuildInclinedElements(*this, n);
    SetRefCSCount(n);
}

bool CGOb_RArrI::SetupZones() {
    return arr::SetupFrontBackZones(*this);
}

void CGOb_RArrI::ComputeVertices() {
    // iA is not passed to the layout, so tilting turns the rectangles about fixed centres in plan
    // and leaves the spacing of rows and columns alone.
    const arr::Layout l =
        arr::MakeLayout(m_nx.value, m_ny.value, m_dX.value, m_dY.value, m_gX.value, m_gY.value);
    for (int j = 0; j < l.ny; ++j)
        for (int i = 0; i < l.nx; ++i) {
            // Eight vertices per element: with nx = 3, column 1 of row 2 is element 7 and starts
            // at vertex 56, its feet at 60.
            const int b = 8 * (l.nx * j + i);
            const std::array<CVec, 4> c = arr::InclinedCorners(
                l.CenterX(i), l.CenterY(j), m_dX.value, m_dY.value, m_hZ.value, m_iA.value);
            for (int k = 0; k < 4; ++k) {
                const CVec& p = c[static_cast<std::size_t>(k)];
                SetVertex(b + k, LocalToWorld(p));
                // A foot keeps the x and y of its corner and takes z = 0, so legs are vertical in
                // the array's own CS, which need not be vertical in the world. Foot b + 4 + k
                // belongs to corner b + k.
                SetVertex(b + 4 + k, LocalToWorld(CVec{p.x, p.y, 0.0}));
            }
        }
    geom::SetLocalReferencePoint(*this, CVec{});
}

void CGOb_RArrI::GetTexCoords(int face, std::vector<double>& uv) const {
    uv.clear();
    if (face < 0 || face >= GetFaceCount())
        return;
    const int nx = m_nx.value;
    // Two faces per element, so halving gives the element and the parity gives the side. With nx =
    // 3, face 13 is the back of element 6, in row 2 and column 0; the mirroring below turns the
    // column into 3 - 1 - 0 = 2.
    const int e = face / 2;
    int i = e % nx;
    if (face % 2 == 1)
        i = nx - 1 - i; // a back face shows the picture mirrored
    arr::PictureTexCoords(nx, m_ny.value, m_dX.value, m_dY.value, i, e / nx, uv);
}

CCS CGOb_RArrI::GetRefCS(int k) const {
    // Face 2 * k is the front of element k, so the frame tilts with the rectangle. An index out of
    // range falls back to the array's shifted own CS.
    if (k >= 0 && k < GetRefCSCount())
        return GetFaceCS(2 * k);
    return GetShiftedOwnCS();
}

void CGOb_RArrI::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    // Zone settings come after the base scheme so that it cannot overwrite them. The front alone
    // is specular, and the two colours tell the sides apart.
    StoreZoneFlags(arr::kZoneFront, GOBZ_SPECULAR);
    StoreZoneColor(arr::kZoneFront, {0.0f, 0.0f, 1.0f, 1.0f});
    StoreZoneColor(arr::kZoneBack, {0.502f, 0.502f, 0.502f, 1.0f});
}

} // namespace korvel
