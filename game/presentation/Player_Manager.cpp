#include "game/presentation/Player_Manager.h"

#include "game/presentation/UIManager_Manager.h"

Player_Manager* Player_Manager::m_Instance = nullptr;

void Player_Manager::awake()
{
    m_Instance = this;
}

void Player_Manager::update()
{
    UIManager_Manager::m_Instance->f_BerryTextUpdate(m_Berry);
}
