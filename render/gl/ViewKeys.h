#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "scene/GObDefs.h"

// What the keys, the wheel, the spins and the commands of a 3D view do to its state,
// without a window: the widget maps its input onto these calls, redraws when they say
// so and carries out the actions that need the document, the scene or a message box.

namespace korvel {

class CGSc;
struct GScViewState;

// What the arrow keys change.
enum KeyMode : int {
    KEYMODE_LATITUDE = 0,  // key '1': UP / DOWN step the scene's latitude
    KEYMODE_TIME = 1,      // key '2': LEFT / RIGHT step the time, UP / DOWN the day
    KEYMODE_VIEWPOINT = 2, // key '3': LEFT / RIGHT the azimuth, UP / DOWN the elevation
    KEYMODE_MONTH = 3,     // key '4': LEFT / RIGHT step the time, UP / DOWN the month
};

// The view's own switches beside GScViewState.
struct View3DModes {
    int m_nKeyMode = KEYMODE_VIEWPOINT;
    bool m_bSunMarks = false;
    bool m_bObjectNumbers = false;
};

// Input reaches the view only while its scene has an object, its frame is not minimized
// and no drawing runs.
struct ViewGuard {
    bool sceneHasObjects = false;
    bool frameMinimized = false;
    bool ready = true;
    bool Passes() const { return sceneHasObjects && !frameMinimized && ready; }
};

// The keys the view knows; the digits include those of the numeric pad. Every other key
// is Other.
enum class ViewKey {
    Other,
    PageUp,
    PageDown,
    Space,
    Left,
    Right,
    Up,
    Down,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit9,
    P,
    E,
    F,
    R,
    S,
    O,
    A,
    H,
    T,
    I,
    C,
    F12,
};

// The letters that toggle a display option of the scene (which updates all views of the
// document but does not mark it modified).
struct DisplayToggleKey {
    ViewKey key;
    char letter;
    std::uint32_t option; // a GSC_* mask
};
inline constexpr std::array<DisplayToggleKey, 9> kDisplayToggleKeys{{
    {ViewKey::P, 'P', GSC_SHOW_POINTS},
    {ViewKey::E, 'E', GSC_SHOW_EDGES},
    {ViewKey::F, 'F', GSC_SHOW_FACES},
    {ViewKey::R, 'R', GSC_SHOW_REFLECTION},
    {ViewKey::S, 'S', GSC_SHOW_SHADOWS},
    {ViewKey::O, 'O', GSC_SHOW_OWN_CS},
    {ViewKey::A, 'A', GSC_SHOW_PARENT_CS},
    {ViewKey::H, 'H', GSC_HIDE_SELECTION},
    {ViewKey::T, 'T', GSC_SHOW_TEXTURES},
}};
// The option a key toggles; 0 for any other key.
std::uint32_t DisplayToggleOfKey(ViewKey key);

// What is left for the widget after a key.
enum class ViewKeyAction {
    None,
    // Toggle result.displayOption (CGSc::ToggleDisplayOption) and update all views.
    ToggleDisplayOption,
    // Ctrl+0: CGSc::ResetAppearance, mark the document modified, update all views.
    ResetAppearance,
    // Ctrl+R: count invalid parent links (CGSc::CheckParentLinks(false)), show
    // ParentLinksMessage; on Yes repair them, mark the document modified and update all
    // views.
    CheckParentLinks,
    // 'C': only while the Climate and Irradiance window is open: ask ClimateLoadQuestion,
    // on Yes copy its climate into the scene, mark modified, send the solar-data event.
    LoadClimate,
    // F12: GLInfoText in an OK box.
    ShowGLInfo,
    // '1' then UP / DOWN, and the latitude spin: the scene's latitude by latitudeSign
    // degrees, unless it is locked; a change marks the document modified, updates all
    // views and tells the 'solar' windows.
    StepLatitude,
};

struct ViewKeyResult {
    bool guardPassed = false; // false: nothing happened (default processing only)
    bool redraw = false;      // redraw this view now
    bool timeChanged = false; // refresh the time and sun panes of the status bar
    // The view's day changed: the 'solar' windows are told (it is view state, the
    // document stays unmodified).
    bool dayChanged = false;
    ViewKeyAction action = ViewKeyAction::None;
    std::uint32_t displayOption = 0; // with ToggleDisplayOption
    int latitudeSign = 0;            // with StepLatitude: +1 north, -1 south
};

// One key press (ctrl: the Control key is held). Every key also gets the default
// processing afterwards.
ViewKeyResult HandleViewKey(ViewKey key, bool ctrl, const ViewGuard& guard, GScViewState& view,
                            View3DModes& modes);

// The time moves by minutes, within -720..720 (midnight before and after solar noon);
// m_dSolarHours follows. True when it changed.
bool StepTime(GScViewState& view, int minutes);
// The azimuth moves by degrees: above 360 it starts again at |degrees|, below 0 at
// 360 - |degrees| (so steps of 3 from 150 run through the multiples of 3 from 0 to 360,
// both ends included). A step larger than a full turn is taken modulo 360.
void StepAzimuth(GScViewState& view, int degrees);
// The day of the year moves by one up (sign > 0) or down (sign < 0), from 365 on to 1 and
// from 1 back to 365. True when it moved (a zero sign does nothing).
bool StepDay(GScViewState& view, int sign);
// The day becomes the 15th of the month after (sign > 0) or before (sign < 0) the month of
// the current day, from December on to January and back. True when it moved.
bool StepMonth(GScViewState& view, int sign);
// The elevation moves by degrees within -90..90. True when it changed.
bool StepElevation(GScViewState& view, int degrees);
// The zoom index moves by one up (sign > 0) or down (sign < 0) within 0..24. True when
// it changed.
bool StepZoomIndex(GScViewState& view, int sign);

// Pane 3 of the status bar: "%02i:%02i" of the solar time on the 24-hour dial.
std::string TimePaneText(const GScViewState& view);

// The mouse wheel. Result: whether the wheel was handled (false while the guard fails).
// Inside the view a positive delta zooms in by one step, a negative one out; invalidate
// tells whether the index changed.
bool HandleViewWheel(int delta, bool cursorInView, const ViewGuard& guard, GScViewState& view,
                     bool& invalidate);

struct ViewSpinResult {
    bool redraw = false;
    bool timeChanged = false;
    bool dayChanged = false; // as ViewKeyResult::dayChanged
    // The latitude spin: the scene's latitude is to step by this sign (as the key's
    // ViewKeyAction::StepLatitude); 0 otherwise.
    int latitudeSign = 0;
};
// A delta notification of spin `id` of the 3D View toolbar (latitude, month, day, time,
// elevation, azimuth and zoom; the two sun spins have no handler). A step is +1 for the up
// or right arrow. Each spin does what its key does and selects that key's mode. A zero delta
// does nothing; the elevation and azimuth spins do nothing in View from Sun.
ViewSpinResult HandleViewSpin(int id, int delta, const ViewGuard& guard, GScViewState& view,
                              View3DModes& modes);

// The commands of the view. Each answers whether the view must be redrawn (nothing while
// the guard fails).
bool ToggleViewFromSun(const ViewGuard& guard, GScViewState& view, View3DModes& modes);
bool ToggleSunMarks(const ViewGuard& guard, View3DModes& modes);
bool ToggleObjectNumbers(const ViewGuard& guard, View3DModes& modes);

// What the scene has of textures, for the texture-link commands.
struct SceneTextureFacts {
    bool hasTexture = false;
    bool hasFileTextures = false;
    bool hasBrokenLink = false;
};
struct ViewCommandState {
    bool enabled = false;
    bool checked = false;
    friend bool operator==(const ViewCommandState&, const ViewCommandState&) = default;
};
// The state of command `id` of the view; none for commands the view does not update
// (the framework's printing among them).
std::optional<ViewCommandState> ViewCommandStateOf(int id, const ViewGuard& guard,
                                                   const GScViewState& view,
                                                   const View3DModes& modes,
                                                   const SceneTextureFacts& textures);

// The message of Ctrl+R for n invalid parent links; with n > 0 it asks whether to repair.
std::string ParentLinksMessage(int invalidLinks);

// The question of the 'C' key.
std::string ClimateLoadQuestion(const std::string& climateWindowTitle,
                                const std::string& viewFrameTitle);

// The scene structure report: object and handle counts, the root handles with their
// numbers of descendants and every handle with its immediate children. Parent links
// that name no object of the scene count as no parent; a chain of parents that runs
// into a cycle is followed only until it comes back to an object already passed, so
// every walk ends.
std::string SceneStructureText(const CGSc& scene);

// What the graphics system of the view offers, for the F12 box. This platform has no
// pixel-format index: leave the two indexes empty.
struct GLInfo {
    std::optional<int> pixelFormatIndex;
    std::optional<int> maxPixelFormatIndex;
    int colorBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    bool palette = false;
    int maxViewportWidth = 0;
    int maxViewportHeight = 0;
    int maxTextureSize = 0;
    int maxLights = 0;
    std::string vendor;
    std::string renderer;
    std::string version;
};
std::string GLInfoText(const GLInfo& info);

} // namespace korvel
