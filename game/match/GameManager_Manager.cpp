/*
 * Runs a match as a queue of enemies in which index 0 is the one to strike. Starting fills the
 * lines front to back; after that the struck enemy leaves, the rest glide forward and a fresh one
 * joins at the back. Scoring reads the front enemy, so it has to come before the queue advances. A
 * death only changes the state and leaves the queue standing for a continue, while ending or
 * abandoning the match empties it.
 */
#include "game/match/GameManager_Manager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Scene.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/Player_GameObject.h"
#include "game/match/SpawnManager_Manager.h"
#include "game/presentation/CameraGameObject_GameObject.h"
#include "game/presentation/PostGameManager_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/progression/Buff_GameObject.h"

#include <algorithm>

using Enumerator::GAME_STATE;
using Enumerator::UPGRADE_TYPE;

GameManager_Manager* GameManager_Manager::m_Instance = nullptr;

namespace
{
constexpr double kContinueSeconds = 5.0;
}

void GameManager_Manager::awake()
{
    m_Instance = this;
    m_ListActiveEnemies.reserve(8);
}

void GameManager_Manager::f_Initialize()
{
    ++m_MatchSerial;
    m_Score = 0.0f;
    UIManager_Manager::m_Instance->f_SetScoreText(engine::NumberFormat::general(static_cast<double>(m_Score)));
    m_GameState = GAME_STATE::GAME;
    m_HpUI->setActive(true);
    m_ContinueChance = true;
    for (int index = 0; index < 6; ++index)
    {
        f_Spawn(index);
    }
    m_GamePlayUI->setActive(true);
    Player_GameObject::m_Instance->f_ResetHealth();
}

void GameManager_Manager::f_Spawn(int p_Index)
{
    Enemy_GameObject* enemy = SpawnManager_Manager::m_Instance->f_Spawn();
    m_ListActiveEnemies.push_back(enemy);
    f_AssignLine(enemy, p_Index);
}

// The enemy arrives with its side in m_SpawnPositionIndex (1 = left) and leaves with its line
// there, so the side has to be read before the last step overwrites it. The index is not
// range-checked and must exist in the list of that side.
void GameManager_Manager::f_AssignLine(Enemy_GameObject* p_Enemy, int p_Index)
{
    const std::vector<engine::GameObject*>& grids = p_Enemy->m_SpawnPositionIndex == 1 ? m_LeftGrids : m_RightGrids;
    p_Enemy->gameObject()->transform().setPosition(grids[static_cast<std::size_t>(p_Index)]->transform().position());
    p_Enemy->m_ListGrids = &grids;
    p_Enemy->f_LineAssigned();
    p_Enemy->m_SpawnPositionIndex = p_Index;
}

void GameManager_Manager::f_NextLine(Enemy_GameObject* p_Enemy)
{
    f_NextLineBomb(p_Enemy);
    f_Spawn(static_cast<int>(m_LeftGrids.size()) - 1);
}

void GameManager_Manager::f_NextLineBomb(Enemy_GameObject* p_Enemy)
{
    const auto found = std::find(m_ListActiveEnemies.begin(), m_ListActiveEnemies.end(), p_Enemy);
    if (found != m_ListActiveEnemies.end())
    {
        m_ListActiveEnemies.erase(found);
    }
    p_Enemy->m_Animator->setTrigger("Damage");
    // The struck enemy is already out, so it plays its hit instead of gliding on. f_Move must
    // leave the queue alone while this loop walks it.
    for (Enemy_GameObject* enemy : m_ListActiveEnemies)
    {
        enemy->f_Move();
    }
}

void GameManager_Manager::f_AddScore(float p_Score)
{
    m_Score += f_CalculateScore(p_Score);
    UIManager_Manager::m_Instance->f_SetScoreText(engine::NumberFormat::general(static_cast<double>(m_Score)));
}

// Needs a non-empty queue with the scored enemy still in front. For example, 20 points with
// m_ScoreMultiplier 1.5 and a front INVERSE enemy with factor 2 give 60.
float GameManager_Manager::f_CalculateScore(float p_Score) const
{
    const bool inverse = m_ListActiveEnemies.front()->m_Type == Enumerator::ENEMY_TYPE::INVERSE;
    const float factor = static_cast<float>(inverse ? m_InverseMultiplier : m_NormalMultiplier);
    return m_ScoreMultiplier * p_Score * factor;
}

void GameManager_Manager::f_ApplyBuff()
{
    Player_GameObject& player = *m_Player;
    for (Buff_GameObject* buff : m_ListUpgrade)
    {
        const float total = buff->f_GetTotalMultiplier();
        switch (buff->m_UpgradeType)
        {
        case UPGRADE_TYPE::SCORE:
            m_ScoreMultiplier = total;
            break;
        case UPGRADE_TYPE::HPGAIN:
            // Counts down from the default rather than from the current value, so applying twice
            // does not stack: default 20 and total 5 give a heal every 15 combo hits.
            player.m_MinimumCombo = player.m_DefaultMinimumCombo - total;
            break;
        case UPGRADE_TYPE::FEVERTIME:
            player.m_FeverTimeMultiplier = total;
            break;
        default:
            break;
        }
    }
}

void GameManager_Manager::f_ApplyPotion()
{
    Player_GameObject& player = *Player_GameObject::m_Instance;
    // The reset comes first because it zeroes the very counts the potions set below; it also
    // refills the health.
    player.f_ResetBuffRelated();
    for (Buff_GameObject* buff : m_ListPotion)
    {
        switch (buff->m_UpgradeType)
        {
        case UPGRADE_TYPE::ACCURACY:
            player.m_AbsoluteHitCount = buff->m_Value;
            break;
        case UPGRADE_TYPE::FEVERGAIN:
            player.m_FeverGainMultiplier = buff->m_Value;
            break;
        case UPGRADE_TYPE::BARRIER:
            player.m_BarrierCount = buff->m_Value;
            break;
        case UPGRADE_TYPE::REVIVE:
            player.m_ReviveCount = buff->m_Value;
            break;
        default:
            break;
        }
    }
}

void GameManager_Manager::f_PostGameManager()
{
    m_HpUI->setActive(false);
    m_GameState = GAME_STATE::ENDGAME;
    m_GameOverUI->setActive(true);
    m_GamePlayUI->setActive(false);
}

void GameManager_Manager::f_GameOver()
{
    if (m_ContinueChance)
    {
        m_ContinueMenu->setActive(true);
        // The chance is spent when it is offered, not when it is taken, so the next death goes to
        // the other branch.
        m_ContinueChance = false;
        scheduler().start(ie_ContinueTimer(), "Continue");
    }
    else
    {
        m_ContinueMenu->setActive(false);
        scheduler().stopAll("Continue");
        f_EndGame();
    }
}

engine::Routine GameManager_Manager::ie_ContinueTimer()
{
    double remaining = kContinueSeconds;
    while (remaining > 0.0)
    {
        co_await engine::NextFrame{};
        remaining -= time().deltaTime;
        UIManager_Manager::m_Instance->f_SetContinueTimerFill(static_cast<float>(remaining),
                                                             static_cast<float>(kContinueSeconds));
    }
    m_ContinueMenu->setActive(false);
    f_EndGame();
}

void GameManager_Manager::f_Continue()
{
    // Stopped first, or the countdown would run out later and end the resumed match.
    scheduler().stopAll("Continue");
    m_HpUI->setActive(true);
    Player_GameObject::m_Instance->f_Reset();
    Player_GameObject::m_Instance->f_ResetHealth();
    m_GameState = GAME_STATE::GAME;
    m_GameOverUI->setActive(false);
    m_ContinueMenu->setActive(false);
    m_GamePlayUI->setActive(true);
}

void GameManager_Manager::f_EndGame()
{
    // The new serial tells a bombing that is still waiting that its match is over.
    ++m_MatchSerial;
    m_ContinueMenu->setActive(false);
    m_GameOverUI->setActive(false);
    f_DeactivateAllEnemies();
    // Potions last one match: their flags are cleared while the list still reaches the records,
    // which are not deleted.
    for (Buff_GameObject* potion : m_ListPotion)
    {
        potion->m_Applied = false;
        potion->m_Bought = false;
    }
    m_ListPotion.clear();
    PostGameManager_Manager::m_Instance->f_EndGame();
    m_ListActiveEnemies.clear();
}

void GameManager_Manager::f_Pause()
{
    scene()->time().timeScale = 0.0f;
    m_GameState = GAME_STATE::PAUSED;
    m_GamePlayUI->setActive(false);
}

void GameManager_Manager::f_Unpause()
{
    scene()->time().timeScale = 1.0f;
    m_GameState = GAME_STATE::GAME;
    m_GamePlayUI->setActive(true);
}

void GameManager_Manager::f_BackToHome()
{
    ++m_MatchSerial;
    Player_GameObject& player = *Player_GameObject::m_Instance;
    // f_Reset drops the fever flag but leaves the scenery alone, so the fever objects are switched
    // back here.
    player.m_FeverEffect->setActive(false);
    player.f_Reset();
    player.m_FeverEnviorment->setActive(false);
    player.m_NormalEnviorment->setActive(true);
    CameraGameObject_GameObject::m_Instance->f_Reset();
    // The match may be abandoned while paused, with the scale at zero.
    scene()->time().timeScale = 1.0f;
    m_GameState = GAME_STATE::MENU;
    m_HpUI->setActive(false);
    UIManager_Manager::m_Instance->f_ChangeFever(false);
    f_DeactivateAllEnemies();
    m_ListActiveEnemies.clear();
}

void GameManager_Manager::f_DeactivateAllEnemies()
{
    // Walks the spawner's list, since the queue no longer holds struck enemies that are still
    // playing their hit sequence.
    for (Enemy_GameObject* enemy : SpawnManager_Manager::m_Instance->m_ListEnemy)
    {
        enemy->gameObject()->setActive(false);
    }
}
