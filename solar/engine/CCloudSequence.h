#pragma once

// The "random clouds" sky of the Solar Day window (CWndFunc_DayRad): each 10-minute sample
// is either clear (direct factor 1) or cloudy (0). Of 30 candidate seeds of the C runtime's
// generator (CCrtRand) for the cloud year and the day, the one whose share of clear
// samples comes nearest to the clear-sky probability is kept, so that one year and day
// always give the same sky.

namespace korvel {

class CCloudSequence {
public:
    static constexpr int kCandidates = 30;
    static constexpr int kCloudYears = 30;

    CCloudSequence() = default;

    // Seed search: for k = 0 .. 29, seed := k + (365 * cloudYear + day) * 30; a sample is
    // clear when rand() * (1 / 32767) <= prob; the seed whose clear share (clear samples /
    // samples) differs least from prob wins, the first on ties.
    static CCloudSequence Find(double prob, int cloudYear, int day, int samples);

    int Seed() const { return m_nSeed; }
    double ClearShare() const { return m_dClearShare; }

    // The direct factors of the first `samples` samples for the kept seed: 1 clear, 0
    // cloudy (the same sequence as in the search, so their share is ClearShare).
    void Factors(double prob, int samples, double* out) const;

    // Whether one value of the generator makes a clear sample.
    static bool IsClear(int randValue, double prob);

private:
    int m_nSeed = 1;
    double m_dClearShare = 0.5;
};

} // namespace korvel
