// Enemy spawning and the enemies themselves: the inverse share by kill count and skin, the side draw, pool
// reuse, the glide, the attack-timer tint and tremble, facing and knock-back.
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/match/SpawnManager_Manager.h"
#include "tests/match/MatchFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using Enumerator::ENEMY_TYPE;

// f_Spawn draws the type first and the side second, and leaves out the type draw when no inverse
// enemy is possible. The test repeats these draws on a copied generator, so a change in their
// order or number fails here.
TEST(Spawning, TheInverseShareFollowsTheKillCountAndTheSkin)
{
    struct Case
    {
        int killed;
        bool crimson;
        int threshold; // INVERSE when the type draw is below this; 0 = no type draw at all
    };
    // The rows sit on both sides of each step: 20 and 40 kills still belong to the lower band, 21
    // and 41 open the next. With 21 kills and the crimson flag the threshold is 66, so a draw of
    // 65 gives INVERSE and 66 gives NORMAL.
    const Case cases[] = {
        {0, false, 0},  {20, false, 0}, {21, false, 11}, {40, false, 11}, {41, false, 21}, {600, false, 21},
        {0, true, 51},  {20, true, 51}, {21, true, 66},  {40, true, 66},  {41, true, 81},
    };
    for (const Case& c : cases)
    {
        // Doubling the kills and adding the flag gives each row its own seed: 21 kills give 42
        // without crimson and 43 with it.
        MatchFixture f(static_cast<std::uint64_t>(c.killed * 2 + c.crimson));
        f.player->m_EnemyKilled = c.killed;
        f.player->m_IsCrimson = c.crimson;
        for (int i = 0; i < 300; ++i)
        {
            // The copy has to be taken anew each round, before f_Spawn moves the real generator
            // on.
            engine::Random probe = f.random;
            const int typeDraw = c.threshold > 0 ? probe.integer(100) : -1;
            const int sideDraw = probe.integer(100);
            Enemy_GameObject* enemy = f.spawner->f_Spawn();
            const bool inverse = c.threshold > 0 && typeDraw < c.threshold;
            ASSERT_EQ(enemy->m_Type, inverse ? ENEMY_TYPE::INVERSE : ENEMY_TYPE::NORMAL)
                << "k=" << c.killed << " crimson=" << c.crimson << " draw=" << typeDraw;
            ASSERT_EQ(enemy->m_SpawnPositionIndex, sideDraw < 51 ? 1 : 0) << "side draw " << sideDraw;
            // Exactly the draws predicted were made.
            ASSERT_EQ(probe.integer(1000000), engine::Random(f.random).integer(1000000));
            // Switching the enemy off makes it idle again, so later rounds can take it from the
            // pool and the checks cover reused enemies as well as new ones.
            enemy->gameObject()->setActive(false);
        }
    }
}

TEST(Spawning, ASpawnedEnemyStandsAtItsSidesSpawnPointFacingTheHero)
{
    MatchFixture f;
    for (int i = 0; i < 40; ++i)
    {
        Enemy_GameObject* enemy = f.spawner->f_Spawn();
        // Index 1 stands for the left spawn point and 0 for the right. Position, m_Right and the
        // sprite's mirroring must all agree with it.
        const bool left = enemy->m_SpawnPositionIndex == 1;
        EXPECT_EQ(enemy->gameObject()->transform().position(), f.tuning.m_SpawnPosition[left ? 1 : 0]);
        EXPECT_EQ(enemy->m_Right, !left);
        EXPECT_EQ(enemy->m_Sp->flipX, left) << "the art faces left; only enemies on the left are mirrored";
        EXPECT_EQ(enemy->m_Sp->color, engine::Color::white());
        EXPECT_TRUE(enemy->gameObject()->activeSelf());
        EXPECT_EQ(enemy->gameObject()->parent(), f.spawner->m_Parents);
    }
}

TEST(Spawning, ThePoolReusesOnlyIdleEnemiesOfTheDrawnType)
{
    MatchFixture f;
    f.game->f_Initialize();
    const std::size_t pool = f.spawner->m_ListEnemy.size();
    EXPECT_EQ(pool, 6u);
    f.tapCorrect();
    EXPECT_EQ(f.spawner->m_ListEnemy.size(), pool + 1) << "the struck enemy still plays its hit sequence";
    f.game->f_BackToHome();
    f.game->f_Initialize();
    EXPECT_EQ(f.spawner->m_ListEnemy.size(), pool + 1) << "a new match reuses the idle pool first";
    // Once the last enemy is switched off, a search for its type must return its own index, which
    // is the pool size minus one: 6 for a pool of seven.
    Enemy_GameObject* idle = f.spawner->m_ListEnemy.back();
    idle->gameObject()->setActive(false);
    f.spawner->m_EnemyType = static_cast<int>(idle->m_Type);
    EXPECT_EQ(f.spawner->f_GetActiveIndex(), static_cast<int>(f.spawner->m_ListEnemy.size()) - 1);
    // Subtracting from 1 picks the other type, which relies on the two types being numbered 0 and
    // 1.
    f.spawner->m_EnemyType = 1 - static_cast<int>(idle->m_Type);
    EXPECT_EQ(f.spawner->f_GetActiveIndex(), -1) << "an idle enemy of the other type is not taken";
}

TEST(Enemy, AMovedEnemyTakesTheNextLineAndGlidesAtItsSpeed)
{
    MatchFixture f;
    f.game->f_Initialize();
    Enemy_GameObject* enemy = f.game->m_ListActiveEnemies[3];
    const engine::Vec3 from = enemy->gameObject()->transform().position();
    enemy->f_Move();
    EXPECT_EQ(enemy->m_SpawnPositionIndex, 2);
    const engine::Vec3 target = (*enemy->m_ListGrids)[2]->transform().position();
    // The target changes at once, while the position follows over the next frames.
    EXPECT_EQ(enemy->t_Target, target);
    f.frames(1);
    const float moved = (enemy->gameObject()->transform().position() - from).length();
    // m_MoveDuration acts as a speed here: one frame covers that value times the frame length.
    EXPECT_NEAR(moved, enemy->m_MoveDuration * MatchFixture::kFrame, 1e-4f);
    f.seconds(2.0);
    // The glide may stop just short of its target, so up to 0.1 units are allowed.
    EXPECT_LE((enemy->gameObject()->transform().position() - target).length(), 0.1f);
}

TEST(Enemy, TheAttackTimerTintsAndTremblesTheFrontEnemy)
{
    struct Case
    {
        float timer;
        float green;
        float amplitudeShare;
    };
    // With a full timer of 5, green and blue are timer / 5 and the tremble's share is the rest:
    // 2.5 left gives half the colour and half the amplitude, 0 gives pure red and the full
    // tremble.
    const Case cases[] = {{5.0f, 1.0f, 0.0f}, {2.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 1.0f}};
    MatchFixture f;
    f.game->f_Initialize();
    // At time zero the sine is zero and the tremble check would pass without any movement, so the
    // clock is moved on first.
    f.frames(10);
    Enemy_GameObject* enemy = f.front();
    for (const Case& c : cases)
    {
        enemy->f_Timer(c.timer, 5.0f);
        EXPECT_EQ(enemy->m_Sp->color, (engine::Color{1.0f, c.green, c.green, 1.0f})) << c.timer;
        // No frame runs between f_Timer and this reading, so both use the same time.
        const double t = f.scene->time().time;
        const float expected = c.amplitudeShare * static_cast<float>(std::sin(t * enemy->m_ShakeSpeed)) *
                               enemy->m_AmountShake;
        EXPECT_NEAR(enemy->m_Sp->gameObject()->transform().localPosition().x, expected, 1e-5f) << c.timer;
    }
}

// With combo 10, speed 1 and a step of 0.02 seconds the enemy shifts by 0.04, towards negative
// local x when m_Right is set and towards positive x when it is not. A combo of 0 gives no shift.
TEST(Enemy, KnockbackPushesAwayFromTheHeroByTheCombo)
{
    MatchFixture f;
    f.game->f_Initialize();
    f.player->m_Combo = 10;
    for (const bool right : {true, false})
    {
        Enemy_GameObject* enemy = f.spawner->f_Spawn();
        enemy->m_KnockbackSpeed = 1.0f;
        enemy->m_Right = right;
        // f_Knockback is called outside a running frame, so the step it scales by has to be
        // written by hand.
        f.scene->time().deltaTime = 0.02f;
        const float x = enemy->gameObject()->transform().localPosition().x;
        enemy->f_Knockback();
        EXPECT_NEAR(enemy->gameObject()->transform().localPosition().x - x, right ? -0.04f : 0.04f, 1e-6f);
    }
    f.player->m_Combo = 0;
    Enemy_GameObject* still = f.spawner->f_Spawn();
    const float x = still->gameObject()->transform().localPosition().x;
    still->f_Knockback();
    EXPECT_EQ(still->gameObject()->transform().localPosition().x, x);
}

TEST(Enemy, TheHitSequenceEndsWithTheEnemyIdleInThePool)
{
    MatchFixture f;
    f.game->f_Initialize();
    // The pointer is taken before the tap, because afterwards another enemy is at the front.
    Enemy_GameObject* struck = f.front();
    f.tapCorrect();
    EXPECT_TRUE(struck->gameObject()->activeSelf());
    f.seconds(3.0);
    EXPECT_FALSE(struck->gameObject()->activeSelf()) << "the \"Damage\" sequence ends with f_getHit";
}
