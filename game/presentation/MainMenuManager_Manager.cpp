/*
 * Switches between the menu, help and upgrade panels and sets the match controller's state to
 * match.
 */
#include "game/presentation/MainMenuManager_Manager.h"

#include "engine/core/GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/enumerator/Enumerator.h"

MainMenuManager_Manager* MainMenuManager_Manager::m_Instance = nullptr;

void MainMenuManager_Manager::awake()
{
    m_Instance = this;
}

void MainMenuManager_Manager::start()
{
    // GameManager_Manager::m_Instance must be set by now, since f_Initialize writes to it.
    f_Initialize();
}

void MainMenuManager_Manager::f_Initialize()
{
    GameManager_Manager::m_Instance->m_GameState = Enumerator::GAME_STATE::MENU;
    m_MainMenuObject->setActive(true);
}

void MainMenuManager_Manager::f_StartGame()
{
    GameManager_Manager::m_Instance->f_Initialize();
    m_HowToPlay->setActive(false);
    m_Upgrade->setActive(true);
    m_MainMenuObject->setActive(false);
}

void MainMenuManager_Manager::f_ShowHTP()
{
    // Help is shown together with the menu panel, and f_StartGame hides both.
    m_MainMenuObject->setActive(true);
    m_HowToPlay->setActive(true);
}
