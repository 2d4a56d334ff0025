#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A prism on a circular segment: a solid between a bottom segment of radius rb and a top
// segment of radius rt at height h, both of central angle A (degrees). The chord lies on
// the own X axis, centred on the origin, and the arcs bulge towards -Y: half cylinders,
// vaults and bays with a flat back wall. The curved side shades smoothly when allowed.
class CGOb_3D_CylSg : public CGOb {
public:
    static constexpr int kParamCount = 5;

    // An empty shell (the scene file completes it).
    CGOb_3D_CylSg();
    // A complete prism; values are clamped, an invalid set gives the defaults.
    CGOb_3D_CylSg(int n, double rt, double rb, double h, double A);

    // Run-time class "CGOb_3D_CylSg" (schema 1).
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
    CCS GetRefCS(int k) const override;
    void SetDefaultScheme() override;

private:
    void ResetToDefaults();
    // Half the central angle in radians.
    double HalfAngle() const;
    // Angle of arc point j = 0 .. n (0 the left chord end, n the right one).
    double ArcAngle(int j) const;

    CParN m_n;
    CParD m_rt;
    CParD m_rb;
    CParD m_h;
    CParD m_A;
};

} // namespace korvel
