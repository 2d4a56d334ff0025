/*
 * Builds a triangle from a centring switch and three numbers, and fits it into the object system
 * through overrides of CGOb. The constructor with values sets the records, falls back to the
 * defaults if the shape is refused, and then finishes the object; the empty constructor stops
 * after the records. ShapeVertices turns the records into corners, and both the vertices and the
 * texture coordinates start from it.
 */
#include "scene/CGOb_2D_3.h"

#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_2D_3";
constexpr std::string_view kTypeName = "2D_3";
constexpr std::string_view kDescription = "Triangle on the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_2D_3::kParamCount> kParamNames{"C*", "dX", "x3", "y3"};
constexpr std::array<std::string_view, CGOb_2D_3::kParamCount> kParamDescriptions{
    "C* -- translate triangle to center its bounding rectangle on the XY-plane (1 -- centered, "
    "0 -- not)",
    "dX -- X-dimension of side 1 ( > 0 ), vertices 1, 2 (-dX/2,0), (+dX/2,0)",
    "x3 -- x-coordinate of vertex 3", "y3 -- y-coordinate of vertex 3 ( > 0 )"};

// Each default record is built once, on first use, and copied into the members, so changing an
// object does not change the default.
const CParI& DefCentred() {
    static const CParI rec(0, 1, 1, 0);
    return rec;
}
const CParD& DefDX() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}
const CParD& DefX3() {
    static const CParD rec(-1000.0, 1000.0, 1.0, 0.0);
    return rec;
}
const CParD& DefY3() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_2D_3() {
    return MakeObjectTypeCreator<CGOb_2D_3>();
}

CGOb_2D_3::CGOb_2D_3() : m_centred(DefCentred()), m_dX(DefDX()), m_x3(DefX3()), m_y3(DefY3()) {}

CGOb_2D_3::CGOb_2D_3(int centred, double dX, double x3, double y3) : CGOb_2D_3() {
    m_centred.SetValue(centred);
    m_dX.SetValue(dX);
    m_x3.SetValue(x3);
    m_y3.SetValue(y3);
    // One refused value discards the whole set, the good values too.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_2D_3::ResetToDefaults() {
    m_centred = DefCentred();
    m_dX = DefDX();
    m_x3 = DefX3();
    m_y3 = DefY3();
}

std::unique_ptr<CGOb> CGOb_2D_3::Create() {
    return std::make_unique<CGOb_2D_3>(DefCentred().value, DefDX().value, DefX3().value,
                                       DefY3().value);
}

std::string CGOb_2D_3::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_2D_3::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_2D_3::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_2D_3::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_2D_3::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_2D_3>);
    return record;
}
const CRuntimeClass& CGOb_2D_3::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_2D_3::GetTypeName() const {
    return TypeName();
}
std::string CGOb_2D_3::GetTypeDescription() const {
    return TypeDescription();
}
// The index just past the parameters stands for the object's name: with 4 parameters, 0 to 3 are
// C* to y3 and 4 is the name.
std::string CGOb_2D_3::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_2D_3::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_2D_3::CreateDefault() const {
    return Create();
}

// The tables point at the members, and their order is the order of the values in a stored record.
void CGOb_2D_3::BindParams() {
    BindTables({&m_centred}, {&m_dX, &m_x3, &m_y3});
}

bool CGOb_2D_3::IsInvalid() const {
    // Twice the signed area is dX * y3, so two positive values give a counter-clockwise triangle
    // with a real area; x3 only slants it and needs no test.
    return m_dX.value <= 0.0 || m_y3.value <= 0.0;
}

void CGOb_2D_3::BuildTopology() {
    geom::BuildFlatSheet(*this, 3);
}

bool CGOb_2D_3::SetupZones() {
    return geom::SetupFlatZones(*this);
}

std::vector<CVec> CGOb_2D_3::ShapeVertices() const {
    const double h = m_dX.value / 2.0;
    // These are the corners before centring: dX = 10, x3 = 0, y3 = 10 give (-5, 0), (5, 0), (0,
    // 10), and centring then moves them by -5 in y.
    return {{-h, 0.0, 0.0}, {h, 0.0, 0.0}, {m_x3.value, m_y3.value, 0.0}};
}

void CGOb_2D_3::ComputeVertices() {
    geom::SetFlatPolygonVertices(*this, ShapeVertices(), m_centred.value != 0);
}

void CGOb_2D_3::GetTexCoords(int face, std::vector<double>& uv) const {
    geom::FlatPolygonTexCoords(*this, face, ShapeVertices(), uv);
}

void CGOb_2D_3::SetDefaultScheme() {
    // The base goes first so that it cannot overwrite the bit added below.
    CGOb::SetDefaultScheme();
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
