#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/CUVec.h"

namespace korvel {

// A face of an object's mesh. Vertices are indexes into the owning object's vertex
// array, listed counter-clockwise seen from the side the normal points to. Per-vertex
// normals are indexes into the object's vertex-normal array; -1 means the face's own
// normal. The zone is an index into the object's colour zones (-1 until the zones
// are applied).
class CGObFace {
public:
    // Render bits at birth; bits 0x01 .. 0x20 belong to the drawing code.
    static constexpr std::uint8_t kInitialRenderBits = 0x38;

    CGObFace() = default;
    explicit CGObFace(std::vector<int> vertices);

    int GetVertexCount() const { return static_cast<int>(m_vertices.size()); }
    // Vertex index of corner i, -1 outside 0 .. count - 1.
    int GetVertex(int i) const;
    const std::vector<int>& GetVertices() const { return m_vertices; }

    const CUVec& GetNormal() const { return m_normal; }
    const CVec& GetCenter() const { return m_center; }
    double GetRadius() const { return m_radius; }

    // Index into the object's vertex-normal array for corner i (-1: the face normal,
    // also for i out of range).
    int GetVertexNormalIndex(int i) const;
    // False for a corner out of range or an index below -1.
    bool SetVertexNormalIndex(int i, int normalIndex);

    std::uint32_t GetZoneFlags() const { return m_zoneFlags; }
    int GetZone() const { return m_zone; }

    // Work fields of the drawing and shadow code. UpdatePlane writes values 1 (smallest
    // local x), 2 (largest local x) and 4 (largest local y).
    std::uint8_t& RenderBits() { return m_renderBits; }
    std::uint8_t RenderBits() const { return m_renderBits; }
    std::array<double, 7>& RendererValues() { return m_renderValues; }
    const std::array<double, 7>& RendererValues() const { return m_renderValues; }

    // Measures the face in the frame of its first three vertices: normal, centre and
    // radius. Returns whether those three vertices span a plane; otherwise the face is
    // measured in the world axes (normal (0, 0, 1)). Vertex indexes outside `verts`
    // count as the world origin.
    bool UpdatePlane(const std::vector<CVec>& verts);

private:
    friend class CGOb;

    std::vector<int> m_vertices;
    CUVec m_normal;
    std::vector<int> m_vertexNormals;
    CVec m_center;
    double m_radius = 0.0;
    std::uint32_t m_zoneFlags = 0;
    int m_zone = -1;
    std::uint8_t m_renderBits = kInitialRenderBits;
    std::array<double, 7> m_renderValues{1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

} // namespace korvel
