#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CVec.h"
#include "scene/ObjectTypeRegistry.h"

namespace korvel {

class CGOb;
class CGSc;
class CTx;

// One parameter of a new object, by its short name ("dX", "nx", ...).
struct GObParamValue {
    std::string_view name;
    double value = 0.0;
};

// Where a new object hangs: its parent (-1: the scene), the frame of the parent it
// hangs from (-1: the parent's own frame moved by its shift), the origin of its own
// frame in that frame, and its Z-X-Z Euler angles in degrees.
struct GObPlacement {
    int parent = -1;
    int refCS = -1;
    CVec origin;
    CVec eulerDeg;

    // Hanging from the scene (the world frame).
    static GObPlacement InScene(const CVec& origin = {}, const CVec& eulerDeg = {}) {
        return {-1, -1, origin, eulerDeg};
    }
    // Hanging from frame refCS of object parent.
    static GObPlacement On(int parent, int refCS, const CVec& origin = {},
                           const CVec& eulerDeg = {}) {
        return {parent, refCS, origin, eulerDeg};
    }
};

// Fills a scene the way a user would: each object is made with its type's defaults,
// its parameters are set one after another through the object's own edit cycle (so a
// value the type refuses is noticed, not silently replaced), and it is hung from its
// parent's frame and placed. Every refusal is recorded as an error.
class ExampleSceneBuilder {
public:
    explicit ExampleSceneBuilder(CGSc& scene);

    // Adds an object of the type with this class name ("CGOb_Bld_42"); the index of
    // the new object, or -1 (and an error) when the type is unknown, a value is refused
    // or the parent and its frame do not exist. Parents must be added before children.
    int Add(std::string_view className, std::string name,
            std::initializer_list<GObParamValue> values, const GObPlacement& at);

    // Null (and an error) for an index that names no object.
    CGOb* Object(int i);

    // The colour of one zone, or of every zone of the object.
    void ZoneColor(int obj, int zone, float r, float g, float b, float a = 1.0f);
    void AllZonesColor(int obj, float r, float g, float b, float a = 1.0f);
    // Gives the zone the texture.
    void ZoneTexture(int obj, int zone, std::unique_ptr<CTx> texture);
    // Sets or clears object flags (GOB_* masks).
    void Flags(int obj, std::uint32_t mask, bool on);
    // Moves an object that hangs from the scene up or down so that its lowest vertex lies
    // at the height z (solids whose own origin is their centre stand on the ground).
    void LiftTo(int obj, double z);

    const ObjectTypeRegistry& Types() const { return m_types; }
    // Errors met so far, in order; empty when every step went as asked.
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    bool SetParam(CGOb& obj, const GObParamValue& v);
    void Fail(std::string message) { m_errors.push_back(std::move(message)); }

    CGSc& m_scene;
    ObjectTypeRegistry m_types;
    std::vector<std::string> m_errors;
};

} // namespace korvel
