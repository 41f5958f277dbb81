#include "engine/core/Random.h"

namespace engine
{

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::seed(std::uint64_t seed)
{
    engine_.seed(seed);
}

int Random::integer(int n)
{
    if (n <= 0)
    {
        return 0;
    }
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = std::mt19937_64::max() - (std::mt19937_64::max() % bound + 1) % bound;
    std::uint64_t draw = engine_();
    while (draw > limit)
    {
        draw = engine_();
    }
    return static_cast<int>(draw % bound);
}

int Random::range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    return minInclusive + integer(maxExclusive - minInclusive);
}

float Random::real(float lo, float hi)
{
    // 24 bits of the draw over a closed unit interval, so both ends occur.
    constexpr std::uint64_t kSteps = (1u << 24);
    const double u = static_cast<double>(engine_() % (kSteps + 1)) / static_cast<double>(kSteps);
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

} // namespace engine
