/*
 * Turns the finished match's score into a results panel, berry payments and statistics. f_EndGame
 * notifies the missions, potions and rating prompt before it fills and shows the panel, and
 * f_Success later reads the same score again for the second payment. Both go through
 * f_BerryReward, so the amounts agree as long as m_Score is left unchanged between them.
 */
#include "game/presentation/PostGameManager_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/enumerator/Enumerator.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/DailyMission_Manager.h"
#include "game/progression/PowerupUI_Manager.h"

#include <cmath>
#include <string>

PostGameManager_Manager* PostGameManager_Manager::m_Instance = nullptr;

void PostGameManager_Manager::awake()
{
    m_Instance = this;
}

int PostGameManager_Manager::f_BerryReward(float p_Score)
{
    // Flooring drops the unfinished hundred: 250 points pay 2 berries and 99 pay none.
    return static_cast<int>(std::floor(p_Score / 100.0f));
}

void PostGameManager_Manager::f_EndGame()
{
    GameManager_Manager& game = *GameManager_Manager::m_Instance;
    game.m_GameState = Enumerator::GAME_STATE::ENDGAME;
    game.m_ListActiveEnemies.clear();

    DailyMission_Manager::m_Instance->f_AddCurrentMatch();
    DailyMission_Manager::m_Instance->f_Endgame();
    PowerupUI_Manager::m_Instance->f_SaveDataPotion();
    Player_Manager::m_Instance->f_OpenRating();

    const float score = game.m_Score;
    // Strictly greater, so equalling the stored best is not a record.
    const bool highScore = score > static_cast<float>(Player_Manager::m_Instance->m_HighScore);
    m_Highscore->setActive(highScore);
    if (highScore)
    {
        PlayerStatistic_Manager::m_Instance->f_UpdateStatistics("Highscore", static_cast<int>(score));
        Audio_Manager::m_Instance->f_PlayOneShot(m_HighScoreClip);
    }
    m_TotalScore->text = engine::NumberFormat::twoDigits(static_cast<double>(score)) + "pt";
    const int berries = f_BerryReward(score);
    CurrencyManager_Manager::m_Instance->f_AddVirtualCurrencyRequest("BE", berries);
    m_BerryScore->text = "+" + std::to_string(berries);
    m_EndGameUI->setActive(true);
    // Kept after the high-score update, so a new record is already handed over when the upload is
    // requested.
    PlayerStatistic_Manager::m_Instance->f_UpdatePlayerStatistics();
    // Undoes the lock f_Success set in an earlier match.
    m_2XButton->interactable = true;
}

void PostGameManager_Manager::f_Success()
{
    // Stays off until the next f_EndGame, so the button offers one doubling per match.
    m_2XButton->interactable = false;
    const int berries = f_BerryReward(GameManager_Manager::m_Instance->m_Score);
    // The label shows the total while the request adds only the second half: 1250 points paid 12
    // before, the label now reads +24 and 12 more are requested.
    m_BerryScore->text = "+" + std::to_string(2 * berries);
    CurrencyManager_Manager::m_Instance->f_AddVirtualCurrencyRequest("BE", berries);
}

void PostGameManager_Manager::f_Retry() {}

void PostGameManager_Manager::f_MainMenu() {}
