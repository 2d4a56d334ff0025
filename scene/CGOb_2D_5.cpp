/*
 * Defines a flat convex pentagon by a centring switch and seven numbers. ShapeVertices works out
 * the corners afresh from the records at each call, and the validity test, the vertices and the
 * texture coordinates all start from it. An object is complete once its values are set, the shape
 * has passed or been reset, and FinishConstruction has run, in that order. The empty constructor
 * only fills the records with defaults, for code that completes the object itself.
 */
#include "scene/CGOb_2D_5.h"

#include <array>

#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_2D_5";
constexpr std::string_view kTypeName = "2D_5";
constexpr std::string_view kDescription =
    "Convex polygon with 5 vertices on the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_2D_5::kParamCount> kParamNames{"C*", "dX", "x3", "y3",
                                                                           "x4", "y4", "x5", "y5"};
// The array length comes from kParamCount: a surplus text would not compile, while a missing one
// would leave an empty text at the end.
constexpr std::array<std::string_view, CGOb_2D_5::kParamCount> kParamDescriptions{
    "C* -- translate polygon to center its bounding rectangle on the XY-plane (1 -- centered, 0 "
    "-- not)",
    "dX -- X-dimension of side 1 ( > 0 ), vertices 1, 2 (-dX/2,0), (+dX/2,0)",
    "x3 -- x-coordinate of vertex 3",
    "y3 -- y-coordinate of vertex 3 ( > 0 )",
    "x4 -- x-coordinate of vertex 4",
    "y4 -- y-coordinate of vertex 4 ( > 0 )",
    "x5 -- x-coordinate of vertex 5",
    "y5 -- y-coordinate of vertex 5 ( > 0 )"};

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
    static const CParD rec(-1000.0, 1000.0, 1.0, 0.0);
    return rec;
}
const CParD& DefY4() {
    // Vertex 4 stands 2 above its neighbours at y = 10; at the same height the three would lie on
    // one line and the defaults would be refused.
    static const CParD rec(0.0, 1000.0, 1.0, 12.0);
    return rec;
}
const CParD& DefX5() {
    static const CParD rec(-1000.0, 1000.0, 1.0, -5.0);
    return rec;
}
const CParD& DefY5() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_2D_5() {
    return MakeObjectTypeCreator<CGOb_2D_5>();
}

CGOb_2D_5::CGOb_2D_5()
    : m_centred(DefCentred()), m_dX(DefDX()), m_x3(DefX3()), m_y3(DefY3()), m_x4(DefX4()),
      m_y4(DefY4()), m_x5(DefX5()), m_y5(DefY5()) {}

CGOb_2D_5::CGOb_2D_5(int centred, double dX, double x3, double y3, double x4, double y4, double x5,
                     double y5)
    : CGOb_2D_5() {
    m_centred.SetValue(centred);
    m_dX.SetValue(dX);
    m_x3.SetValue(x3);
    m_y3.SetValue(y3);
    m_x4.SetValue(x4);
    m_y4.SetValue(y4);
    m_x5.SetValue(x5);
    m_y5.SetValue(y5);
    // Tested after all eight values are set, since a corner is right or wrong only in relation to
    // the others.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_2D_5::ResetToDefaults() {
    m_centred = DefCentred();
    m_dX = DefDX();
    m_x3 = DefX3();
    m_y3 = DefY3();
    m_x4 = DefX4();
    m_y4 = DefY4();
    m_x5 = DefX5();
    m_y5 = DefY5();
}

std::unique_ptr<CGOb> CGOb_2D_5::Create() {
    return std::make_unique<CGOb_2D_5>(DefCentred().value, DefDX().value, DefX3().value,
                                       DefY3().value, DefX4().value, DefY4().value, DefX5().value,
                                       DefY5().value);
}

std::string CGOb_2D_5::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_2D_5::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_2D_5::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_2D_5::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_2D_5::Class() {
    // The function-local static gives the class a single record, so every call returns the same
    // object.
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_2D_5>);
    return record;
}
const CRuntimeClass& CGOb_2D_5::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_2D_5::GetTypeName() const {
    return TypeName();
}
std::string CGOb_2D_5::GetTypeDescription() const {
    return TypeDescription();
}
// Eight parameters take the indexes 0 to 7, and index 8 gives the object's name.
std::string CGOb_2D_5::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_2D_5::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
// Lets code that holds only a CGOb obtain a default object of the same type, as reading does when
// loaded values give a refused shape.
std::unique_ptr<CGOb> CGOb_2D_5::CreateDefault() const {
    return Create();
}

void CGOb_2D_5::BindParams() {
    // A stored record holds the values in this order, so moving an entry would give the values of
    // existing records to the wrong parameters.
    BindTables({&m_centred}, {&m_dX, &m_x3, &m_y3, &m_x4, &m_y4, &m_x5, &m_y5});
}

// Every vertex strictly to the left of every edge line: strictly convex, counter-
// clockwise and simple (a five-pointed star, whose turns are all positive too, is
// refused). This also forces dX > 0 and every y > 0.
bool CGOb_2D_5::IsInvalid() const {
    // With the other values at their defaults, y4 = 5 turns vertex 4 into a dent: the turn there
    // is -5 * 5 - (-5) * (-5) = -50, so the shape is refused.
    return !geom::IsStrictlyConvexCCW(ShapeVertices());
}

void CGOb_2D_5::BuildTopology() {
    geom::BuildFlatSheet(*this, 5);
}

bool CGOb_2D_5::SetupZones() {
    return geom::SetupFlatZones(*this);
}

std::vector<CVec> CGOb_2D_5::ShapeVertices() const {
    const double h = m_dX.value / 2.0;
    // The defaults fill a rectangle from (-5, 0) to (5, 12), so centring moves every corner by -6
    // in y and vertex 4 ends at (0, 6).
    return {{-h, 0.0, 0.0},
            {h, 0.0, 0.0},
            {m_x3.value, m_y3.value, 0.0},
            {m_x4.value, m_y4.value, 0.0},
            {m_x5.value, m_y5.value, 0.0}};
}

void CGOb_2D_5::ComputeVertices() {
    geom::SetFlatPolygonVertices(*this, ShapeVertices(), m_centred.value != 0);
}

void CGOb_2D_5::GetTexCoords(int face, std::vector<double>& uv) const {
    geom::FlatPolygonTexCoords(*this, face, ShapeVertices(), uv);
}

void CGOb_2D_5::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    // The OR keeps the flags that the base scheme has left.
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
