#include "game/presentation/PostGameManager_Manager.h"

#include "game/match/GameManager_Manager.h"
#include "game/match/enumerator/Enumerator.h"
#include "game/presentation/CameraGameObject_GameObject.h"
#include "game/presentation/MainMenuManager_Manager.h"

PostGameManager_Manager* PostGameManager_Manager::m_Instance = nullptr;

void PostGameManager_Manager::awake()
{
    m_Instance = this;
}

void PostGameManager_Manager::f_EndGame()
{
    GameManager_Manager* game = GameManager_Manager::m_Instance;
    game->m_GameState = Enumerator::GAME_STATE::ENDGAME;
    game->m_ListActiveEnemies.clear();
    // Back to the menu with the camera swinging home, ready for the next start.
    CameraGameObject_GameObject::m_Instance->f_Reset();
    MainMenuManager_Manager::m_Instance->f_Initialize();
}
