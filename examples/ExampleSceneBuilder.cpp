/*
 * Adds named, parameterised objects to a scene and then colours, textures, flags or lifts them by
 * index. Add builds and checks an object while the builder still owns it, and only a faultless one
 * enters the scene. Nothing here throws on a refusal: each problem becomes a message in the error
 * list, and the caller gets -1, null or no change. Callers should therefore read the errors after
 * a series of steps.
 */
#include "examples/ExampleSceneBuilder.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "render/texture/CTx.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

std::string Describe(const CGOb& obj) {
    return "'" + obj.GetName() + "' (" + obj.GetTypeName() + ")";
}

} // namespace

ExampleSceneBuilder::ExampleSceneBuilder(CGSc& scene) : m_scene(scene) {}

bool ExampleSceneBuilder::SetParam(CGOb& obj, const GObParamValue& v) {
    int index = -1;
    for (int i = 0; i < obj.GetParamCount(); ++i) {
        if (obj.GetParamName(i) == v.name) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        Fail(Describe(obj) + " has no parameter " + std::string(v.name));
        return false;
    }
    const GObParamKind kind = obj.GetParamKind(index);
    bool took = false;
    switch (kind.kind) {
    case GOBPAR_N: {
        const int value = static_cast<int>(std::lround(v.value));
        obj.SetParamN(kind.index, value);
        // The value is read back, since the setter reports nothing here. The second test catches
        // fractions: 2.5 rounds to 3, which the object may accept, yet 3 is not what was asked.
        took = obj.GetParamN(kind.index) == value && value == v.value;
        break;
    }
    case GOBPAR_I: {
        const int value = static_cast<int>(std::lround(v.value));
        obj.SetParamI(kind.index, value);
        took = obj.GetParamI(kind.index) == value && value == v.value;
        break;
    }
    case GOBPAR_D:
        obj.SetParamD(kind.index, v.value);
        took = std::fabs(obj.GetParamD(kind.index) - v.value) < 1e-9;
        break;
    // A parameter of another kind is not set and is reported below as refused.
    default:
        break;
    }
    if (!took) {
        Fail(Describe(obj) + " refused " + std::string(v.name) + " = " + std::to_string(v.value));
    }
    return took;
}

int ExampleSceneBuilder::Add(std::string_view className, std::string name,
                             std::initializer_list<GObParamValue> values, const GObPlacement& at) {
    const int type = m_types.FindClass(className);
    std::unique_ptr<CGOb> obj = type < 0 ? nullptr : m_types.CreateObjectOfType(type);
    if (!obj) {
        Fail("no object type " + std::string(className));
        return -1;
    }
    obj->SetName(std::move(name));
    bool ok = true;
    for (const GObParamValue& v : values) {
        // SetParam stands before && so that it runs even after a failure; one call then reports
        // every refused value, not just the first.
        ok = SetParam(*obj, v) && ok;
    }
    if (obj->IsInvalid() || obj->GetVertexCount() == 0) {
        Fail(Describe(*obj) + " has no valid shape");
        ok = false;
    }
    // Checked before the object is added, so an object cannot name itself or a later one as its
    // parent.
    if (at.parent >= m_scene.GetCount() || at.parent < -1) {
        Fail(Describe(*obj) + ": no parent object " + std::to_string(at.parent));
        ok = false;
    } else if (at.parent >= 0) {
        const CGOb* parent = m_scene.GetObjectAt(at.parent);
        if (at.refCS < -1 || at.refCS >= parent->GetRefCSCount()) {
            Fail(Describe(*obj) + ": " + Describe(*parent) + " has no frame " +
                 std::to_string(at.refCS));
            ok = false;
        }
    } else if (at.refCS != -1) {
        Fail(Describe(*obj) + ": an object of the scene hangs from frame -1 only");
        ok = false;
    }
    // The scene is untouched up to here. Returning destroys the rejected object, along with any
    // values it had already taken.
    if (!ok) {
        return -1;
    }
    // Taken before the move, which leaves obj empty; the placing below works through this pointer.
    CGOb* placed = obj.get();
    const int index = m_scene.AddObject(std::move(obj));
    placed->SetParentIndex(at.parent);
    placed->SetRefCSIndex(at.refCS);
    placed->StoreEuler({Radians(at.eulerDeg.x), Radians(at.eulerDeg.y), Radians(at.eulerDeg.z)});
    placed->StoreOrigin(at.origin);
    // Comes last, once the parent, frame, angles and origin are all stored.
    placed->UpdateOwnCS();
    return index;
}

CGOb* ExampleSceneBuilder::Object(int i) {
    CGOb* obj = m_scene.GetObjectAt(i);
    if (!obj) {
        // Records the error here, so the callers simply return on null and it is not reported
        // twice.
        Fail("no object " + std::to_string(i));
    }
    return obj;
}

void ExampleSceneBuilder::ZoneColor(int obj, int zone, float r, float g, float b, float a) {
    CGOb* o = Object(obj);
    if (!o) {
        return;
    }
    if (zone < 0 || zone >= o->GetZoneCount()) {
        Fail(Describe(*o) + " has no zone " + std::to_string(zone));
        return;
    }
    o->SetZoneColor(zone, r, g, b, a);
    o->ApplyZoneColors();
}

void ExampleSceneBuilder::AllZonesColor(int obj, float r, float g, float b, float a) {
    CGOb* o = Object(obj);
    if (!o) {
        return;
    }
    for (int z = 0; z < o->GetZoneCount(); ++z) {
        ZoneColor(obj, z, r, g, b, a);
    }
}

void ExampleSceneBuilder::ZoneTexture(int obj, int zone, std::unique_ptr<CTx> texture) {
    CGOb* o = Object(obj);
    if (!o) {
        return;
    }
    // The null test comes first, so an empty pointer is not passed on to the object.
    if (!texture || !o->SetZoneTexture(zone, std::move(texture))) {
        Fail(Describe(*o) + ": zone " + std::to_string(zone) + " took no texture");
    }
}

void ExampleSceneBuilder::Flags(int obj, std::uint32_t mask, bool on) {
    CGOb* o = Object(obj);
    if (!o) {
        return;
    }
    for (int bit = 0; bit < 32; ++bit) {
        // SetFlag takes a bit number, not a mask, so a mask of 5 becomes calls for bits 0 and 2.
        if (mask & (std::uint32_t{1} << bit)) {
            o->SetFlag(bit, on);
        }
    }
}

void ExampleSceneBuilder::LiftTo(int obj, double z) {
    CGOb* o = Object(obj);
    if (!o) {
        return;
    }
    // A parent's frame could be tilted or raised, so shifting the origin's z would not set a
    // height in the scene; without vertices the lowest z would stay infinite.
    if (o->GetParentIndex() != -1 || o->GetVertexCount() == 0) {
        Fail(Describe(*o) + " cannot be lifted");
        return;
    }
    double lowest = std::numeric_limits<double>::infinity();
    for (const CVec& v : o->GetVertices()) {
        lowest = std::min(lowest, v.z);
    }
    CVec origin = o->GetOrigin();
    // Shifts by the difference: with the lowest vertex at -1.5 and z = 0 the origin rises by 1.5.
    origin.z += z - lowest;
    o->StoreOrigin(origin);
    o->UpdateOwnCS();
}

} // namespace korvel
