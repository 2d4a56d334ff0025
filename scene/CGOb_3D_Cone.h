#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A cone standing on the XY-plane of its own CS: a pyramid over a circular n-gon of
// radius r (first rim vertex on the own +Y axis, counter-clockwise) with its apex at
// height h on the own Z axis. The side shades smoothly when allowed.
class CGOb_3D_Cone : public CGOb {
public:
    static constexpr int kParamCount = 3;

    // An empty shell (the scene file completes it).
    CGOb_3D_Cone();
    // A complete cone; values are clamped, an invalid set gives the defaults.
    CGOb_3D_Cone(int n, double r, double h);

    // Run-time class "CGOb_3D_Cone" (schema 1).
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
    void ComputeNormals() override;
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    CCS GetFaceCS(int face) const override;
    CCS GetRefCS(int k) const override;
    void SetDefaultScheme() override;

private:
    void ResetToDefaults();

    CParN m_n;
    CParD m_r;
    CParD m_h;
};

} // namespace korvel
