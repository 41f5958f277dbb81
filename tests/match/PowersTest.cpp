// Skin powers and potion effects in play: the fever-gain aura, the Android bombing roll and bombing, the Grand
// Master dodge, the shadow hero, and a bombing that outlives its match.
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/match/ShadowPlayer_GameObject.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Clothes_Scriptable.h"
#include "game/progression/Wardobe_Manager.h"
#include "tests/match/MatchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using Enumerator::GAME_STATE;

// The two fever fields act as a product. With gain 1.0 and multiplier 1.5 the aura is on,
// f_GainFever returns 1.5, and a perfect hit, worth 3 at normal gain, brings 4.5.
TEST(Potions, TheFeverGainAuraShowsOnlyWhenTheGainIsBoosted)
{
    struct Case
    {
        float gain;
        float factor;
        bool aura;
        float perPerfectHit;
    };
    // The last two rows keep the multiplier at 1.0, so the gain alone decides: 1.0 leaves the aura
    // off, 2.0 switches it on and doubles 3 to 6.
    const Case cases[] = {{1.0f, 1.5f, true, 4.5f}, {1.0f, 1.0f, false, 3.0f}, {2.0f, 1.0f, true, 6.0f}};
    for (const Case& c : cases)
    {
        MatchFixture f;
        f.game->f_Initialize();
        f.player->m_FeverGain = c.gain;
        f.player->m_FeverGainMultiplier = c.factor;
        // The fields were written directly, so a frame has to pass before the aura can be compared
        // with them.
        f.frames(1);
        EXPECT_EQ(f.player->m_FeverGainEffect->activeSelf(), c.aura);
        // Refilling the timer makes the strike a perfect one, whatever the frame above took off
        // it.
        f.player->m_CurrentTimer = f.player->m_Timer;
        f.player->f_CheckScore(f.front());
        EXPECT_FLOAT_EQ(f.player->m_PerfectHit, c.perPerfectHit);
        EXPECT_FLOAT_EQ(f.player->f_GainFever(), c.gain * c.factor);
    }
}

TEST(Skins, WearingASkinCopiesItsSoundsPowersCycleAndAnimationSet)
{
    MatchFixture f;
    Clothes_Scriptable* android = f.skins[MatchFixture::kAndroid];
    // This has to be set before the skin is worn, because the player is checked right after
    // f_WearSkin with no frame in between.
    android->m_MaxHit = 3;
    f.wardrobe->f_WearSkin(MatchFixture::kAndroid);
    EXPECT_EQ(Player_Manager::m_Instance->m_EquipedClothes, MatchFixture::kAndroid);
    EXPECT_EQ(f.wardrobe->f_GetEquippedSkin(), android);
    EXPECT_EQ(f.player->m_PlayerHitClip, android->m_HitAudio);
    EXPECT_TRUE(f.player->m_IsAndroid);
    EXPECT_FALSE(f.player->m_IsCrimson || f.player->m_IsGrandMaster);
    EXPECT_EQ(f.player->m_MaxHit, 3);
}

TEST(Skins, AndroidRollsOnTheFirstCorrectHitFromTheTwentiethAcceptedTap)
{
    MatchFixture f;
    f.wardrobe->f_WearSkin(MatchFixture::kAndroid);
    f.game->f_Initialize();
    // Starting at 18 makes the wrong tap number 19, so the next accepted tap is the twentieth and
    // the first that may roll.
    f.player->m_AndroidHit = 18;
    f.tapWrong();
    EXPECT_EQ(f.player->m_AndroidHit, 19) << "a wrong tap counts but never rolls";
    f.frames(1);
    f.tapWrong();
    EXPECT_EQ(f.player->m_AndroidHit, 19) << "dropped during the damage pose";
    f.seconds(1.0); // the damage pose ends
    f.tapCorrect();
    // The counter returns to 0 on any roll, whether or not it brings a bombing, so this check does
    // not depend on the seed.
    EXPECT_EQ(f.player->m_AndroidHit, 0) << "the 20th accepted tap was a hit and rolled";
    f.player->f_ChangetoFever();
    // 25 is already past the threshold: counting would give 26 and a roll would give 0, so an
    // unchanged 25 rules out both.
    f.player->m_AndroidHit = 25;
    f.tapCorrect();
    EXPECT_EQ(f.player->m_AndroidHit, 25) << "no count and no roll during fever";
}

// The limit is inclusive: a draw of 20 starts a bombing and 21 does not. Each seed gets a fresh
// match, so no bombing carries over into the next roll.
TEST(Skins, TheBombingRollSucceedsOnDrawsUpToTwenty)
{
    int bombs = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed)
    {
        MatchFixture f(seed);
        f.wardrobe->f_WearSkin(MatchFixture::kAndroid);
        f.game->f_Initialize();
        f.player->m_AndroidHit = 20;
        // A copy of the generator yields the number the game will draw next without advancing the
        // game's own. It must be taken right before f_CheckAndroid, since any draw in between
        // would spoil the prediction.
        engine::Random copy = f.random;
        const int draw = copy.integer(100);
        f.player->f_CheckAndroid();
        EXPECT_EQ(f.player->m_AndroidHit, 0);
        EXPECT_EQ(f.player->m_Bombing, draw <= 20) << "draw " << draw;
        bombs += f.player->m_Bombing ? 1 : 0;
    }
    // Both outcomes must occur among the 60 seeds, or the comparison above would have covered just
    // one side of the limit.
    EXPECT_GT(bombs, 0);
    EXPECT_LT(bombs, 60);
}

TEST(Skins, ABombingScoresAndReplacesTheWholeQueueWithoutCountingIt)
{
    MatchFixture f;
    f.wardrobe->f_WearSkin(MatchFixture::kAndroid);
    f.game->f_Initialize();
    // A combo other than zero shows both kinds of mistake later: a reset would give 0, and
    // counting the bombed enemies would give more than 4.
    f.player->m_Combo = 4;
    f.player->f_BombBeyond();
    EXPECT_TRUE(f.player->m_AndroidEffect->activeSelf());
    const float timer = f.player->m_CurrentTimer;
    // This is a copy of the pointers, not a reference, so it still holds the old queue after the
    // bombing has replaced it.
    const std::vector<Enemy_GameObject*> beforeBomb = f.game->m_ListActiveEnemies;
    f.tapCorrect();
    EXPECT_EQ(f.game->m_ListActiveEnemies, beforeBomb) << "taps are dropped during a bombing";
    f.frames(10);
    EXPECT_EQ(f.player->m_CurrentTimer, timer) << "the attack timer stands still";
    f.seconds(0.2);
    EXPECT_EQ(f.game->m_ListActiveEnemies.size(), 6u);
    for (Enemy_GameObject* enemy : f.game->m_ListActiveEnemies)
    {
        EXPECT_EQ(std::count(beforeBomb.begin(), beforeBomb.end(), enemy), 0) << "all six were replaced";
    }
    EXPECT_GT(f.game->m_Score, 0.0f);
    EXPECT_EQ(f.player->m_Combo, 4) << "bombed enemies are scored, not counted";
    // The flag outlasts the replacement of the queue: it is still set here and clears within the
    // next 1.1 seconds, so taps stay blocked for a while after the new enemies stand.
    EXPECT_TRUE(f.player->m_Bombing);
    f.seconds(1.1);
    EXPECT_FALSE(f.player->m_Bombing);
}

TEST(Skins, ABombingThatOutlivesItsMatchSkipsItsRemainingSteps)
{
    // Both ways out of a match are tried, leaving for home and the regular end, because either can
    // come while bombing steps are still pending.
    for (const bool abandon : {true, false})
    {
        MatchFixture f;
        f.wardrobe->f_WearSkin(MatchFixture::kAndroid);
        f.game->f_Initialize();
        f.player->f_BombBeyond();
        ASSERT_TRUE(f.player->m_Bombing);
        if (abandon)
        {
            f.game->f_BackToHome();
        }
        else
        {
            f.game->f_EndGame();
        }
        // The score is read after the match has ended, so a late bombing step that still scored
        // would show as a difference.
        const float score = f.game->m_Score;
        f.seconds(0.5);
        EXPECT_TRUE(f.game->m_ListActiveEnemies.empty());
        EXPECT_EQ(f.game->m_Score, score);
        EXPECT_FALSE(f.player->m_Bombing);
        // A new match started right after is left alone.
        f.game->f_Initialize();
        // No frame runs between this bombing, the exit and the new match, so the old bombing's
        // remaining steps would fall due inside the new one. An unchanged queue after half a
        // second shows that they do not touch it.
        f.player->f_BombBeyond();
        f.game->f_BackToHome();
        f.game->f_Initialize();
        const std::vector<Enemy_GameObject*> fresh = f.game->m_ListActiveEnemies;
        f.seconds(0.5);
        EXPECT_EQ(f.game->m_ListActiveEnemies, fresh);
    }
}

TEST(Skins, TheLKeyStartsABombingInAMatch)
{
    MatchFixture f;
    f.game->f_Initialize();
    // Press and release both fall before a single step, so even a tap shorter than a frame must
    // start the bombing. No f_WearSkin call comes first, unlike in the tests above.
    f.input.beginFrame();
    f.input.pressKey("L");
    f.input.releaseKey("L");
    f.scene->step(MatchFixture::kFrame);
    EXPECT_TRUE(f.player->m_Bombing);
}

TEST(Skins, GrandMasterDodgesWhenTheDrawIsFiftyOneOrMore)
{
    // The fixed seed makes the draws, and with them the dodge counts below, the same on each run.
    MatchFixture f(11);
    f.wardrobe->f_WearSkin(MatchFixture::kGrandMaster);
    f.game->f_Initialize();
    for (int i = 0; i < 100; ++i)
    {
        // A dodge switches the effect on and the next round reads it again, so it has to be
        // switched off first or an earlier dodge would be mistaken for a new one.
        f.player->m_MasterEffect->setActive(false);
        engine::Random copy = f.random;
        const int draw = copy.integer(100);
        EXPECT_EQ(f.player->f_CheckMaster(), draw >= 51) << "draw " << draw;
        EXPECT_EQ(f.player->m_MasterEffect->activeSelf(), draw >= 51);
    }
    // In the damage path a dodge spares the point but not the combo.
    int dodged = 0;
    for (int i = 0; i < 100; ++i)
    {
        // Health and combo are restored each round, so a single hit is measured: 5 stays 5 on a
        // dodge and becomes 4 otherwise, while the combo falls from 3 to 0 either way.
        f.player->f_SetHP(5);
        f.player->m_Combo = 3;
        f.player->m_MasterEffect->setActive(false);
        f.player->f_TakeDamage();
        const bool dodge = f.player->m_MasterEffect->activeSelf();
        EXPECT_EQ(f.player->f_GetCurrentHealth(), dodge ? 5.0f : 4.0f);
        EXPECT_EQ(f.player->m_Combo, 0);
        dodged += dodge ? 1 : 0;
    }
    // A limit of 51 in a draw over 100 lets roughly half the hits be dodged, so the band around 50
    // is wide on purpose.
    EXPECT_GT(dodged, 30);
    EXPECT_LT(dodged, 70);
    f.player->m_Invincible = true;
    f.player->m_MasterEffect->setActive(false);
    // Twenty calls make the check meaningful: if the roll still took place, the chance of seeing
    // no dodge at all would be about one in a million.
    for (int i = 0; i < 20; ++i)
    {
        f.player->f_TakeDamage();
    }
    EXPECT_FALSE(f.player->m_MasterEffect->activeSelf()) << "no dodge roll while invincible";
    f.player->m_IsGrandMaster = false;
    EXPECT_FALSE(f.player->f_CheckMaster());
}

TEST(Skins, TheShadowTurnsTowardAPositionAndCountsAKill)
{
    MatchFixture f;
    f.game->f_Initialize();
    ShadowPlayer_GameObject& shadow = *ShadowPlayer_GameObject::m_Instance;
    const float x = shadow.gameObject()->transform().position().x;
    // The sign of the x scale carries the facing: a target at a greater x gives 0.4, one at a
    // smaller x gives the mirrored -0.4.
    shadow.f_Attack(x + 1.0f);
    EXPECT_FLOAT_EQ(shadow.gameObject()->transform().localScale().x, 0.4f);
    EXPECT_TRUE(shadow.gameObject()->activeSelf());
    shadow.f_Attack(x - 1.0f);
    EXPECT_FLOAT_EQ(shadow.gameObject()->transform().localScale().x, -0.4f);
    const std::vector<Enemy_GameObject*> queue = f.game->m_ListActiveEnemies;
    // The shadow's kill raises the player's combo only; the score stays at 0 and the queue keeps
    // the same enemies in the same order.
    shadow.f_CheckTiming();
    EXPECT_EQ(f.player->m_Combo, 1);
    EXPECT_EQ(f.game->m_Score, 0.0f);
    EXPECT_EQ(f.game->m_ListActiveEnemies, queue);
    // Called on a visible shadow, f_SetActive hides it.
    shadow.f_SetActive();
    EXPECT_FALSE(shadow.gameObject()->activeSelf());
}
