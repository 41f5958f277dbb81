/*
 * Feeds the berry balance to the HUD each frame and decides when the rating notice appears.
 */
#include "game/presentation/Player_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/platform/Preferences.h"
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

void Player_Manager::f_OpenRating()
{
    m_MatchCount += 1;
    engine::Preferences& preferences = *platform().preferences;
    // The key records that the notice was shown, not that a review was given, so later matches
    // stay silent.
    if (m_MatchCount >= 2 && !preferences.hasKey("Reviewed"))
    {
        m_Notice->setActive(true);
        preferences.setString("Reviewed", "Reviewed");
    }
}
