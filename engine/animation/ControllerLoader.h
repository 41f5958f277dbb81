#pragma once
// Reads one animation controller from its JSON form (the format is described in content/animation/README.md).
// Every fault throws AnimationError naming the file and the field: unknown keys, wrong types, a state, clip,
// parameter or event that does not exist, key or event times outside the clip, keys out of order.
// A file may instead extend another controller, copying it whole and renaming sprite ids by prefix
// ("spriteSwap"), which is how each hero skin gets its own animation set from one authored machine.
#include "engine/animation/AnimatorController.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

class ControllerLoader
{
public:
    // The name of the controller another file extends, or empty when the file stands alone.
    static std::string baseOf(const nlohmann::json& root, const std::string& file);
    // A stand-alone controller.
    static AnimatorController parse(const nlohmann::json& root, const std::string& name,
                                    const std::string& file);
    // A controller that extends base: a copy of it under the new name with its sprite ids renamed.
    static AnimatorController derive(const nlohmann::json& root, const AnimatorController& base,
                                     const std::string& name, const std::string& file);
    // Reads and parses a file's JSON text; throws AnimationError when it is unreadable or not JSON.
    static nlohmann::json readFile(const std::string& path);
};

} // namespace engine
