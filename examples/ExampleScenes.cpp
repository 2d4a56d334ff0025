// The example scenes. Every value is set through the objects' own edit cycle (see
// ExampleSceneBuilder), so a scene that the program would refuse cannot be written.
//
// Textures are made as the program makes them before any 3D view exists: no side above
// 2^6 texels. A file is read with the size limit of the program's GL context, which is
// 2^6 until the first view reports its own, so these scenes save back unchanged
// whenever they are opened.

#include "examples/ExampleScenes.h"

#include <array>

#include "examples/ExampleSceneBuilder.h"
#include "render/texture/CTx.h"
#include "render/texture/CTx2_Brick.h"
#include "render/texture/CTxTyped.h"
#include "render/texture/TextureTypeRegistry.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

// Zones shared by the building types: roof upper sides, roof undersides, walls, floor.
constexpr int kRoofZone = 0;
constexpr int kEavesZone = 1;
constexpr int kWallZone = 2;
constexpr int kFloorZone = 3;

// Frames the building types offer to children: the roof planes first, then the four
// walls (front, left, right, back).
constexpr int kBld41Roof = 0;
constexpr int kBld42LeftRoof = 0;
constexpr int kBld44FrontWall = 4;

struct Colour {
    float r, g, b;
};

constexpr Colour kTerracotta{0.62f, 0.24f, 0.16f};
constexpr Colour kSlate{0.30f, 0.32f, 0.36f};
constexpr Colour kEaves{0.50f, 0.40f, 0.32f};
constexpr Colour kFloor{0.45f, 0.45f, 0.45f};
constexpr Colour kBark{0.36f, 0.25f, 0.16f};
constexpr Colour kLeaves{0.22f, 0.48f, 0.18f};

void BuildingColours(ExampleSceneBuilder& b, int obj, Colour walls, Colour roof) {
    b.ZoneColor(obj, kRoofZone, roof.r, roof.g, roof.b);
    b.ZoneColor(obj, kEavesZone, kEaves.r, kEaves.g, kEaves.b);
    b.ZoneColor(obj, kWallZone, walls.r, walls.g, walls.b);
    b.ZoneColor(obj, kFloorZone, kFloor.r, kFloor.g, kFloor.b);
}

// A tree: a trunk standing on the ground at (x, y) and a round crown hanging from it.
void AddTree(ExampleSceneBuilder& b, const std::string& name, double x, double y, double trunk,
             double crown) {
    const int t =
        b.Add("CGOb_3D_Cyl", name + " trunk", {{"n", 12}, {"rt", 0.2}, {"rb", 0.3}, {"h", trunk}},
              GObPlacement::InScene({x, y, 0.0}));
    b.AllZonesColor(t, kBark.r, kBark.g, kBark.b);
    const int c = b.Add("CGOb_3D_Sph", name + " crown", {{"r", crown}},
                        GObPlacement::On(t, -1, {0.0, 0.0, trunk + 0.6 * crown}));
    b.AllZonesColor(c, kLeaves.r, kLeaves.g, kLeaves.b);
}

ExampleSceneResult Finish(std::unique_ptr<CGSc> scene, const ExampleSceneBuilder& b) {
    ExampleSceneResult result;
    result.errors = b.Errors();
    if (scene->CheckParentLinks(false) != 0) {
        result.errors.push_back("the scene has invalid parent links");
    }
    scene->SetSelected(-1);
    scene->UpdateExtent();
    result.scene = std::move(scene);
    return result;
}

} // namespace

ExampleSceneResult BuildHouseExample() {
    auto scene = std::make_unique<CGSc>();
    scene->SetLatitude(48.2);
    scene->SetLongitude(16.4);
    scene->SetTimeZone(1.0);
    ExampleSceneBuilder b(*scene);

    // Turned by 90 degrees the ridge runs east-west and the left roof plane faces south.
    const int house = b.Add("CGOb_Bld_42", "House",
                            {{"dX", 8.0},
                             {"dY", 12.0},
                             {"hw", 6.0},
                             {"xt", 0.0},
                             {"hr", 3.0},
                             {"ex", 0.5},
                             {"ey", 0.5}},
                            GObPlacement::InScene({}, {90.0, 0.0, 0.0}));
    BuildingColours(b, house, {0.93f, 0.89f, 0.80f}, kTerracotta);
    b.ZoneTexture(house, kWallZone, std::make_unique<CTx2_Brick>(kTxNew));

    // 24 modules of 1.0 x 1.6 m in portrait, parallel to the south roof plane.
    b.Add("CGOb_RArrI", "Collectors",
          {{"nx", 8},
           {"ny", 3},
           {"dX", 1.0},
           {"dY", 1.6},
           {"gX", 0.1},
           {"gY", 0.1},
           {"hZ", 0.1},
           {"iA", 0.0}},
          GObPlacement::On(house, kBld42LeftRoof));

    // The chimney stands in the house's own frame, through the north roof plane.
    const int chimney = b.Add("CGOb_3D_Box", "Chimney", {{"dX", 0.6}, {"dY", 0.6}, {"dZ", 4.5}},
                              GObPlacement::On(house, -1, {2.0, 3.0, 5.5}));
    b.AllZonesColor(chimney, 0.55f, 0.27f, 0.20f);

    AddTree(b, "Walnut", -10.0, -9.0, 3.0, 2.5);
    return Finish(std::move(scene), b);
}

ExampleSceneResult BuildStreetExample() {
    auto scene = std::make_unique<CGSc>();
    scene->SetLatitude(52.5);
    scene->SetLongitude(13.4);
    scene->SetTimeZone(1.0);
    ExampleSceneBuilder b(*scene);

    const int road = b.Add("CGOb_2D_Rect", "Road", {{"dX", 80.0}, {"dY", 8.0}},
                           GObPlacement::InScene({0.0, 0.0, 0.02}));
    b.AllZonesColor(road, 0.32f, 0.32f, 0.34f);

    // North side: the fronts face south, onto the street.
    const int office = b.Add("CGOb_Bld_41", "Office (flat roof)",
                             {{"dX", 14.0},
                              {"dY", 10.0},
                              {"hf", 9.0},
                              {"hb", 9.0},
                              {"ex", 0.3},
                              {"ef", 0.3},
                              {"eb", 0.3}},
                             GObPlacement::InScene({-28.0, 11.0, 0.0}));
    BuildingColours(b, office, {0.80f, 0.82f, 0.85f}, kSlate);
    // Rows of modules tilted by 30 degrees toward the south on the flat roof.
    b.Add("CGOb_RArrI", "Office collectors",
          {{"nx", 6},
           {"ny", 3},
           {"dX", 1.6},
           {"dY", 1.0},
           {"gX", 0.3},
           {"gY", 1.5},
           {"hZ", 0.3},
           {"iA", 30.0}},
          GObPlacement::On(office, kBld41Roof));

    const int gable = b.Add("CGOb_Bld_42", "Gable house",
                            {{"dX", 9.0},
                             {"dY", 11.0},
                             {"hw", 7.0},
                             {"xt", 0.0},
                             {"hr", 4.0},
                             {"ex", 0.4},
                             {"ey", 0.4}},
                            GObPlacement::InScene({-12.0, 10.5, 0.0}));
    BuildingColours(b, gable, {0.95f, 0.85f, 0.62f}, kTerracotta);

    const int halfHip = b.Add("CGOb_Bld_43", "Half-hipped house",
                              {{"dX", 10.0},
                               {"dY", 12.0},
                               {"hw", 6.5},
                               {"ft", 3.0},
                               {"hr", 4.0},
                               {"ex", 0.5},
                               {"eb", 0.5}},
                              GObPlacement::InScene({3.0, 11.0, 0.0}));
    BuildingColours(b, halfHip, {0.86f, 0.90f, 0.80f}, {0.45f, 0.20f, 0.15f});

    const int hipped =
        b.Add("CGOb_Bld_44", "Hipped house",
              {{"dX", 12.0}, {"dY", 10.0}, {"hw", 8.0}, {"ft", 3.0}, {"hr", 3.5}, {"ex", 0.6}},
              GObPlacement::InScene({20.0, 10.0, 0.0}));
    BuildingColours(b, hipped, {0.90f, 0.80f, 0.75f}, kSlate);
    // The oriel stands out of the front wall: its own -Y axis points away from the wall.
    const int oriel =
        b.Add("CGOb_BlF_Orl", "Oriel",
              {{"nw", 3}, {"rwp", 1.5}, {"hw", 2.5}, {"hr", 1.2}, {"ex", 0.2}, {"ey", 0.2}},
              GObPlacement::On(hipped, kBld44FrontWall, {0.0, -0.5, 0.0}, {0.0, -90.0, 0.0}));
    BuildingColours(b, oriel, {0.90f, 0.80f, 0.75f}, kSlate);

    // South side: turned to face north, onto the street.
    const int longHouse = b.Add("CGOb_Bld_42", "Long house",
                                {{"dX", 9.0},
                                 {"dY", 16.0},
                                 {"hw", 6.0},
                                 {"xt", 0.0},
                                 {"hr", 3.5},
                                 {"ex", 0.5},
                                 {"ey", 0.5}},
                                GObPlacement::InScene({-20.0, -11.0, 0.0}, {90.0, 0.0, 0.0}));
    BuildingColours(b, longHouse, {0.93f, 0.89f, 0.80f}, kTerracotta);
    b.Add("CGOb_RArrI", "Long house collectors",
          {{"nx", 10},
           {"ny", 3},
           {"dX", 1.0},
           {"dY", 1.6},
           {"gX", 0.1},
           {"gY", 0.1},
           {"hZ", 0.1},
           {"iA", 0.0}},
          GObPlacement::On(longHouse, kBld42LeftRoof));

    // A shed roof falling toward the south, covered with a one-sided array.
    const int shed = b.Add("CGOb_Bld_41", "Workshop (shed roof)",
                           {{"dX", 12.0},
                            {"dY", 10.0},
                            {"hf", 9.0},
                            {"hb", 6.0},
                            {"ex", 0.3},
                            {"ef", 0.3},
                            {"eb", 0.3}},
                           GObPlacement::InScene({0.0, -11.0, 0.0}, {180.0, 0.0, 0.0}));
    BuildingColours(b, shed, {0.75f, 0.78f, 0.70f}, kSlate);
    b.Add("CGOb_RArr", "Workshop roof modules",
          {{"nx", 6}, {"ny", 4}, {"dX", 1.6}, {"dY", 1.0}, {"gX", 0.1}, {"gY", 0.1}, {"hZ", 0.1}},
          GObPlacement::On(shed, kBld41Roof));

    // A pyramid roof: the ridge of the hipped roof shrinks to a point.
    const int pyramid =
        b.Add("CGOb_Bld_44", "Pavilion (pyramid roof)",
              {{"dX", 10.0}, {"dY", 10.0}, {"hw", 5.0}, {"ft", 5.0}, {"hr", 4.0}, {"ex", 0.5}},
              GObPlacement::InScene({18.0, -10.5, 0.0}, {180.0, 0.0, 0.0}));
    BuildingColours(b, pyramid, {0.96f, 0.94f, 0.88f}, {0.25f, 0.40f, 0.35f});

    // A field of two-axis trackers east of the street.
    b.Add("CGOb_RArrT", "Tracker field",
          {{"nx", 4},
           {"ny", 3},
           {"ST", 0},
           {"dX", 3.0},
           {"dY", 2.0},
           {"gX", 2.5},
           {"gY", 2.0},
           {"hC", 2.5},
           {"Ex", 0.5}},
          GObPlacement::InScene({52.0, 0.0, 0.0}));

    AddTree(b, "Lime 1", -18.8, 5.2, 3.0, 1.4);
    AddTree(b, "Lime 2", -9.0, -5.2, 3.0, 1.4);
    AddTree(b, "Lime 3", 11.0, 5.2, 3.0, 1.4);
    AddTree(b, "Lime 4", 30.0, -5.2, 3.0, 1.4);
    return Finish(std::move(scene), b);
}

ExampleSceneResult BuildGalleryExample() {
    auto scene = std::make_unique<CGSc>();
    ExampleSceneBuilder b(*scene);
    const ObjectTypeRegistry& types = b.Types();
    const TextureTypeRegistry textures;

    // Rows by kind: flat shapes (a little above the ground), solids (standing on the
    // ground, each with one of the procedural texture types on all its zones), buildings,
    // collector arrays.
    struct Row {
        int first;
        int last;
        double y;
        double pitch;
        bool lift;
        double liftTo;
        bool textured;
    };
    constexpr std::array<Row, 4> kRows{{{0, 8, 0.0, 20.0, true, 0.05, false},
                                        {9, 18, 30.0, 20.0, true, 0.0, true},
                                        {19, 22, 60.0, 25.0, false, 0.0, false},
                                        {24, 26, -30.0, 20.0, false, 0.0, false}}};
    constexpr int kOrielType = 23;
    constexpr int kOrielHost = 20; // the gable-roof building
    constexpr int kHostFrontWall = 2;

    int host = -1;
    int texture = 0;
    const auto nextTexture = [&]() {
        // The picture type needs a file: the gallery leaves it out.
        while (texture < textures.GetCount() && textures.GetRow(texture)->className == "CTx2_BMP") {
            ++texture;
        }
        return texture < textures.GetCount() ? texture++ : -1;
    };
    for (const Row& row : kRows) {
        const int n = row.last - row.first + 1;
        for (int t = row.first; t <= row.last; ++t) {
            const double x = (t - row.first - (n - 1) / 2.0) * row.pitch;
            const int obj = b.Add(types.GetObjectTypeClassName(t), types.GetObjectTypeName(t), {},
                                  GObPlacement::InScene({x, row.y, 0.0}));
            if (obj < 0) {
                continue;
            }
            if (row.lift) {
                b.LiftTo(obj, row.liftTo);
            }
            if (t == kOrielHost) {
                host = obj;
            }
            if (const int tt = row.textured ? nextTexture() : -1; tt >= 0) {
                const CGOb* o = b.Object(obj);
                for (int z = 0; o && z < o->GetZoneCount(); ++z) {
                    b.ZoneTexture(obj, z, textures.Create(tt));
                }
            }
        }
    }
    // The oriel is a fragment of a building: it hangs on the front wall of the gable-roof
    // building, its own -Y axis pointing out of the wall.
    b.Add(types.GetObjectTypeClassName(kOrielType), types.GetObjectTypeName(kOrielType), {},
          GObPlacement::On(host, kHostFrontWall, {0.0, -1.0, 0.0}, {0.0, -90.0, 0.0}));
    return Finish(std::move(scene), b);
}

std::span<const ExampleSceneEntry> ExampleSceneEntries() {
    static constexpr std::array<ExampleSceneEntry, 3> kEntries{{
        {"house.kv1", &BuildHouseExample},
        {"street.kv1", &BuildStreetExample},
        {"gallery.kv1", &BuildGalleryExample},
    }};
    return kEntries;
}

} // namespace korvel
