#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A rectangular box standing on the XY-plane of its own CS, centred on the own Z axis:
// dX x dY x dZ. Each of its six faces is a colour zone of its own; mapT lets the zones
// share textures (0: each its own; 1: top, the four walls, bottom; 2: one for all).
class CGOb_3D_Box : public CGOb {
public:
    static constexpr int kParamCount = 4;

    // An empty shell (the scene file completes it).
    CGOb_3D_Box();
    // A complete box; values are clamped, an invalid set gives the defaults. mapT keeps
    // its default 0.
    CGOb_3D_Box(double dX, double dY, double dZ);

    // Run-time class "CGOb_3D_Box" (schema 1).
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
    int GetTextureZone(int z) const override;
    void ComputeVertices() override;
    // The oldest files hold no mapT value.
    int GetStoredCountI() const override;
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    void SetDefaultScheme() override;

private:
    void ResetToDefaults();

    CParI m_mapT;
    CParD m_dX;
    CParD m_dY;
    CParD m_dZ;
};

} // namespace korvel
