// Fever, health and the attack timer: time-outs, barrier charges, the damage wait, death and revive, the resets,
// fever length and its grace, health regain.
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/match/SpawnManager_Manager.h"
#include "tests/match/MatchFixture.h"

#include <gtest/gtest.h>

using Enumerator::GAME_STATE;

// Brackets the time-out from both sides: 4.9 s is 294 frames and 0.15 s adds 9, so the checks fall
// at 4.9 s and 5.05 s around a five-second timer.
TEST(AttackTimer, TheFrontEnemyTimesOutAfterTheTimerAndCostsAPoint)
{
    MatchFixture f;
    f.game->f_Initialize();
    // A combo other than zero is needed, or the reset to 0 after the time-out would not show.
    f.player->m_Combo = 3;
    Enemy_GameObject* front = f.front();
    f.seconds(4.9);
    EXPECT_EQ(f.front(), front);
    f.seconds(0.15);
    EXPECT_NE(f.front(), front) << "timed out and left the queue";
    EXPECT_EQ(f.player->f_GetCurrentHealth(), 4.0f);
    EXPECT_EQ(f.player->m_Combo, 0);
    // The enemy that timed out is replaced in the queue, so the count stays at six while the front
    // pointer changes.
    EXPECT_EQ(f.game->m_ListActiveEnemies.size(), 6u);
    EXPECT_EQ(f.game->m_Score, 0.0f);
}

TEST(AttackTimer, BarrierChargesAbsorbTimeOutsAndTheAuraBreaksOnce)
{
    MatchFixture f;
    f.game->f_Initialize();
    f.player->m_BarrierCount = 2.0f;
    f.player->m_Combo = 3;
    // The aura follows the charge count in the hero's frame update, so a frame has to pass before
    // it shows.
    f.frames(1);
    EXPECT_TRUE(f.player->m_Barrier->activeSelf());
    const int vibrations = f.haptics->requestCount();
    for (int timeout = 1; timeout <= 2; ++timeout)
    {
        // Zeroing the timer forces a time-out in the next frame, without waiting out the full five
        // seconds. The charges go 2, 1, 0 while health and combo stay as they were.
        f.player->m_CurrentTimer = 0.0f;
        f.frames(1);
        EXPECT_EQ(f.player->m_BarrierCount, 2.0f - static_cast<float>(timeout));
        EXPECT_EQ(f.player->f_GetCurrentHealth(), 5.0f);
        EXPECT_EQ(f.player->m_Combo, 3);
    }
    EXPECT_EQ(f.haptics->requestCount(), vibrations) << "an absorbed time-out has no damage feedback";
    f.frames(1);
    EXPECT_FALSE(f.player->m_Barrier->activeSelf());
    EXPECT_TRUE(f.player->m_BarrierAfterEffect->activeSelf());
    // Switching the break effect off by hand exposes a repeat: if zero charges triggered it in
    // each frame, it would be active again after the next five.
    f.player->m_BarrierAfterEffect->setActive(false);
    f.frames(5);
    EXPECT_FALSE(f.player->m_BarrierAfterEffect->activeSelf()) << "the break shows once";
    f.player->m_CurrentTimer = 0.0f;
    f.frames(1);
    EXPECT_EQ(f.player->f_GetCurrentHealth(), 4.0f) << "the third time-out costs a point";
}

TEST(AttackTimer, TheDamageWaitHoldsTheTimerUntilTheDamagePoseEnds)
{
    MatchFixture f;
    f.game->f_Initialize();
    f.player->f_TakeDamage();
    EXPECT_TRUE(f.player->m_IsTakeDamageCoroutineRunning);
    // The reference value is read only after two frames, when the wait is already running, so the
    // comparison covers the held period alone.
    f.frames(2);
    const float held = f.player->m_CurrentTimer;
    // 0.4 s is 24 frames, 26 with the two before, which is still inside the 30 frames of the pose.
    // The 0.2 s further down adds 12 and passes its end.
    f.seconds(MatchFixture::kDamagePose - 0.1);
    EXPECT_EQ(f.player->m_CurrentTimer, held);
    EXPECT_TRUE(f.player->m_IsTakeDamageCoroutineRunning);
    f.player->f_TakeDamage(); // a second damage neither restarts the pose nor starts a second wait
    f.seconds(0.2);
    EXPECT_FALSE(f.player->m_IsTakeDamageCoroutineRunning);
    f.frames(2);
    EXPECT_LT(f.player->m_CurrentTimer, held);
    // Both calls cost a point, 5 to 3, although the second one came during the wait.
    EXPECT_EQ(f.player->f_GetCurrentHealth(), 3.0f);
}

TEST(Health, AtZeroHealthARevivePointIsSpentOrTheMatchIsLost)
{
    for (const float revives : {1.0f, 0.0f})
    {
        MatchFixture f;
        f.game->f_Initialize();
        // Each per-match bonus starts away from its reset value, so the lost branch can prove that
        // it was cleared.
        f.player->m_ReviveCount = revives;
        f.player->m_BarrierCount = 1.0f;
        f.player->m_AbsoluteHitCount = 2.0f;
        f.player->m_FeverGainMultiplier = 1.5f;
        f.player->f_SetHP(1);
        f.player->m_CurrentTimer = 1.0f;
        // A tap on the wrong side uses one of the two forgiven misses, so the count drops to 1 and
        // health stays at 1.
        f.player->f_Attack(!f.correctSideIsRight());
        EXPECT_EQ(f.player->m_AbsoluteHitCount, 1.0f) << "forgiven";
        // With no forgiveness left the next miss takes the last point. The barrier charge does not
        // absorb it, as barriers cover time-outs and not wrong taps.
        f.player->m_AbsoluteHitCount = 0.0f;
        f.player->f_Attack(!f.correctSideIsRight());
        EXPECT_EQ(f.player->f_GetCurrentHealth(), 0.0f);
        // The attack only lowers health to 0; the choice between revive and loss is made in the
        // next frame.
        f.frames(1);
        if (revives > 0.0f)
        {
            EXPECT_EQ(f.game->m_GameState, GAME_STATE::GAME);
            EXPECT_EQ(f.player->f_GetCurrentHealth(), 1.0f);
            EXPECT_EQ(f.player->m_ReviveCount, 0.0f);
            EXPECT_TRUE(f.player->m_Revive->activeSelf());
        }
        else
        {
            EXPECT_EQ(f.game->m_GameState, GAME_STATE::ENDGAME);
            EXPECT_EQ(f.player->f_GetCurrentHealth(), 5.0f) << "full again before any continue";
            EXPECT_EQ(f.player->m_BarrierCount, 0.0f);
            EXPECT_EQ(f.player->m_ReviveCount, 0.0f);
            EXPECT_EQ(f.player->m_AbsoluteHitCount, 0.0f);
            EXPECT_EQ(f.player->m_FeverGainMultiplier, 1.0f);
        }
    }
}

TEST(Health, TwoLossesInOneFrameKeepTheHudInsideTheRowAndAReviveGoesOnWithOnePoint)
{
    MatchFixture f;
    f.game->f_Initialize();
    f.player->m_ReviveCount = 1.0f;
    f.player->f_SetHP(1);
    f.player->f_TakeDamage();
    // Clearing the flag lets the second loss run as if no wait were active. Health goes 1, 0, -1
    // before a frame can react to it.
    f.player->m_IsTakeDamageCoroutineRunning = false;
    f.player->f_TakeDamage();
    EXPECT_EQ(f.player->f_GetCurrentHealth(), -1.0f);
    f.frames(1);
    EXPECT_EQ(f.player->f_GetCurrentHealth(), 1.0f);
    EXPECT_EQ(f.game->m_GameState, GAME_STATE::GAME);
    for (const engine::Log::Entry& entry : f.log.entries())
    {
        EXPECT_NE(entry.text, "-1") << "the HUD was asked for the icon below the first";
    }
}

TEST(Health, ComboHitsGiveBackAPointEveryMinimumComboButNotWithTheAndroidSkin)
{
    for (const bool android : {false, true})
    {
        MatchFixture f;
        f.game->f_Initialize();
        f.player->m_MinimumCombo = 20.0f;
        f.player->m_IsAndroid = android;
        f.player->f_SetHP(2);
        Enemy_GameObject* enemy = f.front();
        // Records the hit numbers at which health rose. Starting from 2 points, gains at 20, 40
        // and 60 end exactly at the maximum of 5.
        std::vector<int> gains;
        for (int hit = 1; hit <= 60; ++hit)
        {
            const float before = f.player->f_GetCurrentHealth();
            f.player->f_CheckTiming(enemy);
            if (f.player->f_GetCurrentHealth() > before)
            {
                gains.push_back(hit);
            }
        }
        EXPECT_EQ(gains, android ? std::vector<int>{} : (std::vector<int>{20, 40, 60}));
        f.player->f_SetHP(5);
        // The next hit makes the combo 80, a multiple of 20 that would earn a point, so only the
        // upper limit can keep health at 5.
        f.player->m_Combo = 79;
        f.player->f_CheckTiming(enemy);
        EXPECT_EQ(f.player->f_GetCurrentHealth(), 5.0f) << "never above the maximum";
    }
}

TEST(Fever, FeverLastsTheTimerTimesOnePlusTheUpgradeAndGraceEndsOneSecondLater)
{
    MatchFixture f;
    f.player->m_FeverTimer = 10.0f;
    f.player->m_FeverTimeMultiplier = 0.5f;
    f.game->f_Initialize();
    // One short of the minimum, so a single hit with a gain of 1 reaches the threshold and starts
    // fever.
    f.player->m_PerfectHit = static_cast<float>(f.player->m_MinimumHit) - 1.0f;
    f.player->m_FeverGain = 1.0f;
    f.player->m_CurrentTimer = f.player->m_Timer;
    f.player->f_CheckScore(f.front());
    ASSERT_TRUE(f.player->m_IsFever);
    EXPECT_EQ(f.player->m_PerfectHit, 0.0f);
    // 10 s x (1 + 0.5) = 15 s.
    EXPECT_FLOAT_EQ(f.player->m_CurrentFeverTimer, 15.0f);
    EXPECT_TRUE(f.player->m_FeverEnviorment->activeSelf());
    EXPECT_FALSE(f.player->m_NormalEnviorment->activeSelf());
    EXPECT_TRUE(f.player->m_FeverEffect->activeSelf());
    f.player->m_BarrierCount = 100.0f; // keep time-outs from ending the match
    // The checks fall at 14.9, 15.1, 15.9 and 16.2 s, which puts the end of fever at 15 s and the
    // end of the grace at 16 s, each between two of them.
    f.seconds(14.9);
    EXPECT_TRUE(f.player->m_IsFever);
    EXPECT_TRUE(f.player->m_Invincible);
    f.seconds(0.2);
    EXPECT_FALSE(f.player->m_IsFever);
    EXPECT_TRUE(f.player->m_Invincible) << "grace";
    EXPECT_EQ(f.scene->scheduler().count("Invincible"), 1);
    f.seconds(0.8);
    EXPECT_TRUE(f.player->m_Invincible);
    f.seconds(0.3);
    EXPECT_FALSE(f.player->m_Invincible);
    EXPECT_TRUE(f.player->m_NormalEnviorment->activeSelf());
    EXPECT_FALSE(f.player->m_FeverEffect->activeSelf());
}

TEST(Fever, ATimeOutDuringFeverCostsTheComboButNoHealth)
{
    MatchFixture f;
    f.game->f_Initialize();
    f.player->f_ChangetoFever();
    // The combo is lost even in fever and the damage wait still starts; only the health point is
    // spared.
    f.player->m_Combo = 9;
    f.player->m_CurrentTimer = 0.0f;
    f.frames(1);
    EXPECT_EQ(f.player->m_Combo, 0);
    EXPECT_EQ(f.player->f_GetCurrentHealth(), 5.0f);
    EXPECT_TRUE(f.player->m_IsTakeDamageCoroutineRunning);
}

TEST(Fever, TheResetsClearThePerMatchValues)
{
    MatchFixture f;
    f.game->f_Initialize();
    Player_GameObject& p = *f.player;
    p.m_Invincible = true;
    p.m_AndroidHit = 9;
    p.m_Bombing = true;
    p.m_Combo = 4;
    p.m_Level = 3;
    p.m_Timer = 4.25f;
    p.m_BarrierCount = 2.0f;
    // The narrower reset clears combo, level, timer and barrier but leaves invincibility, the
    // bombing flag and the Android hit count, which f_Reset clears afterwards.
    p.f_ResetBuffRelated();
    EXPECT_TRUE(p.m_Invincible && p.m_Bombing);
    EXPECT_EQ(p.m_AndroidHit, 9);
    EXPECT_EQ(p.m_Combo, 0);
    EXPECT_EQ(p.m_Level, 0);
    EXPECT_EQ(p.m_Timer, p.m_DefaultTimer);
    EXPECT_EQ(p.m_BarrierCount, 0.0f);
    p.f_Reset();
    EXPECT_FALSE(p.m_Invincible || p.m_Bombing);
    EXPECT_EQ(p.m_AndroidHit, 0);
}
