/*
 * Copies, moves and destroys zones here, where CTx is a complete type, as unique_ptr needs to
 * delete a texture; each copy gets its own clone, so two zones never own the same one.
 */
#include "scene/CGObZone.h"

#include "render/texture/CTx.h"

namespace korvel {

CGObZone::CGObZone() = default;

CGObZone::~CGObZone() = default;

CGObZone::CGObZone(const CGObZone& other)
    : flags(other.flags), color(other.color),
      texture(other.texture ? other.texture->Clone() : nullptr) {}

CGObZone& CGObZone::operator=(const CGObZone& other) {
    if (this != &other) {
        flags = other.flags;
        color = other.color;
        // A source without a texture clears the one held here.
        texture = other.texture ? other.texture->Clone() : nullptr;
    }
    return *this;
}

CGObZone::CGObZone(CGObZone&& other) noexcept = default;

CGObZone& CGObZone::operator=(CGObZone&& other) noexcept = default;

} // namespace korvel
