// Player attack and timing: the tap's side and pixel threshold, the side rule, the timing bands at their borders,
// the skin and fever factors, the strike cycle, the combo display, level-ups, accuracy charges and the damage
// pose guard.
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/progression/DailyMission_Manager.h"
#include "tests/match/MatchFixture.h"

#include <gtest/gtest.h>

using Enumerator::ENEMY_TYPE;

namespace
{
// Puts the front enemy on a chosen side with a chosen type.
void placeFront(MatchFixture& f, ENEMY_TYPE type, bool right)
{
    // The front enemy is looked up at the time of the call, so call this after f_Initialize and
    // again after every attack that removes an enemy. An earlier pointer would name an enemy that
    // has left the front.
    Enemy_GameObject* enemy = f.front();
    enemy->m_Type = type;
    engine::Vec3 p = enemy->gameObject()->transform().position();
    // Only x is replaced, so the enemy keeps the height and depth it was spawned with.
    p.x = right ? 1.45f : -1.45f;
    enemy->gameObject()->transform().setPosition(p);
}
} // namespace

TEST(Attack, TheTapSideIsRightFromHalfTheScreenWidthInWholePixels)
{
    struct Case
    {
        int width;
        float x;
        bool right;
    };
    // Half the width is taken in whole pixels: 1081 / 2 gives 540, so x = 540.0 is already a right
    // tap and 539.99 is still a left one. With a fractional half of 540.5 the third row would turn
    // into a left tap.
    const Case cases[] = {{1080, 540.0f, true}, {1080, 539.9f, false}, {1081, 540.0f, true},
                          {1081, 539.99f, false}, {720, 0.0f, false}, {720, 719.0f, true}};
    for (const Case& c : cases)
    {
        MatchFixture f;
        f.game->f_Initialize();
        // The enemy is fixed on the right in each row, so the side of the tap alone decides
        // between a kill and a loss.
        placeFront(f, ENEMY_TYPE::NORMAL, true);
        f.tapAt(c.x, c.width);
        // A right tap on a NORMAL enemy on the right is a kill; a left one costs the combo and a point.
        EXPECT_EQ(f.player->m_Combo, c.right ? 1 : 0) << c.width << " @ " << c.x;
        EXPECT_EQ(f.player->f_GetCurrentHealth(), c.right ? 5.0f : 4.0f) << c.width << " @ " << c.x;
    }
}

TEST(Attack, TheSideRuleByTypeAndStandingSide)
{
    struct Case
    {
        ENEMY_TYPE type;
        bool standsRight;
        bool tapRight;
        bool correct;
    };
    // For NORMAL the tap is correct when tapRight equals standsRight, and for INVERSE when they
    // differ. The eight rows are all combinations of the two types and the two sides.
    const Case cases[] = {
        {ENEMY_TYPE::NORMAL, true, true, true},    {ENEMY_TYPE::NORMAL, true, false, false},
        {ENEMY_TYPE::NORMAL, false, false, true},  {ENEMY_TYPE::NORMAL, false, true, false},
        {ENEMY_TYPE::INVERSE, true, false, true},  {ENEMY_TYPE::INVERSE, true, true, false},
        {ENEMY_TYPE::INVERSE, false, true, true},  {ENEMY_TYPE::INVERSE, false, false, false},
    };
    for (const Case& c : cases)
    {
        MatchFixture f;
        f.game->f_Initialize();
        placeFront(f, c.type, c.standsRight);
        // Calling f_Attack with a side skips the conversion from pixels, so a failure here points
        // to the side rule and not to the screen threshold.
        f.player->f_Attack(c.tapRight);
        EXPECT_EQ(f.player->m_Combo, c.correct ? 1 : 0);
        // Only the sign of the score is checked, since the amount depends on the time left and is
        // covered by the timing band test.
        EXPECT_EQ(f.game->m_Score > 0.0f, c.correct);
        if (c.correct)
        {
            // The hero turns toward the enemy whichever side was tapped (the art faces right).
            EXPECT_EQ(f.player->m_SpriteRenderer->flipX, !c.standsRight);
        }
    }
}

TEST(Attack, TimingBandsAtTheirBordersAndTheSkinFactors)
{
    struct Case
    {
        float timeLeft; // of 5 seconds
        bool grandMaster;
        bool crimson;
        float base; // score added for a NORMAL enemy worth m_ScoreValue 10
        float gauge;
    };
    // The band comes from q = timeLeft / 5 and acts as a factor on the score value. For 3.5 s, q =
    // 0.7 gives 3 x 10 = 30; for 3.49 s, q = 0.698 falls to 2 x 10 = 20. Below 0.4 the factor is
    // 1, and at zero or less nothing is added. With Crimson, 2.5 s gives q = 0.5, so 2 x 10 x 2 =
    // 40, while the gauge still gets 2.
    const Case cases[] = {
        {5.0f, false, false, 30.0f, 3.0f},  {3.5f, false, false, 30.0f, 3.0f}, // q = 0.7 exactly
        {3.49f, false, false, 20.0f, 2.0f}, {2.0f, false, false, 20.0f, 2.0f}, // q = 0.4 exactly
        {1.99f, false, false, 10.0f, 1.0f}, {0.01f, false, false, 10.0f, 1.0f},
        {0.0f, false, false, 0.0f, 0.0f},   {-0.1f, false, false, 0.0f, 0.0f},
        {0.5f, true, false, 30.0f, 3.0f},   {0.0f, true, false, 30.0f, 3.0f}, // Grand Master: always the top band
        {2.5f, false, true, 40.0f, 2.0f},   {4.0f, false, true, 60.0f, 3.0f}, // Crimson doubles the score only
    };
    for (const Case& c : cases)
    {
        // A new fixture for each row starts the score and gauge from zero, so the expected values
        // are the gain of a single hit.
        MatchFixture f;
        f.game->f_Initialize();
        placeFront(f, ENEMY_TYPE::NORMAL, true);
        f.front()->m_ScoreValue = 10.0f;
        // The skin flags are set directly, so the factors are tested without equipping a skin.
        f.player->m_IsGrandMaster = c.grandMaster;
        f.player->m_IsCrimson = c.crimson;
        // With a gain of 1 the gauge rises by the band factor itself, which makes the gauge column
        // readable as 3, 2, 1 or 0.
        f.player->m_FeverGain = 1.0f;
        f.player->m_Timer = 5.0f;
        f.player->m_CurrentTimer = c.timeLeft;
        // f_CheckScore is called without f_Attack, so the remaining time set above is what it
        // scores and no side rule can interfere.
        f.player->f_CheckScore(f.front());
        EXPECT_FLOAT_EQ(f.game->m_Score, c.base) << c.timeLeft;
        EXPECT_FLOAT_EQ(f.player->m_PerfectHit, c.gauge) << c.timeLeft;
    }
}

TEST(Attack, DuringFeverEveryTapStrikesForFourTimesTheBaseAndLeavesTheGauge)
{
    MatchFixture f;
    f.game->f_Initialize();
    f.player->f_ChangetoFever();
    // Crimson is switched on to show that it has no effect here: 10 x 4 = 40, where a doubled
    // score would be 80.
    f.player->m_IsCrimson = true;
    placeFront(f, ENEMY_TYPE::NORMAL, true);
    f.front()->m_ScoreValue = 10.0f;
    f.player->f_Attack(false); // the wrong side outside fever
    EXPECT_FLOAT_EQ(f.game->m_Score, 40.0f) << "no skin factor in fever";
    EXPECT_EQ(f.player->m_PerfectHit, 0.0f);
    EXPECT_EQ(f.player->m_Combo, 1);
    EXPECT_EQ(f.player->m_EnemyKilled, 0) << "fever kills do not count toward the level";
}

TEST(Attack, TheStrikeCycleAndTheComboDisplay)
{
    MatchFixture f;
    f.game->f_Initialize();
    // The hit number runs from 1 to 4 and wraps to 1, never to 0. The animator's "Hit" integer
    // must carry the same number, since both are compared with this table.
    const int expected[] = {1, 2, 3, 4, 1, 2};
    for (int i = 0; i < 6; ++i)
    {
        f.tapCorrect();
        EXPECT_EQ(f.player->m_HitCount, expected[i]);
        EXPECT_EQ(f.player->m_Animator->getInteger("Hit"), expected[i]);
        // The display is checked only after a frame has run, while the hit number above is already
        // right straight after the tap.
        f.frames(1);
        // The combo is i + 1 here, so the first four taps leave the display hidden with an empty
        // text, and the fifth and sixth show "5" and "6".
        const bool shown = f.player->m_Combo >= 5;
        EXPECT_EQ(f.hud->m_Combo->activeSelf(), shown) << "combo " << f.player->m_Combo;
        EXPECT_EQ(f.hud->m_ComboCount->text, shown ? std::to_string(f.player->m_Combo) : std::string());
        EXPECT_EQ(f.player->m_CombAnim->isTriggerSet("Combo"), shown);
    }
}

TEST(Attack, LevelUpsComeAfterFiftyMinusTwiceTheLevelKills)
{
    MatchFixture f;
    f.game->f_Initialize();
    // The same enemy is passed to every f_CheckTiming call below. Each call counts as one kill, so
    // the test needs no new front enemy for each of them.
    Enemy_GameObject* front = f.front();
    struct Step
    {
        // Kills added by this step, not the running total.
        int kills;
        int level;
        float timer;
        // Kills counted since the last level-up; reaching the next level sets the count back to 0.
        int killed;
    };
    // Cumulative kills: 49 (level 0), 50 (level 1, 4.75 s), 97 (still 1), 98 (level 2, 4.5 s).
    const Step steps[] = {{49, 0, 5.0f, 49}, {1, 1, 4.75f, 0}, {47, 1, 4.75f, 47}, {1, 2, 4.5f, 0}};
    // The fixture is shared by all steps, so their order matters. Level 0 needs 50 - 2 x 0 = 50
    // kills, reached by 49 + 1; level 1 needs 50 - 2 x 1 = 48, reached by 47 + 1. Each level-up
    // takes 0.25 s off the timer.
    for (const Step& s : steps)
    {
        for (int i = 0; i < s.kills; ++i)
        {
            f.player->f_CheckTiming(front);
        }
        EXPECT_EQ(f.player->m_Level, s.level);
        EXPECT_FLOAT_EQ(f.player->m_Timer, s.timer);
        EXPECT_EQ(f.player->m_EnemyKilled, s.killed);
        EXPECT_FLOAT_EQ(f.player->m_CurrentTimer, s.timer) << "the next enemy gets the full timer";
    }
    // From the floor of 0.5 s there are no more level-ups and the kill count keeps growing.
    f.player->m_Timer = 0.5f;
    f.player->m_EnemyKilled = 0;
    // At level 2 the next level would need 50 - 2 x 2 = 46 kills. A hundred calls pass that mark,
    // so a count of exactly 100 shows that no level-up has reset it.
    for (int i = 0; i < 100; ++i)
    {
        f.player->f_CheckTiming(front);
    }
    EXPECT_FLOAT_EQ(f.player->m_Timer, 0.5f);
    EXPECT_EQ(f.player->m_EnemyKilled, 100);
}

TEST(Attack, KillsFeedTheDailyMissionCounters)
{
    MatchFixture f;
    f.game->f_Initialize();
    f.missions->m_EnemyID = 1;
    // Three kills from 498 would make 501, so the last one has to run into the cap of 500.
    f.missions->m_CurrentDestroyedEnemy = 498;
    // The player's combo goes 1, 2, 3 through these kills, and the mission value ends at 3, not at
    // 2 + 3 = 5.
    f.missions->m_CurrentCombo = 2;
    placeFront(f, ENEMY_TYPE::NORMAL, true);
    f.player->f_Attack(true);
    // The first kill removed its enemy, so the new front enemy has to be set up before each
    // attack. For an INVERSE enemy on the right the correct tap is the left one.
    placeFront(f, ENEMY_TYPE::INVERSE, true);
    f.player->f_Attack(false);
    placeFront(f, ENEMY_TYPE::INVERSE, true);
    f.player->f_Attack(false);
    EXPECT_EQ(f.missions->m_CurrentDestroyedEnemy, 500) << "capped at the target";
    EXPECT_EQ(f.missions->m_CurrentCombo, 3);
    EXPECT_EQ(f.missions->m_CurrentEnemy, 2) << "only the inverse kills count for kind 1";
}

TEST(Attack, AWrongTapSpendsAnAccuracyChargeOrTakesTheDamagePath)
{
    for (const float charges : {1.0f, 0.0f})
    {
        MatchFixture f;
        f.game->f_Initialize();
        // A combo above zero is needed to tell the two outcomes apart: a charge keeps the 7, the
        // damage path clears it.
        f.player->m_Combo = 7;
        f.player->m_AbsoluteHitCount = charges;
        // One second is well below the full timer, so it can be seen whether the miss refilled it.
        // The damage path does; spending a charge does not.
        f.player->m_CurrentTimer = 1.0f;
        placeFront(f, ENEMY_TYPE::NORMAL, false);
        // The pointer is taken before the attack, because afterwards f.front() returns a different
        // enemy.
        Enemy_GameObject* missed = f.front();
        f.player->f_Attack(true);
        EXPECT_NE(f.front(), missed) << "the front enemy leaves either way";
        EXPECT_EQ(f.game->m_Score, 0.0f);
        if (charges > 0.0f)
        {
            EXPECT_EQ(f.player->m_AbsoluteHitCount, 0.0f);
            EXPECT_EQ(f.player->m_Combo, 7);
            EXPECT_EQ(f.player->f_GetCurrentHealth(), 5.0f);
            EXPECT_FLOAT_EQ(f.player->m_CurrentTimer, 1.0f);
            EXPECT_TRUE(f.player->m_PrecisionLeft->activeSelf()) << "the missed enemy stood on the left";
            EXPECT_FALSE(f.player->m_PrecisionRight->activeSelf());
        }
        else
        {
            EXPECT_EQ(f.player->m_Combo, 0);
            EXPECT_EQ(f.player->f_GetCurrentHealth(), 4.0f);
            EXPECT_FLOAT_EQ(f.player->m_CurrentTimer, f.player->m_Timer);
        }
    }
}

TEST(Attack, TapsDuringTheDamagePoseAreDropped)
{
    MatchFixture f;
    f.game->f_Initialize();
    f.tapWrong();
    // The tap only requests the pose; a frame has to run before the state is checked.
    f.frames(1);
    // An assertion that stops the test, because outside the pose the taps below would be handled
    // normally and the later checks would mean nothing.
    ASSERT_TRUE(f.player->m_Animator->isInState("Damage"));
    // The list is copied, not referenced, so a change to the queue would show in the comparison
    // below.
    const std::vector<Enemy_GameObject*> queue = f.game->m_ListActiveEnemies;
    const int hits = f.player->m_AndroidHit;
    // A correct and a wrong tap are both tried, since a kill and a miss would each change the
    // queue. Health stays at the 4 left by the first wrong tap.
    f.tapCorrect();
    f.tapWrong();
    EXPECT_EQ(f.game->m_ListActiveEnemies, queue);
    EXPECT_EQ(f.player->m_AndroidHit, hits);
    EXPECT_EQ(f.player->f_GetCurrentHealth(), 4.0f);
}
