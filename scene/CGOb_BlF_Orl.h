#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// An oriel projecting from a building wall: nw walls (2 to 5) on the front half of a
// regular polygon of outer radius rwp in the XY-plane of its own CS, open toward +Y
// (the wall it projects from), with a floor and a gable roof of two planes whose ridge
// runs along Y at x = 0. The walls' tops follow the roof planes.
class CGOb_BlF_Orl : public CGOb {
public:
    static constexpr int kParamCount = 6;

    // An empty shell (the scene file completes it).
    CGOb_BlF_Orl();
    // A complete oriel; values are clamped, an invalid set gives the defaults.
    CGOb_BlF_Orl(int nw, double rwp, double hw, double hr, double ex, double ey);

    // Run-time class "CGOb_BlF_Orl" (schema 1; the file reader creates empty shells).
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
    CCS GetFaceCS(int face) const override;
    CCS GetRefCS(int k) const override;

private:
    // The polygon the walls stand on, in shape coordinates.
    struct Plan {
        double step = 0.0;  // angle step 2 pi / N of the N-gon
        double start = 0.0; // angle of corner 0
        double halfWidth = 0.0;
        double depth = 0.0; // distance of the front wall or corner from y = 0
    };
    Plan GetPlan() const;
    int Nw() const { return m_nw.value; }
    // First roof vertex and the apex of an odd middle wall (-1 for even nw).
    int RoofFirst() const { return 2 * (Nw() + 1); }
    int Apex() const { return (Nw() % 2 == 1) ? RoofFirst() + 6 : -1; }
    void ResetToDefaults();

    CParN m_nw;
    CParD m_rwp;
    CParD m_hw;
    CParD m_hr;
    CParD m_ex;
    CParD m_ey;
};

} // namespace korvel
