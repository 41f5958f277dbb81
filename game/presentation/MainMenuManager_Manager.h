#pragma once
// The main menu's controller: opening the menu sets the match state to MENU and shows the menu panel; its
// start operation begins a match straight away (the countdown comes later in front of it).
#include "engine/core/Component.h"

namespace engine
{
class GameObject;
}

class MainMenuManager_Manager : public engine::Behaviour<MainMenuManager_Manager>
{
public:
    static MainMenuManager_Manager* m_Instance;

    engine::GameObject* m_HowToPlay = nullptr;
    engine::GameObject* m_MainMenuObject = nullptr;
    engine::GameObject* m_Upgrade = nullptr;

    void awake() override;
    void start() override;

    void f_Initialize();
    void f_StartGame();
    void f_ShowHTP();
};
