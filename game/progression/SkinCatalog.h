#pragma once
// Loads the wardrobe skins of content/skins.json into Clothes_Scriptable components on new objects under a
// parent, in wardrobe order, resolving each skin's animation set and hit sounds; bad input and unknown
// references are refused with a ContentError naming the file and field. The check lists every problem.
#include <string>
#include <vector>

namespace engine
{
class ClipLibrary;
class ControllerLibrary;
class GameObject;
class Scene;
} // namespace engine
class Clothes_Scriptable;

class SkinCatalog
{
public:
    static std::vector<Clothes_Scriptable*> f_Load(engine::Scene& p_Scene, engine::GameObject* p_Parent,
                                                   const std::string& p_Path, const engine::ClipLibrary& p_Clips,
                                                   const engine::ControllerLibrary& p_Controllers);
    static std::vector<std::string> f_Check(const std::string& p_Path, const engine::ClipLibrary& p_Clips,
                                            const engine::ControllerLibrary& p_Controllers);
    static std::string f_DefaultPath();
};
