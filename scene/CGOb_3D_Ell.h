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

// An ellipsoid centred on the origin of its own CS, faceted by nm chords along each
// meridian and ne chords along the equator, coloured in six latitude zones. It offers
// six frames to children (the poles and four sides) and shades smoothly.
class CGOb_3D_Ell : public CGOb {
public:
    static constexpr int kParamCount = 6;

    // An empty shell (the scene file completes it).
    CGOb_3D_Ell();
    // A complete ellipsoid; values are clamped, an invalid set gives the defaults.
    // mapT keeps its default.
    CGOb_3D_Ell(int nm, int ne, double rx, double ry, double rz);

    // Run-time class "CGOb_3D_Ell" (schema 1; the file reader creates empty shells).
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
};

} // namespace korvel
