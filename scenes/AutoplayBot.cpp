/*
 * Plays the game through its own input, as a state machine stepped once a frame and driven by the
 * match's game state. f_Step picks the action, f_Click and f_Tap send a press and release, and
 * m_Cooldown spaces them out. The figures of a match are gathered while it runs and printed by
 * f_Report when the menu returns, which is also when the match counts as played. The run ends when
 * f_Step returns false, either because enough matches were reported or because f_CanPlay gave up.
 */
#include "scenes/AutoplayBot.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/progression/Energy_Manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

AutoplayBot::AutoplayBot(int p_Matches, std::uint64_t p_Seed) : m_Matches(p_Matches), m_Random(p_Seed) {}

bool AutoplayBot::f_Step(engine::Application& p_App)
{
    if (m_Played >= m_Matches)
    {
        return false;
    }
    GameManager_Manager* match = GameManager_Manager::m_Instance;
    Player_GameObject* hero = Player_GameObject::m_Instance;
    // The menu opens itself on the scene's first frame; a click before that would be undone.
    if (match == nullptr || hero == nullptr || p_App.frameCount() < kSettleFrames)
    {
        return true;
    }
    // Counted down before the switch, so a tap that sets 14 allows the next one exactly 14 steps
    // later, about 4 a second at 60 frames.
    m_Cooldown = std::max(0, m_Cooldown - 1);
    switch (match->m_GameState)
    {
    case Enumerator::GAME_STATE::MENU:
        // m_InMatch tells a return from a match from the first visit to the menu, so each match is
        // reported once.
        if (m_InMatch)
        {
            f_Report();
            m_InMatch = false;
            // Checked again here because f_Report has just raised m_Played; otherwise the bot
            // could click into one match too many.
            if (m_Played >= m_Matches)
            {
                return false;
            }
        }
        if (!f_CanPlay(p_App))
        {
            return false;
        }
        // The cooldown starts only after a click that was sent, so a control that is not available
        // is tried again on the next frame.
        if (m_Cooldown == 0 && f_Click(p_App, "PlayButton"))
        {
            m_Cooldown = kTapInterval;
        }
        break;
    case Enumerator::GAME_STATE::GAME:
        // The first frame of a match clears the figures left by the one before. Later returns to
        // GAME within the same match keep them.
        if (!m_InMatch)
        {
            m_InMatch = true;
            m_Frames = 0;
            m_Taps = 0;
            m_Wrong = 0;
            m_BestCombo = 0;
            m_Level = 0;
        }
        ++m_Frames;
        m_Score = match->m_Score;
        // Kept as a maximum, since the value at the end of the match may be lower than its peak.
        m_BestCombo = std::max(m_BestCombo, hero->m_Combo);
        m_Level = std::max(m_Level, hero->m_Level);
        if (m_Cooldown == 0 && !match->m_ListActiveEnemies.empty())
        {
            f_Tap(p_App);
            m_Cooldown = kTapInterval;
        }
        break;
    case Enumerator::GAME_STATE::ENDGAME:
        // Read again here to pick up points added after the last GAME frame.
        m_Score = match->m_Score;
        if (m_Cooldown == 0 && match->m_ContinueMenu->activeInHierarchy() &&
            f_Click(p_App, "ContinueDeclineButton"))
        {
            m_Cooldown = kTapInterval;
        }
        // The rating notice may cover the results; the bot closes it, then goes back to the menu.
        else if (m_Cooldown == 0 && (f_Click(p_App, "RatingCloseButton") || f_Click(p_App, "ResultsMenuButton")))
        {
            m_Cooldown = kTapInterval;
        }
        break;
    case Enumerator::GAME_STATE::PAUSED:
        break;
    }
    return true;
}

// True means only that there is no reason to give up; whether the control can be pressed is left
// to f_Click. Giving up logs the reason and asks the application to quit with code 1.
bool AutoplayBot::f_CanPlay(engine::Application& p_App)
{
    const engine::GameObject* play = p_App.scene()->find("PlayButton");
    const auto* button = play != nullptr ? play->getComponent<engine::Button>() : nullptr;
    // Until the balances have loaded the control is off for want of energy; only a settled menu that shows
    // it tells (during the countdown the menu is hidden and the spent energy may already be gone).
    if (button == nullptr || button->interactable || !play->activeInHierarchy() || p_App.busy())
    {
        m_NoEnergyFrames = 0;
        return true;
    }
    // The count must be unbroken, as the branch above resets it: 59 such frames still return true
    // and the 60th ends the run.
    if (++m_NoEnergyFrames < kNoEnergyFrames)
    {
        return true;
    }
    const Energy_Manager* energy = Energy_Manager::m_Instance;
    const std::string wait = energy != nullptr && energy->m_TimerText != nullptr && !energy->m_TimerText->text.empty()
                                 ? "; the next one recharges in " + energy->m_TimerText->text
                                 : "";
    p_App.log().error("autoplay: no energy left to start a match" + wait);
    p_App.quit(1);
    return false;
}

// Presses and releases at the point the application reports for the named control. Without a point
// it returns false and drops the error text, because callers simply try again or try another
// control.
bool AutoplayBot::f_Click(engine::Application& p_App, const char* p_Control)
{
    engine::Vec2 point;
    std::string error;
    if (!p_App.controlPoint(p_Control, point, error))
    {
        return false;
    }
    p_App.input().press(point);
    p_App.input().release(point);
    return true;
}

void AutoplayBot::f_Tap(engine::Application& p_App)
{
    const Player_GameObject* hero = Player_GameObject::m_Instance;
    const Enemy_GameObject* front = GameManager_Manager::m_Instance->m_ListActiveEnemies.front();
    // An enemy exactly level with the hero counts as standing on the right.
    const bool standsRight =
        front->gameObject()->transform().position().x >= hero->gameObject()->transform().position().x;
    // A NORMAL enemy is answered on the side where it stands, the other types on the opposite
    // side.
    bool right = front->m_Type == Enumerator::ENEMY_TYPE::NORMAL ? standsRight : !standsRight;
    // A draw from 0 to 1 exceeds 0.93 about 7 times in 100, and the side is then flipped on
    // purpose.
    if (std::uniform_real_distribution<double>(0.0, 1.0)(m_Random) > kAccuracy)
    {
        right = !right;
        ++m_Wrong;
    }
    const engine::Input& input = p_App.input();
    // On a 720 by 1280 screen this is x 540 or 180 at y 896, the middle of the chosen half.
    const engine::Vec2 point(static_cast<float>(input.screenWidth()) * (right ? 0.75f : 0.25f),
                             static_cast<float>(input.screenHeight()) * 0.7f);
    p_App.input().press(point);
    p_App.input().release(point);
    ++m_Taps;
}

void AutoplayBot::f_Report()
{
    ++m_Played;
    // Seconds come from frames spent in the GAME state, so pauses and the results screen are left
    // out: 1800 frames print as 30.00.
    std::printf("{\"match\":%d,\"score\":%g,\"seconds\":%.2f,\"taps\":%d,\"wrongTaps\":%d,\"bestCombo\":%d,"
                "\"level\":%d}\n",
                m_Played, static_cast<double>(m_Score), static_cast<double>(m_Frames) / 60.0, m_Taps, m_Wrong,
                m_BestCombo, m_Level);
    // Flushed so that a program reading the output through a pipe gets each line as its match
    // ends.
    std::fflush(stdout);
}
