#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

namespace spheroid {
struct RoundShape;
}

// A cap of an ellipsoid standing on the XY-plane of its own CS: the part of the solid
// above a horizontal cut, sized by the central angle A of its vertical section (180
// degrees: half the ellipsoid). Its curved surface is faceted and coloured like the
// ellipsoid's; the flat base is a seventh zone. It offers seven frames to children.
class CGOb_3D_EllSg : public CGOb {
public:
    static constexpr int kParamCount = 7;

    // An empty shell (the scene file completes it).
    CGOb_3D_EllSg();
    // A complete cap; values are clamped, an invalid set gives the defaults. mapT keeps
    // its default.
    CGOb_3D_EllSg(int nm, int ne, double rx, double ry, double rz, double A);

    // Run-time class "CGOb_3D_EllSg" (schema 1; the file reader creates empty shells).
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
    int GetTextureZone(int z) const override;
    void ComputeVertices() override;
    void ComputeNormals() override;
    int GetStoredCountI() const override;
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    CCS GetFaceCS(int face) const override;
    CCS GetRefCS(int k) const override;
    void SetDefaultScheme() override;

private:
    spheroid::RoundShape Shape() const;
    void ResetToDefaults();

    CParN m_nm;
    CParN m_ne;
    CParI m_mapT;
    CParD m_rx;
    CParD m_ry;
    CParD m_rz;
    CParD m_A;
};

} // namespace korvel
