#include "game/progression/Fragment_Manager.h"

Fragment_Manager* Fragment_Manager::m_Instance = nullptr;

void Fragment_Manager::awake()
{
    m_Instance = this;
}
