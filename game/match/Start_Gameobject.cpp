/*
 * Prepares the hero while the countdown overlay runs, then hides the overlay and passes control to
 * the match controller.
 */
#include "game/match/Start_Gameobject.h"

#include "engine/core/GameObject.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/presentation/Audio_Manager.h"

Start_Gameobject* Start_Gameobject::m_Instance = nullptr;

void Start_Gameobject::awake()
{
    m_Instance = this;
}

void Start_Gameobject::f_StartCountdown()
{
    // Sent and not awaited: the countdown goes on whatever the backend answers.
    CurrencyManager_Manager::m_Instance->f_RemoveVirtualCurrencyRequest("EN", 1);
    // Runs before both apply calls, so the reset cannot clear what they set on the hero.
    Player_GameObject::m_Instance->f_Reset();
    GameManager_Manager::m_Instance->f_ApplyPotion();
    GameManager_Manager::m_Instance->f_ApplyBuff();
}

void Start_Gameobject::f_PlayCountDown()
{
    Audio_Manager::m_Instance->f_PlayOneShot(m_CountdownClip);
}

void Start_Gameobject::f_CountdownDone()
{
    // This only switches the overlay off; the start sound and the match start below still follow.
    m_Parent->setActive(false);
    Audio_Manager::m_Instance->f_PlayOneShot(m_StartClip);
    GameManager_Manager::m_Instance->f_Initialize();
}
