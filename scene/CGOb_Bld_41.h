#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A building with a shed roof: four walls on a dX x dY footprint centred on the XY-plane
// of its own CS, the front wall hf high, the back wall hb high, and one roof plane from
// the top of the front wall to the top of the back wall. The roof may overhang the side
// walls by ex and the front and back walls by ef and eb.
class CGOb_Bld_41 : public CGOb {
public:
    static constexpr int kParamCount = 7;

    // An empty shell (the scene file completes it).
    CGOb_Bld_41();
    // A complete building; values are clamped, an invalid set gives the defaults.
    CGOb_Bld_41(double dX, double dY, double hf, double hb, double ex, double ef, double eb);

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
    double WallHeight() const;

    CParD m_dX;
    CParD m_dY;
    CParD m_hf;
    CParD m_hb;
    CParD m_ex;
    CParD m_ef;
    CParD m_eb;
};

} // namespace korvel
