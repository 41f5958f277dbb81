#pragma once
// Loads the seven upgrade and potion records of content/buffs.json into Buff_GameObject components on new
// objects under a parent, refusing bad input with a ContentError that names the file and field, and lists the
// file's dangling references for the content check.
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Scene;
class SpriteLibrary;
} // namespace engine
class Buff_GameObject;

class BuffCatalog
{
public:
    // The records in file order, one per UPGRADE_TYPE.
    static std::vector<Buff_GameObject*> f_Load(engine::Scene& p_Scene, engine::GameObject* p_Parent,
                                                const std::string& p_Path);
    static std::vector<std::string> f_Check(const std::string& p_Path, const engine::SpriteLibrary& p_Sprites);
    static std::string f_DefaultPath();
};
