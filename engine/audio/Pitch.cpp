/*
 * Turns note names into frequencies by counting semitones from A4.
 */
#include "engine/audio/Pitch.h"

#include <cmath>

namespace engine
{

std::optional<float> Pitch::parseNote(std::string_view name)
{
    if (name.size() < 2 || name.size() > 3)
    {
        return std::nullopt;
    }
    // Semitones above C within the octave, for the letters A to G.
    static constexpr int kLetterOffset[7] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = name[0];
    if (letter < 'A' || letter > 'G')
    {
        return std::nullopt;
    }
    int semitone = kLetterOffset[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
    {
        ++semitone;
        ++at;
    }
    else if (name[at] == 'b')
    {
        --semitone;
        ++at;
    }
    // Exactly one digit must remain; the length test comes first, so "A#" is refused without
    // reading past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9')
    {
        return std::nullopt;
    }
    const int octave = name[at] - '0';
    // "C#5" gives 12 * 6 + 1 = 73, four semitones above 69, so about 554.4 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * ratio(static_cast<float>(midi - 69));
}

float Pitch::ratio(float semitones)
{
    return std::exp2(semitones / 12.0f);
}

} // namespace engine
