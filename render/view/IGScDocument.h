#pragma once

namespace korvel {

class CGSc;

// What the 3D view needs of the document it shows: its scene and the flag of slow drawings.
// The scene document of the application implements it.
class IGScDocument {
public:
    virtual ~IGScDocument() = default;

    virtual CGSc& GetScene() = 0;
    // The last timed drawing of the document took more than 500 ms.
    virtual bool IsSlowDrawing() const = 0;
    virtual void SetSlowDrawing(bool slow) = 0;
};

} // namespace korvel
