/*
 * Builds an array of shields that turn on columns to face the sun. ComputeVertices asks the scene
 * for the sun direction, derives one tracking frame, keeps it in m_track and places every shield
 * with it, so the shields stay parallel. An element has seven vertices (four corners, foot, pivot,
 * shield centre) and two faces, front then back; GetTexCoords and GetRefCS decode their indices
 * from that order. IsInvalid keeps the array wide and high enough for the shields to turn, and the
 * constructor restores default sizes when it is not.
 */
#include "scene/CGOb_RArrT.h"

#include <array>
#include <cmath>
#include <string_view>

#include "scene/CGSc.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_RArrT";
constexpr std::string_view kTypeName = "Arr RectST";
constexpr std::string_view kDescription =
    "Array (a rectangular matrix) of suntracking-2-axes rectangles";
constexpr std::array<std::string_view, CGOb_RArrT::kParamCount> kParamNames{
    "nx", "ny", "ST", "dX", "dY", "gX", "gY", "hC", "Ex"};
constexpr std::array<std::string_view, CGOb_RArrT::kParamCount> kParamDescriptions{
    "nx -- number of rectangles along the array's own X-axis in range [1, 100], limited by "
    "condition nx*ny <= 1024",
    "ny -- number of rectangles along the array's own Y-axis in range [1, 100], limited by "
    "condition nx*ny <= 1024",
    "ST -- structure type: 0 -- rectangular, -/+ 1 -- left/right diagonal",
    "dX -- X-dimension of rectangle in range [0, 100]",
    "dY -- Y-dimension of rectangle in range [0, 100]",
    "gX -- X-gap between rectangles in range [0, 100]",
    "gY -- Y-gap between rectangles in range [0, 100]",
    "hC -- column height in range [0, 100], column is vertical even if the array's own XY-plane "
    "is inclined",
    "Ex -- shift of shield plane from the rotation dead-point along Normal in range [0, 100]"};

// Smallest shield side for which the front face gives the frame offered to children.
constexpr double kMinFrameSide = 0.001;

const CParN& DefCount() {
    static const CParN rec = arr::CountRecord(3);
    return rec;
}
// The values -1, 0 and 1 are used as a factor in ComputeVertices, not just as labels, so another
// value would shift rows by another amount.
const CParI& DefStructure() {
    static const CParI rec(-1, 1, 1, 0);
    return rec;
}
const CParD& DefSize() {
    static const CParD rec = arr::SizeRecord(2.0, 0.1);
    return rec;
}
const CParD& DefGap() {
    static const CParD rec = arr::SizeRecord(2.0, 0.1);
    return rec;
}
const CParD& DefColumn() {
    static const CParD rec = arr::SizeRecord(2.0, 0.1);
    return rec;
}
const CParD& DefOffset() {
    static const CParD rec = arr::SizeRecord(0.5, 0.1);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_RArrT() {
    return MakeObjectTypeCreator<CGOb_RArrT>();
}

CGOb_RArrT::CGOb_RArrT()
    : m_nx(DefCount()), m_ny(DefCount()), m_ST(DefStructure()), m_dX(DefSize()), m_dY(DefSize()),
      m_gX(DefGap()), m_gY(DefGap()), m_hC(DefColumn()), m_Ex(DefOffset()) {}

CGOb_RArrT::CGOb_RArrT(int nx, int ny, int ST, double dX, double dY, double gX, double gY,
                       double hC, double Ex)
    : CGOb_RArrT() {
    m_nx.SetValue(nx);
    m_ny.SetValue(ny);
    m_ST.SetValue(ST);
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    m_gX.SetValue(gX);
    m_gY.SetValue(gY);
    m_hC.SetValue(hC);
    m_Ex.SetValue(Ex);
    // Must precede the test below: IsInvalid also rejects too many elements, and
    // ResetSizesToDefaults cannot cure that because it leaves the counts alone.
    arr::LimitRows(m_nx, m_ny);
    if (IsInvalid())
        ResetSizesToDefaults();
    FinishConstruction();
}

// Resets the six lengths as a set, since the clearance rules link them; nx, ny and ST keep what
// the caller asked for.
void CGOb_RArrT::ResetSizesToDefaults() {
    m_dX = m_dY = DefSize();
    m_gX = m_gY = DefGap();
    m_hC = DefColumn();
    m_Ex = DefOffset();
}

std::unique_ptr<CGOb> CGOb_RArrT::Create() {
    return std::make_unique<CGOb_RArrT>(DefCount().value, DefCount().value, DefStructure().value,
                                        DefSize().value, DefSize().value, DefGap().value,
                                        DefGap().value, DefColumn().value, DefOffset().value);
}

std::string CGOb_RArrT::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_RArrT::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_RArrT::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_RArrT::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_RArrT::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_RArrT>);
    return record;
}
const CRuntimeClass& CGOb_RArrT::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_RArrT::GetTypeName() const {
    return TypeName();
}
std::string CGOb_RArrT::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_RArrT::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_RArrT::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_RArrT::CreateDefault() const {
    return Create();
}

void CGOb_RArrT::BindParamsN() {
    BindTableN({&m_nx, &m_ny});
}

// ST goes in the integer table and not with the counts in BindParamsN: it shifts vertices but
// leaves the mesh as it is. The overall order still follows kParamNames.
void CGOb_RArrT::BindParams() {
    BindTables({&m_ST}, {&m_dX, &m_dY, &m_gX, &m_gY, &m_hC, &m_Ex});
}

bool CGOb_RArrT::IsInvalid() const {
    if (arr::TooManyElements(m_nx.value, m_ny.value))
        return true;
    const double dX = m_dX.value;
    const double dY = m_dY.value;
    const double px = m_gX.value + dX;
    const double py = m_gY.value + dY;
    const double r = 0.5 * std::sqrt(dX * dX + dY * dY);         // half diagonal of a shield
    const double R = std::sqrt(m_Ex.value * m_Ex.value + r * r); // reach about the pivot
    // Parallel shields cannot overlap at any angle if their centres are more than a diagonal (2r)
    // apart; a column above dY / 2 keeps an upright shield off the ground; a pitch above R keeps a
    // shield from reaching the next pivot. Touching counts as invalid. The defaults pass: pitch 4,
    // r = 1.41, R = 1.5, column 2 against 1. Ex = 4 fails the last rule alone, with R = 4.24. ST
    // is not needed, as shifting a row sideways never brings it closer than py.
    return px / 2.0 <= r || py / 2.0 <= r || m_hC.value <= dY / 2.0 || px <= R || py <= R;
}

void CGOb_RArrT::BuildTopology() {
    const int n = m_nx.value * m_ny.value;
    arr::BuildTrackingElements(*this, n);
    SetRefCSCount(n);
}

bool CGOb_RArrT::SetupZones() {
    return arr::SetupFrontBackZones(*this);
}

// Runs every time the scene's sun moves: no allocation here.
void CGOb_RArrT::ComputeVertices() {
    const CGSc* scene = GetScene();
    // Without a scene a default direction stands in, so vertices can be computed before the object
    // joins one.
    const CUVec sun = scene ? scene->GetSunDir() : CUVec{};
    // Has to come first: column, arm and half sides below are all built from this frame.
    m_track = arr::SunTrackingFrame(GetOwnCS(), sun);

    const double hx = m_dX.value / 2.0;
    const double hy = m_dY.value / 2.0;
    // Runs along the frame's up direction, not the array's Z, so columns stay vertical on an
    // inclined array.
    const CVec column = m_hC.value * m_track.up;
    const CVec arm = m_Ex.value * m_track.z;
    const CVec sx = hx * m_track.x;
    const CVec sy = hy * m_track.y;
    // Half a pitch to the left, none, or half a pitch to the right, for ST = -1, 0 or 1.
    const double shift = 0.5 * m_ST.value;
    const arr::Layout l =
        arr::MakeLayout(m_nx.value, m_ny.value, m_dX.value, m_dY.value, m_gX.value, m_gY.value);
    for (int j = 0; j < l.ny; ++j) {
        const double yc = l.CenterY(j);
        // Only odd rows move, which staggers neighbouring rows. With ST = 1 and a pitch of 4, row
        // 1 sits 2 further along X than rows 0 and 2.
        const double rowShift = (j % 2 == 1) ? shift : 0.0;
        for (int i = 0; i < l.nx; ++i) {
            const int b = 7 * (l.nx * j + i);
            const CVec foot{(i + rowShift) * l.px + l.x0, yc, 0.0};
            const CVec pivot = foot + column;
            // The shield plane lies Ex in front of the pivot along its normal, so the centre
            // swings around the pivot as the sun moves.
            const CVec centre = pivot + arm;
            SetVertex(b, LocalToWorld(centre - sx - sy));
            SetVertex(b + 1, LocalToWorld(centre + sx - sy));
            SetVertex(b + 2, LocalToWorld(centre + sx + sy));
            SetVertex(b + 3, LocalToWorld(centre - sx + sy));
            SetVertex(b + 4, LocalToWorld(foot));
            SetVertex(b + 5, LocalToWorld(pivot));
            // GetRefCS reads this vertex back as 7 * k + 6.
            SetVertex(b + 6, LocalToWorld(centre));
        }
    }
    geom::SetLocalReferencePoint(*this, CVec{});
}

void CGOb_RArrT::GetTexCoords(int face, std::vector<double>& uv) const {
    uv.clear();
    if (face < 0 || face >= GetFaceCount())
        return;
    const int nx = m_nx.value;
    // With nx = 3, face 9 is the back of element 4, column 1 of row 1; the middle column mirrors
    // onto itself, while column 0 would become 2.
    const int e = face / 2;
    int i = e % nx;
    if (face % 2 == 1)
        i = nx - 1 - i; // a back face shows the picture mirrored
    arr::PictureTexCoords(nx, m_ny.value, m_dX.value, m_dY.value, i, e / nx, uv);
}

CCS CGOb_RArrT::GetRefCS(int k) const {
    if (k < 0 || k >= GetRefCSCount())
        return GetShiftedOwnCS();
    // Sides may be as small as 0, and such a face has no usable directions of its own. Both sides
    // must reach the limit, since one short side is enough to spoil the frame.
    if (m_dX.value >= kMinFrameSide && m_dY.value >= kMinFrameSide)
        return GetFaceCS(2 * k);
    // A shield too small to give a frame: the sun's frame at the shield centre.
    const CGSc* scene = GetScene();
    CCS frame = scene ? scene->GetSunCS() : CCS{};
    // Index of the shield centre: element 4 uses vertex 34. If the vertices do not reach that far,
    // the frame keeps the origin it came with.
    const int centre = 7 * k + 6;
    if (centre < GetVertexCount())
        frame.SetOrigin(GetVertices()[static_cast<std::size_t>(centre)]);
    return frame;
}

// BindParams binds one integer parameter, yet 0 is reported here, so do not derive this number
// from the table length.
int CGOb_RArrT::GetStoredCountI() const {
    return 0; // the first files of this type held no structure type
}

void CGOb_RArrT::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    // Added to the flags already set by the base scheme, which therefore has to run first.
    StoreFlags(GetFlags() | GOB_FOLLOWS_SUN);
    StoreZoneFlags(arr::kZoneFront, GOBZ_SPECULAR);
    StoreZoneColor(arr::kZoneFront, {0.251f, 0.251f, 1.0f, 1.0f});
    StoreZoneColor(arr::kZoneBack, {0.502f, 0.502f, 0.502f, 1.0f});
}

} // namespace korvel
