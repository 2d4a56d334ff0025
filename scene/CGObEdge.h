#pragma once

namespace korvel {

// An edge of an object's mesh: two indexes into the object's vertex array.
struct CGObEdge {
    int v0 = 0;
    int v1 = 0;

    friend bool operator==(const CGObEdge&, const CGObEdge&) = default;
};

} // namespace korvel
