// Match flow and scoring: the start of a match, the queue's advance, the score factors, death, the continue
// offer (once per match), the end and the abandon, pause.
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/match/SpawnManager_Manager.h"
#include "game/presentation/PostGameManager_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/progression/Buff_GameObject.h"
#include "tests/match/MatchFixture.h"

#include <gtest/gtest.h>

using Enumerator::ENEMY_TYPE;
using Enumerator::GAME_STATE;

namespace
{
// Checks that list position, line index and target anchor agree for all six enemies, with the
// anchor taken from the side each one belongs to.
void expectQueueOnLines(const GameManager_Manager& game)
{
    // A failed ASSERT leaves only this helper, not the calling test, but it stops the loop from
    // reading past a shorter list.
    ASSERT_EQ(game.m_ListActiveEnemies.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
    {
        const Enemy_GameObject* enemy = game.m_ListActiveEnemies[i];
        EXPECT_EQ(enemy->m_SpawnPositionIndex, static_cast<int>(i));
        EXPECT_TRUE(enemy->gameObject()->activeSelf());
        const auto& grids = enemy->m_Right ? game.m_RightGrids : game.m_LeftGrids;
        // Compares addresses: the enemy must point at the match's own list of anchors and not at a
        // list with equal contents.
        EXPECT_EQ(enemy->m_ListGrids, &grids);
        EXPECT_EQ(enemy->t_Target, grids[i]->transform().position()) << "line " << i;
    }
}

// Ends the current match with the hero's health used up and no revive left.
void die(MatchFixture& f)
{
    // Setting health to 0 changes no state by itself; the following frame notices it and ends the
    // match. With revive points left the hero would be brought back instead.
    f.player->f_SetHP(0);
    f.frames(1);
}
} // namespace

TEST(MatchFlow, ANewMatchShowsScoreZeroAndSixEnemiesFrontToBack)
{
    MatchFixture f;
    f.game->f_Initialize();
    EXPECT_EQ(f.game->m_GameState, GAME_STATE::GAME);
    EXPECT_EQ(f.hud->m_Score->text, "0");
    EXPECT_TRUE(f.game->m_ContinueChance);
    EXPECT_TRUE(f.game->m_GamePlayUI->activeSelf());
    EXPECT_TRUE(f.game->m_HpUI->activeSelf());
    expectQueueOnLines(*f.game);
}

TEST(MatchFlow, AKillKeepsSixEnemiesMovesTheSurvivorsUpAndRefillsTheBackLine)
{
    MatchFixture f;
    f.game->f_Initialize();
    // A copy, because the tap changes the live list; the reference taken afterwards shows the new
    // order.
    const std::vector<Enemy_GameObject*> before = f.game->m_ListActiveEnemies;
    f.tapCorrect();
    const auto& after = f.game->m_ListActiveEnemies;
    ASSERT_EQ(after.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(after[i], before[i + 1]);
        EXPECT_EQ(after[i]->m_SpawnPositionIndex, static_cast<int>(i));
    }
    EXPECT_EQ(after[5]->m_SpawnPositionIndex, 5);
    EXPECT_NE(after[5], before[0]) << "the struck enemy is still in its hit sequence, so it is not reused";
    EXPECT_TRUE(before[0]->gameObject()->activeSelf());
    // One second is enough for the 0.4 s hit sequence and still short of the five-second attack
    // timer, so no time-out disturbs the queue.
    f.seconds(1.0);
    expectQueueOnLines(*f.game);
}

TEST(MatchFlow, TheTypeFactorOfTheFrontEnemyAndTheScoreUpgradeMultiplyTheBase)
{
    struct Case
    {
        ENEMY_TYPE type;
        int inverseFactor;
        int normalFactor;
        float expected;
    };
    // The base is 30 x (1 + 0.5 x 1) = 45. The front enemy's own factor then gives 45 x 3 = 135
    // for INVERSE and 45 x 2 = 90 for NORMAL, and the other type's factor must have no effect.
    const Case cases[] = {
        {ENEMY_TYPE::NORMAL, 1, 1, 45.0f},
        {ENEMY_TYPE::INVERSE, 1, 1, 45.0f},
        {ENEMY_TYPE::INVERSE, 3, 2, 135.0f},
        {ENEMY_TYPE::NORMAL, 3, 2, 90.0f},
    };
    for (const Case& c : cases)
    {
        MatchFixture f;
        Buff_GameObject* score = f.buff(0);
        // Value, step and level are set by hand, so the expected scores do not depend on the
        // catalog.
        score->m_Value = 1.0f;
        score->m_UpgradeValue = 0.5f;
        score->m_Level = 1;
        f.game->f_ApplyBuff();
        f.game->m_InverseMultiplier = c.inverseFactor;
        f.game->m_NormalMultiplier = c.normalFactor;
        f.game->f_Initialize();
        // The type of a spawned enemy is drawn, so it is overwritten to fit the case.
        f.front()->m_Type = c.type;
        f.game->f_AddScore(30.0f);
        EXPECT_FLOAT_EQ(f.game->m_Score, c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(f.hud->m_Score->text, std::to_string(static_cast<int>(c.expected)));
    }
}

TEST(MatchFlow, UpgradesAndPotionsAreCopiedIntoTheHero)
{
    MatchFixture f;
    f.buff(1)->m_Level = 3; // HPGAIN 0 + 1 x 3
    f.buff(2)->m_Level = 5; // FEVERTIME 0 + 0.1 x 5
    f.game->f_ApplyBuff();
    // The health upgrade works by subtraction: level 3 means three fewer hits for each point
    // regained.
    EXPECT_FLOAT_EQ(f.player->m_MinimumCombo, f.player->m_DefaultMinimumCombo - 3.0f);
    EXPECT_FLOAT_EQ(f.player->m_FeverTimeMultiplier, 0.5f);

    // Types 3 to 6 are the potions. Their plain value is expected in the hero, with no level added
    // as there is for upgrades.
    for (int type = 3; type <= 6; ++type)
    {
        f.game->m_ListPotion.push_back(f.buff(type));
    }
    f.game->f_ApplyPotion();
    EXPECT_FLOAT_EQ(f.player->m_FeverGainMultiplier, f.buff(3)->m_Value);
    EXPECT_FLOAT_EQ(f.player->m_BarrierCount, f.buff(4)->m_Value);
    EXPECT_FLOAT_EQ(f.player->m_ReviveCount, f.buff(5)->m_Value);
    EXPECT_FLOAT_EQ(f.player->m_AbsoluteHitCount, f.buff(6)->m_Value);
}

TEST(MatchFlow, FirstDeathOffersTheContinueForFiveSecondsThenTheMatchEnds)
{
    MatchFixture f;
    f.game->f_Initialize();
    // Written directly, without a kill, so that the results panel has a known number to show.
    f.game->m_Score = 120.0f;
    die(f);
    EXPECT_EQ(f.game->m_GameState, GAME_STATE::ENDGAME);
    EXPECT_TRUE(f.game->m_GameOverUI->activeSelf());
    EXPECT_FALSE(f.game->m_GamePlayUI->activeSelf());
    EXPECT_FALSE(f.game->m_HpUI->activeSelf());

    // The first call after a death opens the offer and uses up the chance at once, before the
    // player has accepted or declined.
    f.game->f_GameOver();
    EXPECT_TRUE(f.game->m_ContinueMenu->activeSelf());
    EXPECT_FALSE(f.game->m_ContinueChance);
    EXPECT_EQ(f.scene->scheduler().count("Continue"), 1);
    f.frames(1);
    // The ring shows elapsed time divided by five seconds, so one frame fills about 0.0033 of it.
    EXPECT_NEAR(f.hud->m_ContinueTimerFill->fillAmount, MatchFixture::kFrame / 5.0f, 1e-4f);
    // With the single frame before, this stands at about 4.92 s; the next 0.2 s brings it to about
    // 5.12 s, past the limit.
    f.seconds(4.9);
    EXPECT_TRUE(f.game->m_ContinueMenu->activeSelf()) << "still offered just before five seconds";
    f.seconds(0.2);
    EXPECT_FALSE(f.game->m_ContinueMenu->activeSelf());
    EXPECT_EQ(f.scene->scheduler().count("Continue"), 0);
    EXPECT_TRUE(f.game->m_ListActiveEnemies.empty());
    EXPECT_FLOAT_EQ(f.game->m_Score, 120.0f) << "the results read the match's score";
    EXPECT_TRUE(f.results->m_EndGameUI->activeSelf());
    EXPECT_EQ(f.results->m_TotalScore->text, "120pt");
    // Goes through the spawner's whole list, which also covers enemies that had already left the
    // active queue.
    for (const Enemy_GameObject* enemy : f.spawner->m_ListEnemy)
    {
        EXPECT_FALSE(enemy->gameObject()->activeSelf());
    }
}

TEST(MatchFlow, AcceptingTheContinueKeepsScoreAndEnemiesAndTheNextDeathEndsAtOnce)
{
    MatchFixture f;
    f.game->f_Initialize();
    f.game->m_Score = 80.0f;
    die(f);
    f.game->f_GameOver();
    // A copy of the queue, so the later comparison proves that the same enemies remain in the same
    // order.
    const std::vector<Enemy_GameObject*> queue = f.game->m_ListActiveEnemies;
    // Half a second into the five-second offer, so the countdown is still running when it is
    // accepted and has to be cancelled.
    f.frames(30);
    f.game->f_Continue();
    EXPECT_EQ(f.game->m_GameState, GAME_STATE::GAME);
    EXPECT_FLOAT_EQ(f.player->f_GetCurrentHealth(), f.player->f_GetMaxHealth());
    EXPECT_FLOAT_EQ(f.game->m_Score, 80.0f);
    EXPECT_EQ(f.game->m_ListActiveEnemies, queue);
    EXPECT_FALSE(f.game->m_ContinueChance);
    EXPECT_EQ(f.scene->scheduler().count("Continue"), 0);
    EXPECT_FALSE(f.game->m_ContinueMenu->activeSelf());
    EXPECT_TRUE(f.game->m_GamePlayUI->activeSelf());

    die(f);
    // The chance was spent by the first offer, so this single call ends the match and empties the
    // queue.
    f.game->f_GameOver();
    EXPECT_FALSE(f.game->m_ContinueMenu->activeSelf()) << "no second offer";
    EXPECT_TRUE(f.game->m_ListActiveEnemies.empty());
}

TEST(MatchFlow, DecliningTheOfferEndsTheMatchAtOnce)
{
    MatchFixture f;
    f.game->f_Initialize();
    die(f);
    f.game->f_GameOver();
    // A second call while the offer is open counts as declining it: the countdown is cancelled and
    // the match ends.
    f.game->f_GameOver();
    EXPECT_FALSE(f.game->m_ContinueMenu->activeSelf());
    EXPECT_EQ(f.scene->scheduler().count("Continue"), 0);
    EXPECT_TRUE(f.game->m_ListActiveEnemies.empty());
    f.game->f_GameOver();
    EXPECT_TRUE(f.game->m_ListActiveEnemies.empty()) << "repeated calls stay safe";
}

TEST(MatchFlow, TheEndConsumesWornPotionsAndTheAbandonLeavesThem)
{
    for (const bool abandon : {false, true})
    {
        MatchFixture f;
        Buff_GameObject* barrier = f.buff(4);
        // Marks the potion as owned and worn, the two flags that a finished match has to clear.
        barrier->m_Applied = barrier->m_Bought = true;
        f.game->m_ListPotion.push_back(barrier);
        f.game->f_ApplyPotion();
        f.game->f_Initialize();
        if (abandon)
        {
            // Leaving through the pause menu skips the end of the match, so the potion stays in
            // the list with both flags set.
            f.game->f_Pause();
            f.game->f_BackToHome();
            EXPECT_EQ(f.game->m_ListPotion.size(), 1u);
            EXPECT_TRUE(barrier->m_Applied && barrier->m_Bought);
            EXPECT_EQ(f.game->m_GameState, GAME_STATE::MENU);
        }
        else
        {
            die(f);
            // The first call makes the offer and the second declines it; only then does the match
            // end and consume the potion.
            f.game->f_GameOver();
            f.game->f_GameOver();
            EXPECT_TRUE(f.game->m_ListPotion.empty());
            EXPECT_FALSE(barrier->m_Applied || barrier->m_Bought);
        }
        EXPECT_TRUE(f.game->m_ListActiveEnemies.empty());
        for (const Enemy_GameObject* enemy : f.spawner->m_ListEnemy)
        {
            EXPECT_FALSE(enemy->gameObject()->activeSelf());
        }
    }
}

TEST(MatchFlow, PauseStopsTimeAndHidesTheControlsAndBackToMenuRestoresTime)
{
    MatchFixture f;
    f.game->f_Initialize();
    // Pause is tested twice, once ended by resuming and once by going home, because both ways must
    // set the time scale back to 1.
    f.game->f_Pause();
    EXPECT_EQ(f.scene->time().timeScale, 0.0f);
    EXPECT_EQ(f.game->m_GameState, GAME_STATE::PAUSED);
    EXPECT_FALSE(f.game->m_GamePlayUI->activeSelf());
    f.game->f_Unpause();
    EXPECT_EQ(f.scene->time().timeScale, 1.0f);
    EXPECT_EQ(f.game->m_GameState, GAME_STATE::GAME);
    EXPECT_TRUE(f.game->m_GamePlayUI->activeSelf());
    f.game->f_Pause();
    f.game->f_BackToHome();
    EXPECT_EQ(f.scene->time().timeScale, 1.0f);
    EXPECT_FALSE(f.game->m_HpUI->activeSelf());
    // Going home also has to leave the normal backdrop on and the fever backdrop off.
    EXPECT_TRUE(f.player->m_NormalEnviorment->activeSelf());
    EXPECT_FALSE(f.player->m_FeverEnviorment->activeSelf());
}

TEST(MatchFlow, PauseFreezesEveryTimerOfTheMatch)
{
    MatchFixture f;
    // A fever of 4 s is shorter than the pause below, so a timer that kept running would be
    // noticed.
    f.player->m_FeverTimer = 4.0f;
    f.game->f_Initialize();
    f.player->f_ChangetoFever();
    f.tapCorrect(); // an enemy starts to glide
    Enemy_GameObject* gliding = f.front();
    // Position, timers and tween count are copied before the pause, so any later movement shows as
    // a difference.
    const engine::Vec3 glideAt = gliding->gameObject()->transform().position();
    const float attack = f.player->m_CurrentTimer;
    const float fever = f.player->m_CurrentFeverTimer;
    const int tweens = f.scene->tweens().count();
    f.game->f_Pause();
    // 600 frames would be ten seconds at normal speed, longer than both the fever and the attack
    // timer.
    f.frames(600);
    EXPECT_EQ(f.player->m_CurrentTimer, attack);
    EXPECT_EQ(f.player->m_CurrentFeverTimer, fever);
    EXPECT_EQ(gliding->gameObject()->transform().position(), glideAt);
    EXPECT_EQ(f.scene->tweens().count(), tweens);
    f.game->f_Unpause();
    f.frames(1);
    EXPECT_LT(f.player->m_CurrentFeverTimer, fever);

    // The continue countdown too.
    die(f);
    f.game->f_GameOver();
    // Time is stopped directly instead of through f_Pause, as the match is already over. The ten
    // seconds of frames are twice the length of the offer, which must still be open with its
    // countdown pending.
    f.scene->time().timeScale = 0.0f;
    f.frames(600);
    EXPECT_TRUE(f.game->m_ContinueMenu->activeSelf());
    EXPECT_EQ(f.scene->scheduler().count("Continue"), 1);
}
