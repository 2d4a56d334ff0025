/*
 * Turns the sun and viewing directions into light settings; the fourth position component of 0
 * makes OpenGL treat both lights as directional.
 */
#include "scene/SceneLight.h"

#include <cmath>

namespace korvel {

SunLight ComputeSunLight(const CVec& sunDir) {
    SunLight light;
    light.position = {static_cast<float>(sunDir.x), static_cast<float>(sunDir.y),
                      static_cast<float>(sunDir.z), 0.0f};
    const double s = sunDir.z;
    const bool above = s >= 0.0;
    float a = above ? static_cast<float>(0.4 + 0.2 * std::sqrt(s))
                    : static_cast<float>(0.4 * (3.0 * s + 1.0));
    // The lower branch reaches 0 at s = -1/3 and is negative below that; the negated test also
    // turns a NaN into 0.
    if (!(a >= 0.0f))
        a = 0.0f;
    light.ambient = a;
    light.diffuse = above ? 0.9f - a : 0.0f;
    light.specular = above ? 0.7f : 0.0f;
    return light;
}

ViewLight ComputeViewLight(const CVec& viewDir) {
    ViewLight light;
    light.position = {static_cast<float>(-viewDir.x), static_cast<float>(-viewDir.y),
                      static_cast<float>(-viewDir.z), 0.0f};
    return light;
}

} // namespace korvel
