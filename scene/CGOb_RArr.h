#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// An array of one-sided rectangles: nx x ny horizontal dX x dY rectangles with gaps gX
// and gY on a stage hZ above the XY-plane of its own CS. By default it casts no shadow;
// the collector windows do not evaluate it.
class CGOb_RArr : public CGOb {
public:
    static constexpr int kParamCount = 7;

    // An empty shell (the scene file completes it).
    CGOb_RArr();
    // A complete array; values are clamped and ny is limited so that nx * ny <= 1024.
    CGOb_RArr(int nx, int ny, double dX, double dY, double gX, double gY, double hZ);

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
    void SetDefaultScheme() override;

private:
    CParN m_nx;
    CParN m_ny;
    CParD m_dX;
    CParD m_dY;
    CParD m_gX;
    CParD m_gY;
    CParD m_hZ;
};

} // namespace korvel
