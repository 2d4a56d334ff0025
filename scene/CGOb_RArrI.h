#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// An array of inclined rectangles: nx x ny rectangles dX x dY with gaps gX and gY, each
// on four legs down to the XY-plane of its own CS, its lower edge at the stage height hZ
// and its normal turned by iA degrees from +Z toward -Y. The collector windows evaluate
// it as an inclined collector system.
class CGOb_RArrI : public CGOb {
public:
    static constexpr int kParamCount = 8;

    // An empty shell (the scene file completes it).
    CGOb_RArrI();
    // A complete array; values are clamped and ny is limited so that nx * ny <= 1024.
    CGOb_RArrI(int nx, int ny, double dX, double dY, double gX, double gY, double hZ, double iA);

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
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    CCS GetRefCS(int k) const override;
    void SetDefaultScheme() override;

private:
    CParN m_nx;
    CParN m_ny;
    CParD m_dX;
    CParD m_dY;
    CParD m_gX;
    CParD m_gY;
    CParD m_hZ;
    CParD m_iA;
};

} // namespace korvel
