#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace korvel {

class CTx;

// A colour zone of a scene object: a flag word (GOBZ_*), an RGBA colour and an
// optional texture that the zone owns. Copying a zone clones its texture.
class CGObZone {
public:
    static constexpr std::array<float, 4> kDefaultColor{0.753f, 0.753f, 0.753f, 1.0f};

    CGObZone();
    ~CGObZone();
    CGObZone(const CGObZone& other);
    CGObZone& operator=(const CGObZone& other);
    CGObZone(CGObZone&& other) noexcept;
    CGObZone& operator=(CGObZone&& other) noexcept;

    bool HasTexture() const { return texture != nullptr; }

    std::uint32_t flags = 0;
    std::array<float, 4> color = kDefaultColor;
    std::unique_ptr<CTx> texture;
};

} // namespace korvel
