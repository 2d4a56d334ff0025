#include "app/CoordTexts.h"

namespace korvel {

namespace {

struct CoordText {
    const char* name;
    const char* description;
};

const CoordText kCoords[kCoordCount] = {
    {"x", "x-coordinate of the selected object in its own CS"},
    {"y", "y-coordinate of the selected object in its own CS"},
    {"z", "z-coordinate of the selected object in its own CS"},
    {"E1", "Euler angle E1: rotation of the object's own CS on Z-axis of the parent CS"},
    {"E2", "Euler angle E2: rotation of the object's own CS on its X-axis (after E1-, but "
           "before E3-rotation)"},
    {"E3", "Euler angle E3: rotation of the object's own CS on its Z-axis"},
    {"X", "X-coordinate of the origin of the object's own CS in the parent CS"},
    {"Y", "Y-coordinate of the origin of the object's own CS in the parent CS"},
    {"Z", "Z-coordinate of the origin of the object's own CS in the parent CS"},
};

} // namespace

std::string GetCoordName(int k) {
    return k >= 0 && k < kCoordCount ? kCoords[k].name : "coordinate ?";
}

std::string GetCoordDescription(int k) {
    return k >= 0 && k < kCoordCount ? kCoords[k].description : "coordinate description ?";
}

} // namespace korvel
