#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"
#include "scene/SolidKit.h"

namespace korvel {

// The cylinder of CGOb_3D_Cyl with its mantle cut into nh bands of equal height, which
// refines specular highlights and smooth shading. Children on a mantle strip keep their
// place when nh changes.
class CGOb_3D_Cyl_nH : public CGOb {
public:
    static constexpr int kParamCount = 5;

    // An empty shell (the scene file completes it).
    CGOb_3D_Cyl_nH();
    // A complete cylinder; values are clamped, an invalid set gives the defaults.
    CGOb_3D_Cyl_nH(int n, int nh, double rt, double rb, double h);

    // Run-time class "CGOb_3D_Cyl_nH" (schema 1).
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
    CParN m_nh;
    CParD m_rt;
    CParD m_rb;
    CParD m_h;
};

} // namespace korvel
