#pragma once

// The benchmark city: gable houses in a grid of blocks, all turned alike; every fifth house
// carries an inclined array of 4 x 5 collectors tilted 15 degrees on its south-east roof
// (one system). 50 houses make a 10 x 5 grid (10 arrays, 200 elements); more houses make a
// grid 20 wide.

#include <memory>

#include "foundation/CCrtRand.h"
#include "scene/CGOb_Bld_42.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGSc.h"
#include "tests/solar/engine/SolarTestScenes.h"

namespace korvel::bench {

inline void BuildCity(CGSc& scene, int houses = 50) {
    CCrtRand r(2024);
    const int columns = houses <= 50 ? 10 : 20;
    const int rows = (houses + columns - 1) / columns;
    for (int k = 0; k < houses; ++k) {
        const double x = -10.0 * (columns - 1) + 20.0 * (k % columns) + test::Uniform(r, -2.0, 2.0);
        const double y = -12.5 * (rows - 1) + 25.0 * (k / columns) + test::Uniform(r, -2.0, 2.0);
        const double hw = test::Uniform(r, 5.0, 12.0);
        // One roof pitch for all, so that the roof arrays form one system.
        CGOb* house =
            test::Place(scene, std::make_unique<CGOb_Bld_42>(10.0, 14.0, hw, 0.0, 3.5, 0.5, 0.5), x,
                        y, 0.0, 0.35);
        if (k % 5 == 2) {
            CGOb* arr = test::Place(
                scene, std::make_unique<CGOb_RArrI>(4, 5, 0.9, 1.5, 0.1, 0.5, 0.2, 15.0), 0.0, 0.0);
            test::Attach(scene, arr, scene.IndexOf(house), 0);
        }
    }
}

} // namespace korvel::bench
