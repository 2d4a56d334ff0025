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

// A sphere centred on the origin of its own CS: the ellipsoid with one radius r.
class CGOb_3D_Sph : public CGOb {
public:
    static constexpr int kParamCount = 4;

    // An empty shell (the scene file completes it).
    CGOb_3D_Sph();
    // A complete sphere; values are clamped, an invalid set gives the defaults.
    // mapT keeps its default.
    CGOb_3D_Sph(int nm, int ne, double r);

    // Run-time class "CGOb_3D_Sph" (schema 1; the file reader creates empty shells).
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
    CParD m_r;
};

} // namespace korvel
