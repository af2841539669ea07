// The game's random generator: a small PCG (permuted congruential) generator
// of our own, so one seed gives one sequence on every platform.
#pragma once

#include <cstdint>
#include <cstring>

namespace zk {

class Random {
public:
    // Any seed; the game seeds from the seconds since midnight.
    void seed(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        state_ = 0;
        next();
        state_ += bits ^ 0x9E3779B97F4A7C15ULL;
        next();
    }
    // Uniform over [0, 1) in single precision: 24 random bits.
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

private:
    std::uint32_t next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
        const auto rotation = static_cast<std::uint32_t>(old >> 59);
        return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
    }
    std::uint64_t state_ = 0x853C49E6748FEA9BULL;
};

}  // namespace zk
