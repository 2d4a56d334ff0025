#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CGOb.h"

namespace korvel {

// A wire grid of nx by ny rectangular cells of dX by dY, centred on the own Z axis at
// the height hZ above the XY-plane of its own CS: a drawing aid of edges only. Its
// vertices are the nodes on the grid's border; every grid line is one edge between two
// of them. No faces, hence no zones, texture coordinates or face frames.
class CGOb_2D_GrR : public CGOb {
public:
    static constexpr int kParamCount = 5;

    // An empty shell (the scene file completes it).
    CGOb_2D_GrR();
    // A complete grid; values are clamped, an invalid set gives the defaults.
    CGOb_2D_GrR(int nx, int ny, double dX, double dY, double hZ);

    // Run-time class "CGOb_2D_GrR" (schema 1; the file reader creates empty shells).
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
    // Frees the node column and row arrays.
    void FreeTypeData() override;
    void BindParamsN() override;
    void BindParams() override;
    bool IsInvalid() const override;
    void BuildTopology() override;
    void ComputeVertices() override;
    void SetDefaultScheme() override;

    // Grid column i and row j of border node k (row 0 at +Y); -1 and -1 for a node that
    // does not exist.
    void GetNode(int k, int& i, int& j) const;

private:
    void ResetToDefaults();

    CParN m_nx;
    CParN m_ny;
    CParD m_dX;
    CParD m_dY;
    CParD m_hZ;
    // Column and row of each border node, built with the topology.
    std::vector<int> m_nodeI;
    std::vector<int> m_nodeJ;
};

} // namespace korvel
