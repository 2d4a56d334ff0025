#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A strictly convex quad on the XY-plane of its own CS: side 1 from (-dX/2, 0) to
// (dX/2, 0), then (x3, y3) and (x4, y4) counter-clockwise above it. C* centres the
// bounding rectangle on the origin.
class CGOb_2D_4 : public CGOb {
public:
    static constexpr int kParamCount = 6;

    // An empty shell (the scene file completes it).
    CGOb_2D_4();
    // A complete quad; values are clamped, an invalid set gives the defaults.
    CGOb_2D_4(int centred, double dX, double x3, double y3, double x4, double y4);

    // Run-time class "CGOb_2D_4" (schema 1; the file reader creates empty shells).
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
    void ComputeVertices() override;
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    void SetDefaultScheme() override;

private:
    std::vector<CVec> ShapeVertices() const;
    void ResetToDefaults();

    CParI m_centred;
    CParD m_dX;
    CParD m_x3;
    CParD m_y3;
    CParD m_x4;
    CParD m_y4;
};

} // namespace korvel
