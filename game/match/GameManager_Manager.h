#pragma once
// The match controller: owns one match from its first six enemies to the hand-over to the results. It keeps the
// match state, the score, the queue of active enemies on the two sets of six lines, the upgrade and potion
// records that shape the hero for the match, and the one continue a match allows. The hero drives it on every
// tap, time-out and death; menu controls pause, resume or abandon it.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/match/enumerator/Enumerator.h"

#include <vector>

namespace engine
{
class GameObject;
}
class Buff_GameObject;
class Enemy_GameObject;
class Player_GameObject;

class GameManager_Manager : public engine::Behaviour<GameManager_Manager>
{
public:
    static GameManager_Manager* m_Instance;

    Enumerator::GAME_STATE m_GameState = Enumerator::GAME_STATE::MENU;
    bool m_ContinueChance = true;
    int m_InverseMultiplier = 1;
    int m_NormalMultiplier = 1;
    std::vector<Buff_GameObject*> m_ListUpgrade;
    std::vector<Buff_GameObject*> m_ListPotion;
    float m_Score = 0.0f;
    float m_ScoreMultiplier = 1.0f;
    Player_GameObject* m_Player = nullptr;
    engine::GameObject* m_GamePlayUI = nullptr;
    engine::GameObject* m_HpUI = nullptr;
    engine::GameObject* m_GameOverUI = nullptr;
    engine::GameObject* m_ContinueMenu = nullptr;
    // Line anchors, index 0 the front line.
    std::vector<engine::GameObject*> m_LeftGrids;
    std::vector<engine::GameObject*> m_RightGrids;
    // The queue; index 0 is the enemy to strike.
    std::vector<Enemy_GameObject*> m_ListActiveEnemies;
    // Counts match starts, ends and abandons, so that a routine outliving its match can tell.
    int m_MatchSerial = 0;

    void awake() override;

    void f_Initialize();
    void f_Spawn(int p_Index);
    void f_AssignLine(Enemy_GameObject* p_Enemy, int p_Index);
    void f_NextLine(Enemy_GameObject* p_Enemy);
    void f_NextLineBomb(Enemy_GameObject* p_Enemy);
    void f_AddScore(float p_Score);
    float f_CalculateScore(float p_Score) const;
    void f_ApplyBuff();
    void f_ApplyPotion();
    void f_PostGameManager();
    void f_GameOver();
    engine::Routine ie_ContinueTimer();
    void f_Continue();
    void f_EndGame();
    void f_Pause();
    void f_Unpause();
    void f_BackToHome();

private:
    void f_DeactivateAllEnemies();
};
