#pragma once

#include <string>

namespace korvel {

class CGSc;

// What the 3D view needs of the document it shows: its scene, the flag of slow drawings, the
// climate key, the latitude step and the report of a new day. The scene document of the
// application implements it.
class IGScDocument {
public:
    virtual ~IGScDocument() = default;

    virtual CGSc& GetScene() = 0;
    // The last timed drawing of the document took more than 500 ms.
    virtual bool IsSlowDrawing() const = 0;
    virtual void SetSlowDrawing(bool slow) = 0;

    // The climate key 'C' of a view whose frame has the given title: while the Climate and
    // Irradiance window is open, asks whether to take its climate table into the scene and,
    // on Yes, takes it. True when the scene's climate was replaced. The base does nothing.
    virtual bool LoadClimateFromClimateWindow(const std::string& viewFrameTitle) {
        (void)viewFrameTitle;
        return false;
    }

    // The latitude key ('1' then UP / DOWN) or spin of a view: the scene's latitude one degree
    // north (sign > 0) or south, unless the scene's latitude is locked. True when it changed
    // (the document is then modified, its views updated and the 'solar' windows told). The
    // base does nothing.
    virtual bool StepLatitude(int sign) {
        (void)sign;
        return false;
    }
    // A view of this document shows another day (a day or month step): the 'solar' windows
    // that follow the active view are told. The base does nothing.
    virtual void OnViewDayChanged() {}
};

} // namespace korvel
