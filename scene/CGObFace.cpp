/*
 * Gives checked access to a mesh face's corners and their normal indexes, and works out its
 * normal, centre and radius from the object's vertex array; as the face holds indexes only,
 * UpdatePlane has to run again after vertices move.
 */
#include "scene/CGObFace.h"

#include <algorithm>
#include <cmath>

#include "foundation/CCS.h"

namespace korvel {

// The size is taken from m_vertices, which is declared first and so is already filled; the
// parameter has been moved from by then.
CGObFace::CGObFace(std::vector<int> vertices)
    : m_vertices(std::move(vertices)), m_vertexNormals(m_vertices.size(), -1) {}

int CGObFace::GetVertex(int i) const {
    return (i >= 0 && i < GetVertexCount()) ? m_vertices[static_cast<std::size_t>(i)] : -1;
}

int CGObFace::GetVertexNormalIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(m_vertexNormals.size()))
        return -1;
    return m_vertexNormals[static_cast<std::size_t>(i)];
}

bool CGObFace::SetVertexNormalIndex(int i, int normalIndex) {
    if (i < 0 || i >= static_cast<int>(m_vertexNormals.size()) || normalIndex < -1)
        return false;
    m_vertexNormals[static_cast<std::size_t>(i)] = normalIndex;
    return true;
}

bool CGObFace::UpdatePlane(const std::vector<CVec>& verts) {
    const auto vertexAt = [&verts](int idx) {
        return (idx >= 0 && idx < static_cast<int>(verts.size()))
                   ? verts[static_cast<std::size_t>(idx)]
                   : CVec{};
    };
    const int n = GetVertexCount();
    bool ok = false;
    CCS frame;
    if (n >= 3)
        frame = CCS::From3Points(vertexAt(m_vertices[0]), vertexAt(m_vertices[1]),
                                 vertexAt(m_vertices[2]), ok);

    double xMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
    // The ranges start at 0, so they take in the frame's origin, and corner 0 is not measured.
    for (int k = 1; k < n; ++k) {
        double x = 0.0;
        double y = 0.0;
        frame.GetLocalXY(vertexAt(m_vertices[static_cast<std::size_t>(k)]), x, y);
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
    // The centre is the middle of the local rectangle, not the mean of the corners: x from 0 to 4
    // and y up to 3 give (2, 1.5).
    m_center = frame.ToGlobal(CVec{(xMin + xMax) / 2.0, yMax / 2.0, 0.0});
    m_normal = frame.AxisZ();
    m_renderValues[1] = xMin;
    m_renderValues[2] = xMax;
    m_renderValues[4] = yMax;

    // Measured from m_center, so it has to come after it; a face without vertices gets 0.
    double r = 0.0;
    for (int idx : m_vertices)
        r = std::max(r, (vertexAt(idx) - m_center).Length());
    m_radius = r;
    return ok;
}

} // namespace korvel
