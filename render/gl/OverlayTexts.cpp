#include "render/gl/OverlayTexts.h"

#include <algorithm>
#include <cstdio>

#include "foundation/SunTime.h"
#include "render/gl/CViewCamera.h"
#include "render/gl/GScViewState.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

std::span<const OverlayLine> EmptySceneHelpLines() {
    static const std::vector<OverlayLine> lines = {
        {0, "The scene is empty (consequently, most of the control elements are disabled)."},
        {1, "You can create new objects in this scene, or open another scene."},
        {3, "1. To create an object:"},
        {4, "Click on the combo box 'NEW' and select an object type (see its description in the "
            "Status bar)."},
        {5, "Once an object type is selected, the button 'N' becomes enabled. Click on it to "
            "create the object."},
        {6, "The object appears in this 3D window, and its name appears in the combo box "
            "'SCENE'."},
        {7, "Once an object is selected in the combo box 'SCENE', many control elements become "
            "enabled."},
        {8, "You can use them later to change the object parameters, location, colors, etc."},
        {10, "2. To open an example scene:"},
        {11, "Click on the button 'Open Doc' and open any (.kv1) file from the subdirectory "
             "'Examples' of the installation folder."},
        {13, "If it is one of your first sessions with this software product, learn the user "
             "interface:"},
        {14, "1. Move the mouse cursor to any control element (a button, a combo box, etc.) and "
             "see its description in the Status bar."},
        {15, "See also a small yellow window with a tip near the element. It appears even if the "
             "element is disabled."},
        {16, "2. Read the chapter 'Getting Started' of the file 'KV_Collection_Help.html'."},
        {17, "Open it with the menu item 'Help / HTML Help', or find it in the installation "
             "folder."},
    };
    return lines;
}

int OverlayTextWidth(std::string_view text, const OverlayFontMetrics& font) {
    int width = 0;
    for (char c : text)
        width += font.advance[static_cast<unsigned char>(c)];
    return width;
}

std::vector<OverlayLine> WrapOverlayLines(std::span<const OverlayLine> lines, int viewWidth,
                                          const OverlayFontMetrics& font) {
    constexpr int kMargin = 10;
    const int room = viewWidth - 2 * kMargin;
    std::vector<OverlayLine> wrapped;
    int added = 0;
    for (const OverlayLine& line : lines) {
        std::string_view rest = line.text;
        int n = line.line + added;
        while (OverlayTextWidth(rest, font) > room) {
            // The last blank before the room ends, else the first one after it.
            std::size_t cut = std::string_view::npos;
            for (std::size_t i = rest.find(' '); i != std::string_view::npos;
                 i = rest.find(' ', i + 1)) {
                if (cut != std::string_view::npos &&
                    OverlayTextWidth(rest.substr(0, i), font) > room)
                    break;
                cut = i;
            }
            if (cut == std::string_view::npos)
                break;
            wrapped.push_back({n++, std::string(rest.substr(0, cut))});
            const std::size_t next = rest.find_first_not_of(' ', cut);
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
            ++added;
        }
        wrapped.push_back({n, std::string(rest)});
    }
    return wrapped;
}

std::array<std::string, 3> SunMarkLines(const GScViewState& view, const ViewSun& sun,
                                        const CGSc& scene) {
    std::array<std::string, 3> lines;
    lines[0] = MonthDayText(view.m_nDay) + ",  " + ClockText(view.m_dSolarHours);

    char buf[64];
    std::snprintf(buf, sizeof buf, "A %i,  E %i", sun.azimuthRounded, sun.elevationRounded);
    lines[1] = buf;

    const double clock =
        ClockTime(view.m_nDay, view.m_dSolarHours, scene.GetLongitude(), scene.GetTimeZone(),
                  scene.GetSummerTime() != 0, scene.GetSummerStartDay());
    std::snprintf(buf, sizeof buf, "GMT%+.1f,  ", scene.GetTimeZone());
    lines[2] = buf + ClockText(clock);
    return lines;
}

CVec TextLinePoint(const CViewCamera& camera, int line, const OverlayFontMetrics& font) {
    const double hw = camera.HalfWidth();
    const double hh = camera.HalfHeight();
    const double w = std::max(camera.ViewportWidth(), 1);
    const double h = std::max(camera.ViewportHeight(), 1);
    const double x = 1.0001 * hw * 20.0 / w - hw;
    const double y =
        hh - (2.0 * (static_cast<double>(line) * font.lineHeight + font.ascent) + 20.0) * 1.0001 *
                 hh / h;
    return camera.Frame().ToGlobal(CVec(x, y, -camera.TextDepth()));
}

std::string ObjectLabelText(int index, int parentIndex, int childCount) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%i", childCount > 0 ? "_" : "", index + 1);
    std::string text = buf;
    if (parentIndex >= 0) {
        std::snprintf(buf, sizeof buf, "(%i)", parentIndex + 1);
        text += buf;
    }
    return text;
}

std::vector<ObjectLabel> ObjectLabels(const CGSc& scene, const CViewCamera& camera) {
    const int n = scene.GetCount();
    std::vector<int> children(static_cast<std::size_t>(std::max(n, 0)), 0);
    for (int i = 0; i < n; ++i) {
        const CGOb* obj = scene.GetObjectAt(i);
        const int p = obj ? obj->GetParentIndex() : -1;
        if (p >= 0 && p < n) {
            ++children[static_cast<std::size_t>(p)];
        }
    }

    std::vector<ObjectLabel> labels;
    const double D = camera.TextDepth();
    const CCS& cs = camera.Frame();
    const CVec dir = camera.ViewDir();
    for (int i = 0; i < n; ++i) {
        const CGOb* obj = scene.GetObjectAt(i);
        if (!obj) {
            continue;
        }
        const CVec c = obj->GetBoundCenter();
        double depth = -cs.ToLocal(c).z;
        // Nearer than the text depth, or behind the eye: no label.
        if (!(depth >= D)) {
            continue;
        }
        depth -= D;
        ObjectLabel label;
        label.index = i;
        label.text =
            ObjectLabelText(i, obj->GetParentIndex(), children[static_cast<std::size_t>(i)]);
        label.position = c - std::min(obj->GetBoundRadius(), depth) * dir;
        labels.push_back(std::move(label));
    }
    return labels;
}

} // namespace korvel
