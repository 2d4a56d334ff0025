#pragma once

#include <array>

#include "foundation/CVec.h"

namespace korvel {

// The values the renderer gives to OpenGL light 0 and the ambient light model for
// a sun direction (a pure computation; the GL calls live in the renderer).
struct SunLight {
    std::array<float, 4> position{0.0f, 0.0f, 1.0f, 0.0f}; // directional, toward the sun
    float ambient = 0.0f;                                  // light-model ambient (a, a, a, 1)
    float diffuse = 0.0f;                                  // light 0 diffuse (d, d, d, 1)
    float specular = 0.0f;                                 // light 0 specular (p, p, p, 1)
};

// Light 1: a weak light shining along the viewing direction.
struct ViewLight {
    std::array<float, 4> position{0.0f, 0.0f, -1.0f, 0.0f};
    std::array<float, 4> diffuse{0.1f, 0.1f, 0.1f, 1.0f};
    std::array<float, 4> specular{0.0f, 0.0f, 0.0f, 1.0f};
};

// With s = sunDir.z (sine of the sun's elevation): ambient 0.4 + 0.2 sqrt(s) for
// s >= 0, else 0.4 (3 s + 1) limited to 0; diffuse 0.9 - ambient and specular 0.7
// above the horizon, both 0 below. Single precision as OpenGL takes it.
SunLight ComputeSunLight(const CVec& sunDir);
ViewLight ComputeViewLight(const CVec& viewDir);

} // namespace korvel
