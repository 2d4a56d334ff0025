#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A rectangle of dX by dY centred on the origin of the XY-plane of its own CS: a front
// face (normal +Z) and its reversed back face, one colour zone each.
class CGOb_2D_Rect : public CGOb {
public:
    static constexpr int kParamCount = 2;

    // An empty shell (the scene file completes it).
    CGOb_2D_Rect();
    // A complete rectangle; values are clamped, an invalid set gives the defaults.
    CGOb_2D_Rect(double dX, double dY);

    // Run-time class "CGOb_2D_Rect" (schema 1; the file reader creates empty shells).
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
    // Both faces get one list: the rectangle inside the texture square of side
    // max(dX, dY), corners in the face's vertex order.
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    void SetDefaultScheme() override;

private:
    void ResetToDefaults();

    CParD m_dX;
    CParD m_dY;
};

} // namespace korvel
