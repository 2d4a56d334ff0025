/*
 * Decides whether a sphere lies wholly outside the camera's view. The constructor works out the
 * slanted side-plane normals once, and SphereOutside moves the centre into camera coordinates and
 * compares its distances beyond the planes with the radius.
 */
#include "render/gl/CViewVolume.h"

#include <cmath>

#include "scene/CGSc.h"

namespace korvel {

CViewVolume::CViewVolume(const GScCamera& camera, bool perspective)
    : m_cs(camera.cs), m_d(camera.eyeDistance), m_hw(camera.nearHalfWidth),
      m_hh(camera.nearHalfHeight), m_bPerspective(perspective) {
    const double lx = std::hypot(m_d, m_hw);
    const double ly = std::hypot(m_d, m_hh);
    // For d = 4 and hw = 3 the normal is (0.8, 0, 0.6); a zero length keeps the defaults.
    if (lx > 0.0) {
        m_sxN = m_d / lx;
        m_sxZ = m_hw / lx;
    }
    if (ly > 0.0) {
        m_syN = m_d / ly;
        m_syZ = m_hh / ly;
    }
}

bool CViewVolume::SphereOutside(const CVec& centre, double radius) const {
    const CVec p = m_cs.ToLocal(centre);
    // The near plane z = -d; the eye's side is outside.
    if (p.z + m_d > radius) {
        return true;
    }
    if (m_bPerspective) {
        const double zx = m_sxZ * p.z;
        const double zy = m_syZ * p.z;
        return m_sxN * p.x + zx > radius || -m_sxN * p.x + zx > radius ||
               m_syN * p.y + zy > radius || -m_syN * p.y + zy > radius;
    }
    return p.x - m_hw > radius || -p.x - m_hw > radius || p.y - m_hh > radius ||
           -p.y - m_hh > radius;
}

} // namespace korvel
