#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A building with a gable roof: four walls hw high on a dX x dY footprint centred on the
// XY-plane of its own CS and two roof planes meeting in a ridge parallel to Y at x = xt,
// hr above the wall tops. The roof may overhang the side walls by ex and the front and
// back walls by ey.
class CGOb_Bld_42 : public CGOb {
public:
    static constexpr int kParamCount = 7;

    // An empty shell (the scene file completes it).
    CGOb_Bld_42();
    // A complete building; values are clamped, an invalid set gives the defaults.
    CGOb_Bld_42(double dX, double dY, double hw, double xt, double hr, double ex, double ey);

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
    void BindParams() override;
    bool IsInvalid() const override;
    void BuildTopology() override;
    bool SetupZones() override;
    void ComputeVertices() override;
    CCS GetFaceCS(int face) const override;
    CCS GetRefCS(int k) const override;
    void SetDefaultScheme() override;

private:
    void ResetToDefaults();

    CParD m_dX;
    CParD m_dY;
    CParD m_hw;
    CParD m_xt;
    CParD m_hr;
    CParD m_ex;
    CParD m_ey;
};

} // namespace korvel
