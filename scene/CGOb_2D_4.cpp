/*
 * Supplies a flat object with four corners, the first side lying on the x axis and the other two
 * corners free. Records clamp their values one by one, but IsInvalid judges the shape as a whole,
 * so the two steps are separate. Create and the constructor with values give a finished quad,
 * while the empty constructor leaves binding, values and topology to the reading code. Mesh, zones
 * and texture mapping are left to the geom helpers.
 */
#include "scene/CGOb_2D_4.h"

#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_2D_4";
constexpr std::string_view kTypeName = "2D_4";
constexpr std::string_view kDescription =
    "Convex quad with 4 vertices on the XY-plane of its own CS";
// Listed in the order of BindParams, the integer record first, as the texts are looked up by
// index.
constexpr std::array<std::string_view, CGOb_2D_4::kParamCount> kParamNames{"C*", "dX", "x3",
                                                                           "y3", "x4", "y4"};
constexpr std::array<std::string_view, CGOb_2D_4::kParamCount> kParamDescriptions{
    "C* -- translate quad to center its bounding rectangle on the XY-plane (1 -- centered, 0 -- "
    "not)",
    "dX -- X-dimension of side 1 ( > 0 ), vertices 1, 2 (-dX/2,0), (+dX/2,0)",
    "x3 -- x-coordinate of vertex 3",
    "y3 -- y-coordinate of vertex 3 ( > 0 )",
    "x4 -- x-coordinate of vertex 4",
    "y4 -- y-coordinate of vertex 4 ( > 0 )"};

const CParI& DefCentred() {
    static const CParI rec(0, 1, 1, 0);
    return rec;
}
const CParD& DefDX() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}
const CParD& DefX3() {
    static const CParD rec(-1000.0, 1000.0, 1.0, 5.0);
    return rec;
}
const CParD& DefY3() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}
const CParD& DefX4() {
    static const CParD rec(-1000.0, 1000.0, 1.0, -5.0);
    return rec;
}
const CParD& DefY4() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_2D_4() {
    return MakeObjectTypeCreator<CGOb_2D_4>();
}

CGOb_2D_4::CGOb_2D_4()
    : m_centred(DefCentred()), m_dX(DefDX()), m_x3(DefX3()), m_y3(DefY3()), m_x4(DefX4()),
      m_y4(DefY4()) {}

// Delegating to the empty constructor gives every record its limits before SetValue clamps a value
// against them.
CGOb_2D_4::CGOb_2D_4(int centred, double dX, double x3, double y3, double x4, double y4)
    : CGOb_2D_4() {
    m_centred.SetValue(centred);
    m_dX.SetValue(dX);
    m_x3.SetValue(x3);
    m_y3.SetValue(y3);
    m_x4.SetValue(x4);
    m_y4.SetValue(y4);
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_2D_4::ResetToDefaults() {
    // The result is not tested again, so the defaults must pass IsInvalid themselves; they do, as
    // a 10 by 10 square.
    m_centred = DefCentred();
    m_dX = DefDX();
    m_x3 = DefX3();
    m_y3 = DefY3();
    m_x4 = DefX4();
    m_y4 = DefY4();
}

std::unique_ptr<CGOb> CGOb_2D_4::Create() {
    // Goes through the constructor with values, because the empty one does not call
    // FinishConstruction.
    return std::make_unique<CGOb_2D_4>(DefCentred().value, DefDX().value, DefX3().value,
                                       DefY3().value, DefX4().value, DefY4().value);
}

std::string CGOb_2D_4::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_2D_4::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_2D_4::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_2D_4::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_2D_4::Class() {
    // CGOb's record is fetched while this one is being built, so the base record exists first.
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_2D_4>);
    return record;
}
const CRuntimeClass& CGOb_2D_4::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_2D_4::GetTypeName() const {
    return TypeName();
}
std::string CGOb_2D_4::GetTypeDescription() const {
    return TypeDescription();
}
// Index 6, just past y4, gives the object's name; the static ParamName does not add that entry.
std::string CGOb_2D_4::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_2D_4::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_2D_4::CreateDefault() const {
    return Create();
}

void CGOb_2D_4::BindParams() {
    BindTables({&m_centred}, {&m_dX, &m_x3, &m_y3, &m_x4, &m_y4});
}

// Strictly convex and counter-clockwise; this also forces dX > 0 and every y > 0.
bool CGOb_2D_4::IsInvalid() const {
    // With dX = 10, x3 = -5, x4 = 5 and both y at 10 the sides cross: the turn at vertex 3 is -10
    // * 0 - 10 * 10 = -100, so the quad is refused.
    return !geom::IsStrictlyConvexCCW(ShapeVertices());
}

void CGOb_2D_4::BuildTopology() {
    geom::BuildFlatSheet(*this, 4);
}

bool CGOb_2D_4::SetupZones() {
    return geom::SetupFlatZones(*this);
}

std::vector<CVec> CGOb_2D_4::ShapeVertices() const {
    const double h = m_dX.value / 2.0;
    // For dX = 10 with (15, 10) and (5, 10) the bounding rectangle runs from (-5, 0) to (15, 10),
    // so centring moves all corners by (-5, -5) and vertex 1 ends at (-10, -5).
    return {{-h, 0.0, 0.0},
            {h, 0.0, 0.0},
            {m_x3.value, m_y3.value, 0.0},
            {m_x4.value, m_y4.value, 0.0}};
}

void CGOb_2D_4::ComputeVertices() {
    geom::SetFlatPolygonVertices(*this, ShapeVertices(), m_centred.value != 0);
}

void CGOb_2D_4::GetTexCoords(int face, std::vector<double>& uv) const {
    // The outline handed over is the one before centring, whatever C* says.
    geom::FlatPolygonTexCoords(*this, face, ShapeVertices(), uv);
}

void CGOb_2D_4::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
