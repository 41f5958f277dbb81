/*
 * Holds a potion row's references and, on cloning, remaps its check mark; m_BuffType is not
 * remapped here.
 */
#include "game/progression/PowerupCheckmark_Gameobject.h"

PowerupCheckmark_Gameobject* PowerupCheckmark_Gameobject::m_Instance = nullptr;

void PowerupCheckmark_Gameobject::awake()
{
    m_Instance = this;
}

void PowerupCheckmark_Gameobject::remapReferences(const engine::CloneMap& p_Map)
{
    m_CheckMark = p_Map.remap(m_CheckMark);
}
