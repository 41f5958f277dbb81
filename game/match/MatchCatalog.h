#pragma once
// Loads content/match.json into a MatchTuning, refusing bad input with a ContentError that names the file and
// field, and lists the file's dangling references for the content check.
#include "game/match/MatchTuning.h"

#include <string>
#include <vector>

namespace engine
{
class ClipLibrary;
class ControllerLibrary;
class SpriteLibrary;
} // namespace engine

class MatchCatalog
{
public:
    static MatchTuning f_Load(const std::string& p_Path);
    // One line per problem: unreadable file, bad field, or an unknown sprite, clip or controller.
    static std::vector<std::string> f_Check(const std::string& p_Path, const engine::SpriteLibrary& p_Sprites,
                                            const engine::ClipLibrary& p_Clips,
                                            const engine::ControllerLibrary& p_Controllers);
    static std::string f_DefaultPath();
};
