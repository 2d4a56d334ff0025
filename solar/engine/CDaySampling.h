#pragma once

// The 10-minute sampling of one day, symmetric about solar noon (the sampling fields of
// CWndFunc_SolRad, set by its SetupDaySteps). Used by the Solar Day and Solar Year runs.

namespace korvel {

class CDaySampling {
public:
    CDaySampling() = default;

    // SetupDaySteps: h := HalfDayLength(latitude, day) (hours from noon to sunset);
    // half span H := (int)(h + 0.99); span divisions := (int)(2 H); half steps
    // n := (int)(h * 60) / 10; samples := 2 n + 1; sampled half span := n * 10 / 60 h;
    // the day has steps when n > 1. A latitude that gives no finite half-day length
    // (NaN) gives a day without steps.
    static CDaySampling Setup(double latitude, int day);
    // The same from a half-day length h in hours (0 .. 12; anything else counts as 0).
    static CDaySampling FromHalfDayLength(double h);

    bool HasSteps() const { return m_bDayHasSteps; }
    double HalfSpan() const { return m_dHalfSpan; }
    int SpanDivisions() const { return m_nSpanDivisions; }
    int HalfSteps() const { return m_nHalfSteps; }
    int Samples() const { return m_nSamples; }
    double SampledHalfSpan() const { return m_dSampledHalfSpan; }

    // Time of sample j of the Solar Day window, hours from noon: the window's argument
    // j, equally spaced from -sampled half span to +sampled half span (the plot base's
    // SetArgRange: the first and the last exactly, j (max - min) / (samples - 1) + min
    // between them).
    double ArgTime(int j) const;
    // Time of sample s of a Solar Year sample day: s * g_dSolarTimeStepH - sampled half span.
    double StepTime(int s) const;

private:
    double m_dHalfSpan = 0.0;
    int m_nSpanDivisions = 0;
    int m_nHalfSteps = 0;
    int m_nSamples = 1;
    double m_dSampledHalfSpan = 0.0;
    bool m_bDayHasSteps = false;
};

} // namespace korvel
