#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A circular segment of radius r and central angle A (degrees) on the XY-plane of its
// own CS: the region between a chord on the own X axis, centred on the origin, and an
// arc of n chords on the +Y side. A front face (normal +Z) and its reversed back face,
// one colour zone each. It offers four frames to children: at the circle's centre
// facing up and down, and the frames of the two faces.
class CGOb_2D_Seg : public CGOb {
public:
    static constexpr int kParamCount = 3;
    static constexpr int kRefCSCount = 4;

    // An empty shell (the scene file completes it).
    CGOb_2D_Seg();
    // A complete segment; values are clamped, an invalid set gives the defaults.
    CGOb_2D_Seg(int n, double r, double A);

    // Run-time class "CGOb_2D_Seg" (schema 1; the file reader creates empty shells).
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
    // Planar, in the face's frame, on the square whose side is the larger of the
    // segment's width and height.
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    // Face 0: own axes at half the segment's height on the Y axis; face 1: the same
    // turned by pi about Y; any other index: the shifted own CS.
    CCS GetFaceCS(int face) const override;
    // 0: own axes at the circle's centre; 1: face 0; 2: frame 0 turned by pi about Y;
    // 3: face 1; any other index: the shifted own CS.
    CCS GetRefCS(int k) const override;
    void SetDefaultScheme() override;

private:
    void ResetToDefaults();
    // Half the central angle in radians.
    double HalfAngleRad() const;

    CParN m_n;
    CParD m_r;
    CParD m_A;
};

} // namespace korvel
