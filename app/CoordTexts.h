#pragma once

#include <string>

namespace korvel {

// The nine placement coordinates of an object as the coordinate combo lists them: k 0..2 the
// shift x, y, z in the own CS, 3..5 the Euler angles E1, E2, E3, 6..8 the origin X, Y, Z in the
// parent CS. Other k answer "coordinate ?" and "coordinate description ?".
inline constexpr int kCoordCount = 9;
std::string GetCoordName(int k);
std::string GetCoordDescription(int k);

} // namespace korvel
