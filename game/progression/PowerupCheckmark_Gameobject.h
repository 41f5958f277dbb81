#pragma once
// One row of the potion list: its potion record and the check mark lit while that potion is worn.
#include "engine/core/Component.h"

namespace engine
{
class GameObject;
}

class Buff_GameObject;

class PowerupCheckmark_Gameobject : public engine::Behaviour<PowerupCheckmark_Gameobject>
{
public:
    // The row created last; nothing reads it.
    static PowerupCheckmark_Gameobject* m_Instance;

    Buff_GameObject* m_BuffType = nullptr;
    engine::GameObject* m_CheckMark = nullptr;

    void awake() override;
    void remapReferences(const engine::CloneMap& p_Map) override;
};
