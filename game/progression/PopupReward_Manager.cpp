/*
 * Shows the reward popup by lighting the icons whose m_ID matches the reward and setting the
 * amount text before the popup is activated.
 */
#include "game/progression/PopupReward_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/progression/StartMenu_Gameobject.h"

#include <string>

PopupReward_Manager* PopupReward_Manager::m_Instance = nullptr;

void PopupReward_Manager::awake()
{
    m_Instance = this;
}

void PopupReward_Manager::f_ShowPopup(int p_ID, int p_Amount)
{
    // A kind that matches no icon leaves them all hidden, though the popup still opens.
    for (StartMenu_Gameobject* icon : m_RewardType)
    {
        icon->gameObject()->setActive(icon->m_ID == p_ID);
    }
    m_AddedText->text = "+" + std::to_string(p_Amount);
    m_Popup->setActive(true);
}
