#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/ArrayKit.h"
#include "scene/CGOb.h"

namespace korvel {

// An array of two-axis sun-tracking shields: nx x ny rectangles dX x dY with gaps gX and
// gY, each on a vertical column hC high standing on the XY-plane of its own CS, turned
// about the pivot at the column top so that its front faces the scene's sun; the shield
// plane lies Ex from the pivot along its normal. ST = -1 / +1 shifts every odd row by
// half a pitch toward -X / +X. The geometry follows the sun (GOB_FOLLOWS_SUN): it is
// recomputed without allocating whenever the scene's sun moves.
class CGOb_RArrT : public CGOb {
public:
    static constexpr int kParamCount = 9;

    // An empty shell (the scene file completes it).
    CGOb_RArrT();
    // A complete array; values are clamped and ny is limited so that nx * ny <= 1024.
    CGOb_RArrT(int nx, int ny, int ST, double dX, double dY, double gX, double gY, double hC,
               double Ex);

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
    void GetTexCoords(int face, std::vector<double>& uv) const override;
    CCS GetRefCS(int k) const override;
    int GetStoredCountI() const override;

    // The tracking frame of the last vertex computation, in own coordinates.
    const CUVec& TrackingX() const { return m_track.x; }
    const CUVec& TrackingY() const { return m_track.y; }
    const CUVec& TrackingZ() const { return m_track.z; }
    void SetDefaultScheme() override;

private:
    void ResetSizesToDefaults();

    CParN m_nx;
    CParN m_ny;
    CParI m_ST;
    CParD m_dX;
    CParD m_dY;
    CParD m_gX;
    CParD m_gY;
    CParD m_hC;
    CParD m_Ex;
    arr::TrackingFrame m_track;
};

} // namespace korvel
