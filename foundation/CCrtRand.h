#pragma once

#include <cstdint>

namespace korvel {

// The seeded pseudo-random sequence of the classic C runtime (values 0..32767):
// state := state * 214013 + 2531011 (mod 2^32), result (state >> 16) & 0x7FFF.
// Textures, the landscape's glints and the clouds reseed a fresh instance before
// every use, so equal inputs give equal results.
class CCrtRand {
public:
    static constexpr int kMax = 32767;

    CCrtRand() = default;
    explicit CCrtRand(std::uint32_t seed) : m_state(seed) {}

    void Seed(std::uint32_t seed) { m_state = seed; }
    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_state = 1;
};

} // namespace korvel
