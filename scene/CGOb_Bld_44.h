#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A building with a hipped roof of two side planes and two hips: four walls hw high on a
// dX x dY footprint centred on the XY-plane of its own CS; the ridge runs along x = 0,
// hr above the wall tops, from ft behind the front wall to ft before the back wall (a
// pyramid roof when ft = dY / 2). The side eaves overhang by ex; the hips continue their
// slopes.
class CGOb_Bld_44 : public CGOb {
public:
    static constexpr int kParamCount = 6;

    // An empty shell (the scene file completes it).
    CGOb_Bld_44();
    // A complete building; values are clamped, an invalid set gives the defaults.
    CGOb_Bld_44(double dX, double dY, double hw, double ft, double hr, double ex);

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
    CCS GetRefCS(int k) const override;
    void SetDefaultScheme() override;

private:
    void ResetToDefaults();

    CParD m_dX;
    CParD m_dY;
    CParD m_hw;
    CParD m_ft;
    CParD m_hr;
    CParD m_ex;
};

} // namespace korvel
