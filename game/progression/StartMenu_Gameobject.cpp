/*
 * Activates or deactivates the owning object by comparing two ids.
 */
#include "game/progression/StartMenu_Gameobject.h"

#include "engine/core/GameObject.h"

void StartMenu_Gameobject::f_CheckID(int p_ID)
{
    gameObject()->setActive(p_ID == m_ID);
}
