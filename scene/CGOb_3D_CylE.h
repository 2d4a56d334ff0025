#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// An elliptical cylinder: a solid between a bottom elliptical n-gon (radii rxb, ryb) on
// the XY-plane of its own CS, centred on the origin, and a top one (radii rxt, ryt) at
// height h whose centre is shifted by (xt, yt). The quadrilateral between two columns is
// in general not plane, so each is split into four triangles around a middle vertex.
// The mantle shades smoothly when allowed.
class CGOb_3D_CylE : public CGOb {
public:
    static constexpr int kParamCount = 8;

    // An empty shell (the scene file completes it).
    CGOb_3D_CylE();
    // A complete cylinder; values are clamped, an invalid set gives the defaults.
    CGOb_3D_CylE(int n, double rxt, double ryt, double xt, double yt, double rxb, double ryb,
                 double h);

    // Run-time class "CGOb_3D_CylE" (schema 1).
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
    CVec TopCentre() const;

    CParN m_n;
    CParD m_rxt;
    CParD m_ryt;
    CParD m_xt;
    CParD m_yt;
    CParD m_rxb;
    CParD m_ryb;
    CParD m_h;
};

} // namespace korvel
