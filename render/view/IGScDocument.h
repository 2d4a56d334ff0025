#pragma once

#include <string>

namespace korvel {

class CGSc;

// What the 3D view needs of the document it shows: its scene, the flag of slow drawings and
// the climate key. The scene document of the application implements it.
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
};

} // namespace korvel
