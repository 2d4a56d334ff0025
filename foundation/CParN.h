#pragma once

namespace korvel {

// Parameter kind 'n': a count with a range, stepping by one. Changing it changes
// an object's topology. Every setter clamps and reports whether the value moved.
class CParN {
public:
    int min;
    int max;
    int value;

    // max is raised to min when smaller; value is clamped.
    CParN(const int& min_, const int& max_, const int& value_);

    int Clamp(const int& v) const;
    bool SetValue(const int& v);
    bool Dec();
    bool Inc();

    friend bool operator==(const CParN&, const CParN&) = default;
};

} // namespace korvel
