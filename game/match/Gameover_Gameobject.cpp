/*
 * Keeps no match state itself: f_Gameover only forwards to the match controller, whose instance
 * must be set by then.
 */
#include "game/match/Gameover_Gameobject.h"

#include "game/match/GameManager_Manager.h"

Gameover_Gameobject* Gameover_Gameobject::m_Instance = nullptr;

void Gameover_Gameobject::awake()
{
    m_Instance = this;
}

void Gameover_Gameobject::f_Gameover()
{
    GameManager_Manager::m_Instance->f_GameOver();
}
