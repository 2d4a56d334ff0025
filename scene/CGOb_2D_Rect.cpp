/*
 * Builds a flat rectangle from two side lengths, centred on its own origin. The topology is fixed
 * at four vertices with a front and a back face, so the parameters affect only positions and
 * texture coordinates. The corner order in ComputeVertices, the start of the back face in
 * BuildTopology and the coordinate list in GetTexCoords belong together: changing one of them
 * turns or mirrors the texture unless the others follow.
 */
#include "scene/CGOb_2D_Rect.h"

#include <algorithm>
#include <array>

#include "scene/FlatKit.h"
#include "scene/GeomKit.h"
#include "scene/ObjectTypeCreators.h"

namespace korvel {

namespace {

constexpr std::string_view kClassName = "CGOb_2D_Rect";
constexpr std::string_view kTypeName = "2D_Rect";
constexpr std::string_view kDescription = "Rectangle on the XY-plane of its own CS";
constexpr std::array<std::string_view, CGOb_2D_Rect::kParamCount> kParamNames{"dX", "dY"};
constexpr std::array<std::string_view, CGOb_2D_Rect::kParamCount> kParamDescriptions{
    "dX -- X-dimension of rectangle ( > 0 )", "dY -- Y-dimension of rectangle ( > 0 )"};

// dX and dY share one default record.
const CParD& DefSide() {
    static const CParD rec(0.0, 1000.0, 1.0, 10.0);
    return rec;
}

} // namespace

ObjectTypeCreator Creator_CGOb_2D_Rect() {
    return MakeObjectTypeCreator<CGOb_2D_Rect>();
}

CGOb_2D_Rect::CGOb_2D_Rect() : m_dX(DefSide()), m_dY(DefSide()) {}

CGOb_2D_Rect::CGOb_2D_Rect(double dX, double dY) : CGOb_2D_Rect() {
    m_dX.SetValue(dX);
    m_dY.SetValue(dY);
    // The range of a side starts at 0, so a clamped value can still be zero; either zero side
    // brings back both defaults.
    if (IsInvalid())
        ResetToDefaults();
    FinishConstruction();
}

void CGOb_2D_Rect::ResetToDefaults() {
    m_dX = DefSide();
    m_dY = DefSide();
}

std::unique_ptr<CGOb> CGOb_2D_Rect::Create() {
    return std::make_unique<CGOb_2D_Rect>(DefSide().value, DefSide().value);
}

std::string CGOb_2D_Rect::TypeName() {
    return std::string(kTypeName);
}
std::string CGOb_2D_Rect::TypeDescription() {
    return std::string(kDescription);
}
std::string CGOb_2D_Rect::ParamName(int k) {
    return geom::ParamNameText(kParamNames, k);
}
std::string CGOb_2D_Rect::ParamDescription(int k) {
    return geom::ParamDescriptionText(kParamDescriptions, k);
}

const CRuntimeClass& CGOb_2D_Rect::Class() {
    static const CRuntimeClass record(std::string(kClassName), 1, &CGOb::Class(),
                                      &CRuntimeClass::Creates<CGOb_2D_Rect>);
    return record;
}
const CRuntimeClass& CGOb_2D_Rect::GetRuntimeClass() const {
    return Class();
}
std::string CGOb_2D_Rect::GetTypeName() const {
    return TypeName();
}
std::string CGOb_2D_Rect::GetTypeDescription() const {
    return TypeDescription();
}
std::string CGOb_2D_Rect::GetParamName(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamName)
                                : geom::ParamNameText(kParamNames, i);
}
std::string CGOb_2D_Rect::GetParamDescription(int i) const {
    return i == GetParamCount() ? std::string(kGObNameParamDescription)
                                : geom::ParamDescriptionText(kParamDescriptions, i);
}
std::unique_ptr<CGOb> CGOb_2D_Rect::CreateDefault() const {
    return Create();
}

// Both parameters are real numbers, so this type has no integer table to bind. The order matches
// kParamNames.
void CGOb_2D_Rect::BindParams() {
    BindTables({}, {&m_dX, &m_dY});
}

bool CGOb_2D_Rect::IsInvalid() const {
    return m_dX.value <= 0.0 || m_dY.value <= 0.0;
}

// Starting the back face at vertex 3 lets both faces share one texture list: seen from behind,
// turned about X, vertex 3 is again the lower left corner, so the image is not mirrored.
void CGOb_2D_Rect::BuildTopology() {
    // Back face (3, 2, 1, 0).
    geom::BuildFlatSheet(*this, 4, 3);
}

bool CGOb_2D_Rect::SetupZones() {
    return geom::SetupFlatZones(*this);
}

void CGOb_2D_Rect::ComputeVertices() {
    const double h = m_dX.value / 2.0;
    const double k = m_dY.value / 2.0;
    // Counter-clockwise seen from +Z, starting at the -X, -Y corner, which gives the front face
    // its +Z normal.
    const std::array<CVec, 4> pts{{{-h, -k, 0.0}, {h, -k, 0.0}, {h, k, 0.0}, {-h, k, 0.0}}};
    geom::SetLocalVertices(*this, pts);
    geom::SetLocalReferencePoint(*this, CVec{});
}

void CGOb_2D_Rect::GetTexCoords(int face, std::vector<double>& uv) const {
    const double m = std::max(m_dX.value, m_dY.value);
    // a and b are half extents in texture units, so the longer side spans 0 to 1 and the shorter
    // is centred. For dX = 10 and dY = 4, a = 0.5 and b = 0.2, and the corners run from (0, 0.3)
    // to (1, 0.7). The test on m avoids dividing by zero and falls back to the full square.
    const double a = m > 0.0 ? m_dX.value / 2.0 / m : 0.5;
    const double b = m > 0.0 ? m_dY.value / 2.0 / m : 0.5;
    flat::CornerTexCoords(
        *this, face, {0.5 - a, 0.5 - b, 0.5 + a, 0.5 - b, 0.5 + a, 0.5 + b, 0.5 - a, 0.5 + b}, uv);
}

void CGOb_2D_Rect::SetDefaultScheme() {
    CGOb::SetDefaultScheme();
    // The base scheme has to run first, because the new flag is combined with the flags it leaves.
    StoreFlags(GetFlags() | GOB_NO_SELF_SHADOW);
}

} // namespace korvel
