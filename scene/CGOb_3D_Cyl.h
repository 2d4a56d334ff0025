#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"
#include "scene/SolidKit.h"

namespace korvel {

// A cylinder standing on the XY-plane of its own CS: a prism between a bottom circular
// n-gon of radius rb and a top one of radius rt at height h (a truncated cone when the
// radii differ). The mantle shades smoothly when allowed.
class CGOb_3D_Cyl : public CGOb {
public:
    static constexpr int kParamCount = 4;

    // An empty shell (the scene file completes it).
    CGOb_3D_Cyl();
    // A complete cylinder; values are clamped, an invalid set gives the defaults.
    CGOb_3D_Cyl(int n, double rt, double rb, double h);

    // Run-time class "CGOb_3D_Cyl" (schema 1).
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
    solid::RingStack Shape() const;

    CParN m_n;
    CParD m_rt;
    CParD m_rb;
    CParD m_h;
};

} // namespace korvel
