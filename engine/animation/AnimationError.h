#pragma once
// A fault in an animation controller file: the message names the file, the field (as a JSON path such as
// "clips.strike1.curves[2].keys[1]") and what is wrong with it, so a content author can go straight to it.
#include <stdexcept>
#include <string>

namespace engine
{

class AnimationError : public std::runtime_error
{
public:
    AnimationError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? std::string() : field + ": ") + problem)
    {
    }
};

} // namespace engine
