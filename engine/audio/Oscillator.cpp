/*
 * Builds the shared sine table once and sets up an oscillator's starting state.
 */
#include "engine/audio/Oscillator.h"

#include <array>
#include <cmath>

namespace engine
{

const float* Oscillator::table()
{
    // The extra last entry lets interpolation read t[i + 1] at the final index.
    static const std::array<float, kTableSize + 1> sines = []
    {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
        {
            t[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kTableSize));
        }
        return t;
    }();
    return sines.data();
}

// Zero is replaced because xorshift would stay at zero forever.
Oscillator::Oscillator(SoundRecipe::Wave wave, float duty, std::uint32_t seed)
    : wave_(wave), duty_(duty), state_(seed != 0 ? seed : 0x9e3779b9u), table_(table())
{
}

} // namespace engine
