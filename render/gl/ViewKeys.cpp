#include "render/gl/ViewKeys.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/SunTime.h"
#include "render/gl/GScViewState.h"
#include "res/CommandIds.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

constexpr int kTimeStep = 10;
constexpr int kAngleStep = 3;

std::string Format(const char* format, int value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Appends list pieces with the line filling of the structure report: a break after more
// than 30 counted characters, else ", " between pieces.
class PieceList {
public:
    explicit PieceList(std::string& text) : m_text(text) {}
    void StartPiece() {
        if (m_count > 30) {
            m_text += "\n";
            m_count = 0;
        } else if (m_count > 0) {
            m_text += ", ";
            m_count += 2;
        }
    }
    // Text that counts toward the line length.
    void Add(const std::string& s) {
        m_text += s;
        m_count += static_cast<int>(s.size());
    }
    // Text that does not.
    void AddUncounted(const std::string& s) { m_text += s; }

private:
    std::string& m_text;
    int m_count = 0;
};

} // namespace

std::uint32_t DisplayToggleOfKey(ViewKey key) {
    for (const DisplayToggleKey& k : kDisplayToggleKeys) {
        if (k.key == key) {
            return k.option;
        }
    }
    return 0;
}

bool StepTime(GScViewState& view, int minutes) {
    const long long sum = static_cast<long long>(view.m_nTimeMin) + minutes;
    const int m = static_cast<int>(
        std::clamp<long long>(sum, GScViewState::kMinTimeMin, GScViewState::kMaxTimeMin));
    if (m == view.m_nTimeMin) {
        return false;
    }
    view.m_nTimeMin = m;
    view.m_dSolarHours = m * (1.0 / 60.0);
    return true;
}

void StepAzimuth(GScViewState& view, int degrees) {
    const long long sum = static_cast<long long>(view.m_nAzimuth) + degrees;
    if (degrees > 360 || degrees < -360) {
        // More than a full turn: the plain angle, within 0..359.
        view.m_nAzimuth = static_cast<int>(((sum % 360) + 360) % 360);
        return;
    }
    const long long step = degrees < 0 ? -static_cast<long long>(degrees) : degrees;
    long long a = sum;
    if (a > 360) {
        a = step;
    }
    if (a < 0) {
        a = 360 - step;
    }
    view.m_nAzimuth = static_cast<int>(a);
}

bool StepDay(GScViewState& view, int sign) {
    if (sign == 0) {
        return false;
    }
    constexpr int kDays = GScViewState::kMaxDay - GScViewState::kMinDay + 1;
    // A day out of the calendar (none of the program's) steps from its nearest end.
    const int day = std::clamp(view.m_nDay, GScViewState::kMinDay, GScViewState::kMaxDay);
    const int next = day + (sign > 0 ? 1 : -1);
    view.m_nDay = (next - GScViewState::kMinDay + kDays) % kDays + GScViewState::kMinDay;
    return true;
}

bool StepMonth(GScViewState& view, int sign) {
    if (sign == 0) {
        return false;
    }
    const int month = MonthDayOfDoy(view.m_nDay).month;
    const int next = (month - 1 + (sign > 0 ? 1 : 11)) % 12 + 1;
    const int day = DayOfYear(next, GScViewState::kMonthStepDayOfMonth);
    const bool changed = day != view.m_nDay;
    view.m_nDay = day;
    return changed;
}

bool StepElevation(GScViewState& view, int degrees) {
    const long long sum = static_cast<long long>(view.m_nElevation) + degrees;
    const int e = static_cast<int>(
        std::clamp<long long>(sum, GScViewState::kMinElevation, GScViewState::kMaxElevation));
    if (e == view.m_nElevation) {
        return false;
    }
    view.m_nElevation = e;
    return true;
}

bool StepZoomIndex(GScViewState& view, int sign) {
    if (sign > 0 && view.m_nZoom < GScViewState::kMaxZoom) {
        ++view.m_nZoom;
        return true;
    }
    if (sign < 0 && view.m_nZoom > GScViewState::kMinZoom) {
        --view.m_nZoom;
        return true;
    }
    return false;
}

std::string TimePaneText(const GScViewState& view) {
    return ClockText(view.m_dSolarHours);
}

ViewKeyResult HandleViewKey(ViewKey key, bool ctrl, const ViewGuard& guard, GScViewState& view,
                            View3DModes& modes) {
    ViewKeyResult r;
    if (!guard.Passes()) {
        return r;
    }
    r.guardPassed = true;

    if (ctrl && key == ViewKey::R) {
        r.action = ViewKeyAction::CheckParentLinks;
        return r;
    }
    if (const std::uint32_t option = DisplayToggleOfKey(key); option != 0) {
        r.action = ViewKeyAction::ToggleDisplayOption;
        r.displayOption = option;
        return r;
    }

    switch (key) {
    case ViewKey::PageUp:
        r.redraw = view.m_nZoom < GScViewState::kMaxZoom && StepZoomIndex(view, +1);
        break;
    case ViewKey::PageDown:
        r.redraw = view.m_nZoom >= 1 && StepZoomIndex(view, -1);
        break;
    case ViewKey::Space:
        r.redraw = view.m_bViewFromSun;
        view.m_bViewFromSun = false;
        modes.m_nKeyMode = modes.m_nKeyMode == KEYMODE_VIEWPOINT ? KEYMODE_TIME : KEYMODE_VIEWPOINT;
        break;
    case ViewKey::Left:
    case ViewKey::Right: {
        const bool left = key == ViewKey::Left;
        if (modes.m_nKeyMode == KEYMODE_TIME || modes.m_nKeyMode == KEYMODE_MONTH) {
            r.timeChanged = StepTime(view, left ? -kTimeStep : kTimeStep);
            r.redraw = r.timeChanged;
        } else if (modes.m_nKeyMode == KEYMODE_VIEWPOINT) {
            StepAzimuth(view, left ? kAngleStep : -kAngleStep);
            r.redraw = true;
        }
        break;
    }
    case ViewKey::Up:
    case ViewKey::Down: {
        const int sign = key == ViewKey::Up ? 1 : -1;
        switch (modes.m_nKeyMode) {
        case KEYMODE_VIEWPOINT:
            r.redraw = StepElevation(view, sign * kAngleStep);
            break;
        case KEYMODE_LATITUDE:
            r.action = ViewKeyAction::StepLatitude;
            r.latitudeSign = sign;
            break;
        case KEYMODE_TIME:
            r.dayChanged = StepDay(view, sign);
            r.redraw = r.dayChanged;
            break;
        case KEYMODE_MONTH:
            r.dayChanged = StepMonth(view, sign);
            r.redraw = r.dayChanged;
            break;
        default:
            break;
        }
        break;
    }
    case ViewKey::Digit0:
        if (ctrl) {
            r.action = ViewKeyAction::ResetAppearance;
        } else {
            view.m_bViewFromSun = false;
            modes.m_nKeyMode = KEYMODE_VIEWPOINT;
            view.m_nAzimuth = GScViewState::kDefaultAzimuth;
            view.m_nElevation = GScViewState::kDefaultElevation;
            r.redraw = true;
        }
        break;
    case ViewKey::Digit1:
        modes.m_nKeyMode = KEYMODE_LATITUDE;
        break;
    case ViewKey::Digit2:
        modes.m_nKeyMode = KEYMODE_TIME;
        break;
    case ViewKey::Digit4:
        modes.m_nKeyMode = KEYMODE_MONTH;
        break;
    case ViewKey::Digit3:
        modes.m_nKeyMode = KEYMODE_VIEWPOINT;
        if (view.m_bViewFromSun) {
            view.m_bViewFromSun = false;
            r.redraw = true;
        }
        break;
    case ViewKey::Digit9:
        if (!view.m_bViewFromSun) {
            view.m_bViewFromSun = true;
        }
        if (modes.m_nKeyMode == KEYMODE_VIEWPOINT) {
            modes.m_nKeyMode = KEYMODE_TIME;
        }
        r.redraw = true;
        break;
    case ViewKey::I:
        modes.m_bSunMarks = !modes.m_bSunMarks;
        r.redraw = true;
        break;
    case ViewKey::C:
        r.action = ViewKeyAction::LoadClimate;
        break;
    case ViewKey::F12:
        r.action = ViewKeyAction::ShowGLInfo;
        break;
    default:
        break;
    }
    return r;
}

bool HandleViewWheel(int delta, bool cursorInView, const ViewGuard& guard, GScViewState& view,
                     bool& invalidate) {
    invalidate = false;
    if (!guard.Passes()) {
        return false;
    }
    if (cursorInView && delta != 0) {
        invalidate = StepZoomIndex(view, delta);
    }
    return true;
}

ViewSpinResult HandleViewSpin(int id, int delta, const ViewGuard& guard, GScViewState& view,
                              View3DModes& modes) {
    ViewSpinResult r;
    if (!guard.Passes() || delta == 0) {
        return r;
    }
    const int sign = delta > 0 ? 1 : -1;
    switch (id) {
    case IDC_LATITUDE_SPIN:
        modes.m_nKeyMode = KEYMODE_LATITUDE;
        r.latitudeSign = sign;
        break;
    case IDC_MONTH_SPIN:
        modes.m_nKeyMode = KEYMODE_MONTH;
        r.dayChanged = StepMonth(view, sign);
        r.redraw = r.dayChanged;
        break;
    case IDC_DAY_SPIN:
        modes.m_nKeyMode = KEYMODE_TIME;
        r.dayChanged = StepDay(view, sign);
        r.redraw = r.dayChanged;
        break;
    case IDC_TIME_SPIN:
        modes.m_nKeyMode = KEYMODE_TIME;
        r.timeChanged = StepTime(view, delta < 0 ? -kTimeStep : kTimeStep);
        r.redraw = r.timeChanged;
        break;
    case IDC_ELEVATION_SPIN:
        if (!view.m_bViewFromSun) {
            modes.m_nKeyMode = KEYMODE_VIEWPOINT;
            r.redraw = StepElevation(view, delta > 0 ? kAngleStep : -kAngleStep);
        }
        break;
    case IDC_AZIMUTH_SPIN:
        if (!view.m_bViewFromSun) {
            modes.m_nKeyMode = KEYMODE_VIEWPOINT;
            StepAzimuth(view, delta > 0 ? -kAngleStep : kAngleStep);
            r.redraw = true;
        }
        break;
    case IDC_ZOOM_SPIN:
        r.redraw = StepZoomIndex(view, delta);
        break;
    default:
        break;
    }
    return r;
}

bool ToggleViewFromSun(const ViewGuard& guard, GScViewState& view, View3DModes& modes) {
    if (!guard.Passes()) {
        return false;
    }
    view.m_bViewFromSun = !view.m_bViewFromSun;
    modes.m_nKeyMode = view.m_bViewFromSun ? KEYMODE_TIME : KEYMODE_VIEWPOINT;
    return true;
}

bool ToggleSunMarks(const ViewGuard& guard, View3DModes& modes) {
    if (!guard.Passes()) {
        return false;
    }
    modes.m_bSunMarks = !modes.m_bSunMarks;
    return true;
}

bool ToggleObjectNumbers(const ViewGuard& guard, View3DModes& modes) {
    if (!guard.Passes()) {
        return false;
    }
    modes.m_bObjectNumbers = !modes.m_bObjectNumbers;
    return true;
}

std::optional<ViewCommandState> ViewCommandStateOf(int id, const ViewGuard& guard,
                                                   const GScViewState& view,
                                                   const View3DModes& modes,
                                                   const SceneTextureFacts& textures) {
    const bool g = guard.Passes();
    switch (id) {
    case ID_VIEW_FROM_SUN:
        return ViewCommandState{g, view.m_bViewFromSun};
    case IDC_LATITUDE_SPIN:
    case IDC_MONTH_SPIN:
    case IDC_DAY_SPIN:
    case IDC_TIME_SPIN:
    case IDC_ZOOM_SPIN:
        // The latitude spin stays enabled while the latitude is locked: a click says why
        // nothing changes.
        return ViewCommandState{g, false};
    case IDC_ELEVATION_SPIN:
    case IDC_AZIMUTH_SPIN:
        return ViewCommandState{g && !view.m_bViewFromSun, false};
    case IDC_SUN_ELEVATION_SPIN:
    case IDC_SUN_AZIMUTH_SPIN:
        return ViewCommandState{false, false}; // no handler: they stay disabled
    case ID_SUN_MARKS:
        return ViewCommandState{g, modes.m_bSunMarks};
    case ID_OBJECT_NUMBERS:
        return ViewCommandState{g, modes.m_bObjectNumbers};
    case ID_SCENE_STRUCTURE:
        return ViewCommandState{g, false};
    case ID_TEX_STATISTICS:
        return ViewCommandState{g && textures.hasTexture, false};
    case ID_TEX_LINKS:
    case ID_TEX_EXPORT:
    case ID_TEX_REDIRECT_ALL:
        return ViewCommandState{g && textures.hasFileTextures, false};
    case ID_TEX_BROKEN_LINKS:
    case ID_TEX_REDIRECT_BROKEN:
        return ViewCommandState{g && textures.hasBrokenLink, false};
    case ID_COPY_VIEW3D:
        return ViewCommandState{!guard.frameMinimized && guard.ready, false};
    default:
        return std::nullopt;
    }
}

std::string ParentLinksMessage(int invalidLinks) {
    if (invalidLinks > 0) {
        return Format("Tree of object Families:\n%i invalid reference(s)", invalidLinks) +
               "\nDo you want to repair the tree?";
    }
    return "Tree of object Families:\nAll references are valid";
}

std::string ClimateLoadQuestion(const std::string& climateWindowTitle,
                                const std::string& viewFrameTitle) {
    return std::string("Do you want to load the climate data\n") +
           "(but not the geographical latitude)\n" + "from the '" + climateWindowTitle +
           "' window\n" + "to the active scene\n" + "'" + viewFrameTitle + "'?";
}

std::string SceneStructureText(const CGSc& scene) {
    const int n = std::max(scene.GetCount(), 0);
    const std::size_t un = static_cast<std::size_t>(n);
    // Parents that are objects of the scene; anything else counts as none.
    std::vector<int> parent(un, -1);
    for (int i = 0; i < n; ++i) {
        const CGOb* obj = scene.GetObjectAt(i);
        const int p = obj ? obj->GetParentIndex() : -1;
        parent[static_cast<std::size_t>(i)] = p >= 0 && p < n ? p : -1;
    }
    std::vector<std::vector<int>> children(un);
    for (int i = 0; i < n; ++i) {
        const int p = parent[static_cast<std::size_t>(i)];
        if (p >= 0) {
            children[static_cast<std::size_t>(p)].push_back(i);
        }
    }
    // Every object counts once for each ancestor; a walk stops when it returns to an
    // object it has passed (a cycle), so it takes at most n steps.
    std::vector<int> descendants(un, 0);
    std::vector<int> passedBy(un, -1);
    for (int i = 0; i < n; ++i) {
        passedBy[static_cast<std::size_t>(i)] = i;
        int p = parent[static_cast<std::size_t>(i)];
        while (p >= 0 && passedBy[static_cast<std::size_t>(p)] != i) {
            passedBy[static_cast<std::size_t>(p)] = i;
            ++descendants[static_cast<std::size_t>(p)];
            p = parent[static_cast<std::size_t>(p)];
        }
    }
    int handles = 0;
    for (const auto& c : children) {
        handles += c.empty() ? 0 : 1;
    }

    std::string text = "The structure of the active scene";
    text += Format("\n\nNumber of objects %i", n);
    text += Format("\nNumber of handles %i", handles);
    if (handles == 0) {
        return text;
    }

    text += "\n\nRoot handles and numbers of children:\n\n";
    {
        PieceList list(text);
        for (int i = 0; i < n; ++i) {
            if (parent[static_cast<std::size_t>(i)] < 0 &&
                !children[static_cast<std::size_t>(i)].empty()) {
                char buf[48];
                std::snprintf(buf, sizeof buf, "%i[%i]", i + 1,
                              descendants[static_cast<std::size_t>(i)]);
                list.StartPiece();
                list.Add(buf);
            }
        }
    }

    text += "\n\nHandles and their immediate children:\n\n";
    {
        PieceList list(text);
        for (int i = 0; i < n; ++i) {
            const std::vector<int>& kids = children[static_cast<std::size_t>(i)];
            if (kids.empty()) {
                continue;
            }
            list.StartPiece();
            list.Add(Format("%i{", i + 1));
            for (std::size_t k = 0; k < kids.size(); ++k) {
                if (k > 0) {
                    list.Add(",");
                }
                list.Add(Format("%i", kids[k] + 1));
                if (!children[static_cast<std::size_t>(kids[k])].empty()) {
                    list.Add("-");
                }
            }
            list.AddUncounted("}");
        }
    }
    return text;
}

std::string GLInfoText(const GLInfo& info) {
    auto orNone = [](const std::optional<int>& v) {
        return v ? Format("%i", *v) : std::string("none");
    };
    std::string text = "OpenGL on your PC: \n\nPF_idx " + orNone(info.pixelFormatIndex) + " (max " +
                       orNone(info.maxPixelFormatIndex) + ") ";
    text += Format("\nColor %i ", info.colorBits);
    text += Format("\nDepth %i", info.depthBits);
    text += Format("\nStencil %i ", info.stencilBits);
    text += Format("\nPalette %i ", info.palette ? 1 : 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "\nMax Viewport %i * %i", info.maxViewportWidth,
                  info.maxViewportHeight);
    text += buf;
    text += Format("\nMax Texture Size %i ", info.maxTextureSize);
    text += Format("\nMax Lights %i", info.maxLights);
    text += "\n\nGL_VENDOR: " + info.vendor;
    text += "\nGL_RENDERER: " + info.renderer;
    text += "\nGL_VERSION:  " + info.version;
    return text;
}

} // namespace korvel
