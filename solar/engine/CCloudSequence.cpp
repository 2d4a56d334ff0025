/*
 * Finds a repeatable pattern of clear and cloudy samples by trying consecutive seeds, and replays
 * it on demand. Find keeps the seed and its clear share but not the samples; Factors draws them
 * again in the same order through the same IsClear test, so it needs the prob and samples that
 * Find was given.
 */
#include "solar/engine/CCloudSequence.h"

#include <cmath>
#include <cstdint>

#include "foundation/CCrtRand.h"

namespace korvel {

bool CCloudSequence::IsClear(int randValue, double prob) {
    return randValue * (1.0 / 32767) <= prob;
}

CCloudSequence CCloudSequence::Find(double prob, int cloudYear, int day, int samples) {
    CCloudSequence best;
    double bestDiff = 1.0;
    for (int k = 0; k < kCandidates; ++k) {
        // Consecutive days get adjacent blocks of 30 seeds: year 1, day 2 tries 11010 to 11039.
        const int seed = k + (365 * cloudYear + day) * 30;
        CCrtRand rng(static_cast<std::uint32_t>(seed));
        int clear = 0;
        for (int j = 0; j < samples; ++j)
            if (IsClear(rng.Next(), prob))
                ++clear;
        const double share = samples > 0 ? static_cast<double>(clear) / samples : 0.0;
        const double diff = std::fabs(share - prob);
        if (diff < bestDiff) {
            bestDiff = diff;
            best.m_nSeed = seed;
            best.m_dClearShare = share;
        }
    }
    return best;
}

void CCloudSequence::Factors(double prob, int samples, double* out) const {
    CCrtRand rng(static_cast<std::uint32_t>(m_nSeed));
    for (int j = 0; j < samples; ++j)
        out[j] = IsClear(rng.Next(), prob) ? 1.0 : 0.0;
}

} // namespace korvel
