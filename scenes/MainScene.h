#pragma once
// Builds the main scene "KTZ_Composite": the match world (camera rig, backdrops, lines, hero, enemy
// templates, effects and pools), the match screen and the minimal main menu from content/layout.json, the
// records of content/buffs.json and content/skins.json, the managers, and every binding of controls,
// animation events and listeners. Authored values come from content/; the builder only wires them. Bad
// content throws ContentError.
#include <filesystem>
#include <functional>
#include <string>

namespace engine
{
class Scene;
}

class MainScene
{
public:
    static constexpr const char* kName = "KTZ_Composite";

    // Builds into an empty scene from the given content folder and finishes building it (the skin is worn
    // once the singletons exist). p_More adds further parts (the core loop, the backend) before the scene
    // finishes building, so that their components are wired before they wake.
    static void f_Build(engine::Scene& p_Scene, const std::filesystem::path& p_ContentDir,
                        const std::function<void(engine::Scene&)>& p_More = {});
};
