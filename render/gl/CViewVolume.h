#pragma once

#include "foundation/CCS.h"

namespace korvel {

struct GScCamera;

// The planes that bound what the camera sees, in camera coordinates: the near plane at
// depth d (its outer side toward the eye) and four side planes, through the eye and the
// edges of the near rectangle in perspective, at x = +-hw and y = +-hh in orthographic
// projection. There is no far plane.
class CViewVolume {
public:
    CViewVolume(const GScCamera& camera, bool perspective);

    // The sphere lies wholly outside: its centre is more than its radius beyond one of
    // the planes (strictly).
    bool SphereOutside(const CVec& centre, double radius) const;

private:
    CCS m_cs;
    double m_d = 1.0;
    double m_hw = 1.0;
    double m_hh = 1.0;
    bool m_bPerspective = true;
    // Unit outward normals of the side planes in perspective: (nx, 0, nz) for x, (0,
    // ny, nz) for y.
    double m_sxN = 1.0;
    double m_sxZ = 0.0;
    double m_syN = 1.0;
    double m_syZ = 0.0;
};

} // namespace korvel
