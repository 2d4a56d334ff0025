#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A circular sector of radius r and central angle A (degrees) on the XY-plane of its
// own CS: a fan from the circle centre, counter-clockwise from the own +X axis, with
// its arc cut into n chords. A front face (normal +Z) and its reversed back face, one
// colour zone each. It offers three frames to children: the second radius and the
// frames of the two faces.
class CGOb_2D_Sec : public CGOb {
public:
    static constexpr int kParamCount = 3;
    static constexpr int kRefCSCount = 3;

    // An empty shell (the scene file completes it).
    CGOb_2D_Sec();
    // A complete sector; values are clamped, an invalid set gives the defaults.
    CGOb_2D_Sec(int n, double r, double A);

    // Run-time class "CGOb_2D_Sec" (schema 1; the file reader creates empty shells).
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
    // Planar, in the face's frame, on the square whose side is the larger side of the
    // sector's bounding rectangle.
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    // Face 0: Y along the bisector, origin at r/2 from the centre on it, Z = own +Z;
    // face 1: the same turned by pi about Y; any other index: the shifted own CS.
    CCS GetFaceCS(int face) const override;
    // 0: at the centre with X along the radius at angle A; 1, 2: the face frames; any
    // other index: the shifted own CS.
    CCS GetRefCS(int k) const override;
    void SetDefaultScheme() override;

private:
    void ResetToDefaults();
    double AngleRad() const;

    CParN m_n;
    CParD m_r;
    CParD m_A;
};

} // namespace korvel
