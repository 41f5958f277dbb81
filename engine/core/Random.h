#pragma once
// The game's random numbers: a uniform integer in 0 to n-1, and a uniform real between two bounds with both
// bounds included. Seedable, so that a seeded run replays exactly.
#include <cstdint>
#include <random>

namespace engine
{

class Random
{
public:
    explicit Random(std::uint64_t seed = std::random_device{}());

    void seed(std::uint64_t seed);
    // A uniform integer in [0, n); 0 when n <= 0.
    int integer(int n);
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A uniform real in [lo, hi], both bounds reachable.
    float real(float lo, float hi);

private:
    std::mt19937_64 engine_;
};

} // namespace engine
