#pragma once
// Note names for recipes: "A4" is 440 Hz, "C#5" and "Db5" name the same key, octaves 0 to 9; and semitone
// arithmetic for transposition and sweeps.
#include <optional>
#include <string_view>

namespace engine
{

class Pitch
{
public:
    // Frequency of a note name, or nothing when the text is not one.
    static std::optional<float> parseNote(std::string_view name);
    // The frequency ratio of a number of semitones (12 = one octave up).
    static float ratio(float semitones);
};

} // namespace engine
