#pragma once

// Scenes built in code for the collector engine's tests and benchmark: houses with
// collectors on their roofs, fields of inclined and tracking arrays among random buildings,
// and the obstacles of every kind the shading meets (hidden ones, non-shadowers, arrays
// outside the system, objects riding on tracking shields). Random placement uses the C
// runtime's generator with fixed seeds, so every scene is the same on every run.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/CCrtRand.h"
#include "foundation/SunTime.h"
#include "scene/CGOb.h"
#include "scene/CGOb_2D_C.h"
#include "scene/CGOb_2D_Rect.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/CGOb_3D_Cyl.h"
#include "scene/CGOb_3D_Sph.h"
#include "scene/CGOb_Bld_41.h"
#include "scene/CGOb_Bld_42.h"
#include "scene/CGOb_Bld_43.h"
#include "scene/CGOb_Bld_44.h"
#include "scene/CGOb_RArr.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"

namespace korvel::test {

// A uniform value in [lo, hi) from the generator.
inline double Uniform(CCrtRand& r, double lo, double hi) {
    return lo + (hi - lo) * (r.Next() / 32768.0);
}

// Adds an object placed at (x, y, z) and turned by e1 radians about the vertical; returns it.
inline CGOb* Place(CGSc& scene, std::unique_ptr<CGOb> obj, double x, double y, double z = 0.0,
                   double e1 = 0.0) {
    CGOb* o = scene.GetObjectAt(scene.AddObject(std::move(obj)));
    o->SetOriginXYZ(0, x);
    o->SetOriginXYZ(1, y);
    o->SetOriginXYZ(2, z);
    if (e1 != 0.0)
        o->SetEulerAngle(0, e1);
    return o;
}

// Hangs obj from reference frame ref of scene object parent (placed at once).
inline void Attach(CGSc& scene, CGOb* obj, int parent, int ref) {
    obj->SetParentIndex(parent);
    obj->SetRefCSIndex(ref);
    scene.MarkLinksChanged();
    obj->UpdateOwnCS();
}

// One of the four building types with random sizes.
inline std::unique_ptr<CGOb> RandomBuilding(CCrtRand& r) {
    const double dX = Uniform(r, 6.0, 14.0);
    const double dY = Uniform(r, 6.0, 14.0);
    const double hw = Uniform(r, 3.0, 9.0);
    switch (r.Next() % 4) {
    case 0:
        return std::make_unique<CGOb_Bld_41>(dX, dY, hw, hw + Uniform(r, 0.5, 3.0), 0.4, 0.6, 0.3);
    case 1:
        return std::make_unique<CGOb_Bld_42>(dX, dY, hw, 0.0, Uniform(r, 1.0, 4.0), 0.5, 0.4);
    case 2:
        return std::make_unique<CGOb_Bld_43>(dX, dY, hw, 2.0, Uniform(r, 1.5, 4.0), 0.5, 0.5);
    default:
        return std::make_unique<CGOb_Bld_44>(dX, dX, hw, 2.0, Uniform(r, 1.5, 4.0), 0.6);
    }
}

// n random buildings in a ring between rMin and rMax around (cx, cy).
inline void AddRandomBuildings(CGSc& scene, CCrtRand& r, int n, double cx, double cy, double rMin,
                               double rMax) {
    for (int k = 0; k < n; ++k) {
        const double a = Uniform(r, 0.0, 2.0 * kPi);
        const double d = Uniform(r, rMin, rMax);
        Place(scene, RandomBuilding(r), cx + d * std::cos(a), cy + d * std::sin(a), 0.0,
              Uniform(r, -0.6, 0.6));
    }
}

// Gable houses (ridge along Y at the centre, roofs facing east and west, turned so that one
// roof faces south-east) with an inclined array lying on one roof plane, plus trees and a
// garden wall. Each house's array is a child of the house's first roof frame. Members of
// one system: all arrays (same size, parallel roofs).
inline void BuildRoofScene(CGSc& scene, int houses = 3) {
    CCrtRand r(7);
    for (int h = 0; h < houses; ++h) {
        const double x = -20.0 + 16.0 * h;
        const double y = Uniform(r, -2.0, 2.0);
        CGOb* house =
            Place(scene, std::make_unique<CGOb_Bld_42>(9.0, 12.0, 5.0, 0.0, 3.0, 0.5, 0.4), x, y,
                  0.0, 0.5);
        const int hi = scene.IndexOf(house);
        // 4 x 3 collectors of 1.0 x 1.6 lying on the roof, 0.15 above it, and a chimney
        // standing among them (its walls' planes cut through the collectors beside it).
        CGOb* arr = Place(scene, std::make_unique<CGOb_RArrI>(4, 3, 1.0, 1.6, 0.2, 0.3, 0.15, 0.0),
                          0.0, 0.0, 0.0);
        Attach(scene, arr, hi, 0);
        CGOb* chimney = Place(scene, std::make_unique<CGOb_3D_Box>(0.5, 0.6, 1.8), 0.0, 0.3, -0.4);
        Attach(scene, chimney, hi, 0);
    }
    // Trees (cones and spheres on trunks) and a wall.
    Place(scene, std::make_unique<CGOb_3D_Cyl>(10, 0.0, 2.5, 7.0), -12.0, -9.0, 1.0);
    Place(scene, std::make_unique<CGOb_3D_Sph>(10, 6, 3.0), 5.0, -11.0, 5.0);
    Place(scene, std::make_unique<CGOb_3D_Box>(30.0, 0.4, 2.5), 0.0, -15.0, 0.0);
}

// Rows of inclined arrays on the ground (row-to-row shading) with random buildings around.
// iA > 0 faces south (-Y); e1 turns the whole field.
inline void BuildInclinedField(CGSc& scene, std::uint32_t seed, int rows, int nx, int ny,
                               int buildings, double iA = 30.0, double e1 = 0.0) {
    CCrtRand r(seed);
    for (int k = 0; k < rows; ++k) {
        const double ry = -6.0 * k;
        Place(scene, std::make_unique<CGOb_RArrI>(nx, ny, 1.2, 0.8, 0.3, 0.4, 0.6, iA),
              ry * std::sin(e1), ry * std::cos(e1), 0.0, e1);
    }
    AddRandomBuildings(scene, r, buildings, 0.0, -3.0 * rows, 14.0, 40.0);
}

// Fields of tracking shields among buildings, with a one-sided flat array (not a shadower),
// an inclined array (an obstacle of the tracking system) and a sphere riding on shield 4 of
// the first tracking array.
inline void BuildTrackingField(CGSc& scene, std::uint32_t seed, int arrays, int n, int buildings) {
    CCrtRand r(seed);
    for (int k = 0; k < arrays; ++k)
        Place(scene, std::make_unique<CGOb_RArrT>(n, n, k % 3 - 1, 2.0, 1.5, 1.6, 2.0, 2.5, 0.4),
              -15.0 + 18.0 * k, 2.0 * k, 0.0);
    AddRandomBuildings(scene, r, buildings, 0.0, 0.0, 18.0, 45.0);
    Place(scene, std::make_unique<CGOb_RArr>(2, 2, 1.0, 1.0, 0.5, 0.5, 0.2), 8.0, -10.0, 0.0);
    Place(scene, std::make_unique<CGOb_RArrI>(2, 1, 1.0, 1.0, 0.5, 0.5, 0.5, 20.0), -8.0, -12.0);
    CGOb* ball = Place(scene, std::make_unique<CGOb_3D_Sph>(8, 5, 0.3), 0.0, 0.0, 0.0);
    Attach(scene, ball, 0, 4);
}

// A mixed scene: an inclined system of two arrays (one of another size, so an obstacle),
// a tracking array (an obstacle that follows the sun), a hidden box (still a shadower), a
// non-shadowing wall, a circular disc with a non-shadowing zone, and buildings.
inline void BuildMixedScene(CGSc& scene, std::uint32_t seed) {
    CCrtRand r(seed);
    Place(scene, std::make_unique<CGOb_RArrI>(4, 3, 1.0, 1.0, 0.4, 0.8, 0.5, 35.0), 0.0, 0.0);
    Place(scene, std::make_unique<CGOb_RArrI>(4, 2, 1.0, 1.0, 0.4, 0.8, 1.5, 35.0), 0.5, -6.0);
    Place(scene, std::make_unique<CGOb_RArrI>(2, 2, 1.5, 1.0, 0.4, 0.8, 0.5, 35.0), 7.0, 1.0);
    Place(scene, std::make_unique<CGOb_RArrT>(2, 2, 0, 1.0, 1.0, 1.5, 1.5, 1.6, 0.2), -7.0, -3.0);
    // A pole among the collectors: the planes of its sides cut through the elements beside it.
    Place(scene, std::make_unique<CGOb_3D_Box>(0.3, 0.3, 4.0), 0.7, -2.8, 0.0);
    CGOb* box = Place(scene, std::make_unique<CGOb_3D_Box>(2.0, 2.0, 3.0), -3.0, 6.0, 0.0);
    box->SetFlag(FlagBit(GOB_HIDE_SURFACE), true);
    CGOb* wall = Place(scene, std::make_unique<CGOb_2D_Rect>(6.0, 3.0), 3.0, -9.0, 0.0);
    wall->SetEulerAngle(1, 0.5 * kPi);
    wall->SetFlag(FlagBit(GOB_NO_SHADOWER), true);
    CGOb* disc = Place(scene, std::make_unique<CGOb_2D_C>(36, 2.0), -2.0, -8.0, 2.5);
    disc->SetEulerAngle(1, 1.2);
    disc->SetZoneFlag(1, FlagBit(GOBZ_NO_SHADOWER), true);
    disc->ApplyZoneColors();
    AddRandomBuildings(scene, r, 8, 0.0, -3.0, 12.0, 30.0);
}

} // namespace korvel::test
