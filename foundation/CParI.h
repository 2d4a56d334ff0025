#pragma once

namespace korvel {

// Parameter kind 'i': a stepped integer. The step is at most max - min and is
// otherwise stored as given (0 or negative steps are kept).
class CParI {
public:
    int min = 1;
    int max = 10;
    int step = 1;
    int value = 1;

    CParI() = default;
    CParI(const int& min_, const int& max_, const int& step_, const int& value_);

    int Clamp(const int& v) const;
    // step := min(s, max - min); true when the step changed.
    bool SetStep(const int& s);
    // Builds a record as the constructor does and takes all four fields from it;
    // false only when nothing changed.
    bool Set(const int& min_, const int& max_, const int& step_, const int& value_);
    bool SetValue(const int& v);
    bool StepDown();
    bool StepUp();
    // StepDown for a negative sign, StepUp for a positive one, false for 0.
    bool Step(const int& sign);

    friend bool operator==(const CParI&, const CParI&) = default;
};

} // namespace korvel
