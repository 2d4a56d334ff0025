#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class CGSc;

// A scene of the Examples folder, or the errors that kept it from being built.
struct ExampleSceneResult {
    std::unique_ptr<CGSc> scene;
    std::vector<std::string> errors;

    bool IsOk() const { return scene != nullptr && errors.empty(); }
};

// A house with a gable roof whose south plane carries an inclined collector array, a
// chimney and a tree that shades the roof late in the day.
ExampleSceneResult BuildHouseExample();
// A street of buildings with shed, gable, half-hipped, hipped and pyramid roofs, an
// oriel, inclined arrays on a flat roof, an array parallel to a pitched roof, a roof
// covered with a one-sided array, a field of sun-tracking arrays and trees.
ExampleSceneResult BuildStreetExample();
// One object of every object type with its default parameters, laid out in rows by
// kind; the solids show the procedural textures, the oriel hangs on a building wall.
ExampleSceneResult BuildGalleryExample();

// The example scenes by file name, in the order they are written.
struct ExampleSceneEntry {
    std::string_view fileName;
    ExampleSceneResult (*build)();
};
std::span<const ExampleSceneEntry> ExampleSceneEntries();

} // namespace korvel
