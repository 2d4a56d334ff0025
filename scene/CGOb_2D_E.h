#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A polygon of n vertices on an ellipse of radii rx and ry, centred on the XY-plane of
// its own CS; vertex 0 on the own +Y axis, the others counter-clockwise seen from +Z.
// A front face (normal +Z) and its reversed back face, one colour zone each.
class CGOb_2D_E : public CGOb {
public:
    static constexpr int kParamCount = 3;

    // An empty shell (the scene file completes it).
    CGOb_2D_E();
    // A complete polygon; values are clamped, an invalid set gives the defaults.
    CGOb_2D_E(int n, double rx, double ry);

    // Run-time class "CGOb_2D_E" (schema 1; the file reader creates empty shells).
    static const CRuntimeClass& Class();
    static std::unique_ptr<CGOb> Create();
    static std::string TypeName();
    static std::string TypeDescription();
    static int ParamCount() { return kParamCount; }
    static std::string ParamName(int k);
    static std::string ParamDescription(int k);

    const CRuntimeClass& GetRuntimeClass() const override;
    std::string GetTypeName() const override;
    std::string GetTypeDescription() const override;
    std::string GetParamName(int i) const override;
    std::string GetParamDescription(int i) const override;
    std::unique_ptr<CGOb> CreateDefault() const override;
    void BindParamsN() override;
    void BindParams() override;
    bool IsInvalid() const override;
    void BuildTopology() override;
    bool SetupZones() override;
    void ComputeVertices() override;
    // Planar, in the face's frame, on the square of side 2 max(rx, ry) centred on the polygon.
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    // The polygon centre with the own axes; for face 1 turned by pi about X.
    CCS GetFaceCS(int face) const override;
    void SetDefaultScheme() override;

private:
    void ResetToDefaults();

    CParN m_n;
    CParD m_rx;
    CParD m_ry;
};

} // namespace korvel
