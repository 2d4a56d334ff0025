#pragma once

namespace korvel {

// Parameter kind 'd': a real number on a grid of `steps` equal intervals between
// min and max. The record keeps the number of steps, not the step size.
// A non-finite argument to any setter changes nothing and reports no change.
class CParD {
public:
    double min = 0.0;
    double max = 10.0;
    int steps = 10;
    double value = 1.0;

    CParD() = default;
    // A step size s is converted to a number of steps (SetStep).
    CParD(const double& min_, const double& max_, const double& stepSize, const double& value_);

    double Clamp(const double& v) const;
    // Number of steps from a step size; true when it changed.
    bool SetStep(const double& s);
    bool Set(const double& min_, const double& max_, const double& stepSize, const double& value_);
    bool SetValue(const double& v);
    // To the grid point below or above, limited to min and max.
    bool StepDown();
    bool StepUp();
    bool Step(const int& sign);

    friend bool operator==(const CParD&, const CParD&) = default;
};

} // namespace korvel
