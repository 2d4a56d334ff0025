#pragma once

// Flag words, limits and fixed texts shared by the scene objects and the scene.
// Flag words are set, cleared and toggled by bit number (0 = 0x1, 1 = 0x2, ...);
// the constants below are the masks.

#include <bit>
#include <cstdint>
#include <string_view>

namespace korvel {

// Object flags (an object's flag word).
inline constexpr std::uint32_t GOB_HIDE_EDGES = 0x001;
inline constexpr std::uint32_t GOB_HIDE_SURFACE = 0x002;
inline constexpr std::uint32_t GOB_NO_SPECULAR = 0x004;
inline constexpr std::uint32_t GOB_SMOOTH = 0x008;
inline constexpr std::uint32_t GOB_NO_SHADOWER = 0x010;
inline constexpr std::uint32_t GOB_SMOOTH_ALLOWED = 0x020;
inline constexpr std::uint32_t GOB_NO_SELF_SHADOW = 0x040;
inline constexpr std::uint32_t GOB_FOLLOWS_SUN = 0x080;
inline constexpr std::uint32_t GOB_FAR = 0x100;

// Zone flags (one word per colour zone, copied into the zone's faces).
inline constexpr std::uint32_t GOBZ_HIDDEN = 0x1;
inline constexpr std::uint32_t GOBZ_SPECULAR = 0x2;
inline constexpr std::uint32_t GOBZ_NO_SHADOWER = 0x4;

// Display options of a scene.
inline constexpr std::uint32_t GSC_SHOW_POINTS = 0x001;
inline constexpr std::uint32_t GSC_SHOW_EDGES = 0x002;
inline constexpr std::uint32_t GSC_SHOW_FACES = 0x004;
inline constexpr std::uint32_t GSC_SHOW_REFLECTION = 0x008;
inline constexpr std::uint32_t GSC_SHOW_SHADOWS = 0x010;
inline constexpr std::uint32_t GSC_SHOW_OWN_CS = 0x020;
inline constexpr std::uint32_t GSC_SHOW_PARENT_CS = 0x040;
inline constexpr std::uint32_t GSC_PERSPECTIVE = 0x080;
inline constexpr std::uint32_t GSC_FAR_AS_BACKGROUND = 0x100;
inline constexpr std::uint32_t GSC_HIDE_SELECTION = 0x200;
inline constexpr std::uint32_t GSC_SHOW_TEXTURES = 0x400;
inline constexpr std::uint32_t GSC_DEFAULT_OPTIONS = 0x5DE;

// The bit number of a one-bit mask, for the setters that take bit numbers.
constexpr int FlagBit(std::uint32_t mask) {
    return std::countr_zero(mask);
}

// Most reference frames an object offers to children; parent and reference
// frame indexes set through the editing setters stay below this.
inline constexpr int GOB_MAX_REFCS = 999;
// Most objects the commands that add objects let a scene hold (a file may bring more).
inline constexpr int GSC_MAX_OBJECTS = 999;

// Parameter kinds of the flat parameter index.
inline constexpr int GOBPAR_N = 0;
inline constexpr int GOBPAR_I = 1;
inline constexpr int GOBPAR_D = 2;
inline constexpr int GOBPAR_NAME = 3;

// Program-wide texts of the object types and the object-type registry.
inline constexpr std::string_view kGObBaseTypeName = "base CGOb";
inline constexpr std::string_view kGObBaseTypeDescription = "The base class CGOb : public CObject";
inline constexpr std::string_view kGObNameParamName = "Name";
inline constexpr std::string_view kGObNameParamDescription =
    "The editable Name of this particular object. It appears in the Tree View pane";
inline constexpr std::string_view kGObParamOutOfRange = "The parameter index is out of range";
inline constexpr std::string_view kGObTypeOutOfRange = "type index is out of range";

// A colour component clamped into [0, 1]; NaN gives 0.
constexpr float Clamp01(float v) {
    return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
}

} // namespace korvel
