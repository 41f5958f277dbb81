#pragma once
// Every animation controller of the game, loaded from the *.json files of one folder (content/animation);
// a controller's name is its file's name without ".json". Files that extend another are built after their
// base. A faulty file is reported (log and errors()) and left out; the others still load.
// validate() is the content check: load faults plus every sprite id a clip shows that the sprite library
// does not know.
#include "engine/animation/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Log;
class SpriteLibrary;

class ControllerLibrary
{
public:
    explicit ControllerLibrary(Log* log = nullptr);

    // The game's controller folder in the source tree.
    static std::string defaultDirectory();

    // Loads every *.json of the folder, in name order; false when any file (or the folder) is faulty.
    bool load(const std::string& directory);
    // Adds one controller from JSON text (tests, tools); false and an error entry when it is faulty.
    bool addFromText(const std::string& name, std::string_view jsonText);

    const AnimatorController* find(std::string_view name) const;
    std::vector<std::string> names() const;
    const std::vector<std::string>& errors() const { return errors_; }

    // One line per problem: every load error, then every unknown sprite id.
    std::vector<std::string> validate(const SpriteLibrary& sprites) const;

private:
    void fail(std::string message);
    void add(AnimatorController controller);

    Log* log_;
    std::vector<std::unique_ptr<AnimatorController>> controllers_;
    std::vector<std::string> errors_;
};

} // namespace engine
