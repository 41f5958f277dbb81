// The controllers in content/animation: all load, pass the content check against the sprite manifest, and
// give the game the states, parameters and events it uses, with the timing it relies on.
#include "AnimationFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using animationtest::AnimationFixture;

namespace
{
// The tests cut the first five characters, "hero_", off these names to build sprite ids, so an
// entry without that prefix would give wrong expectations.
const char* const kHeroSets[] = {"hero_default",     "hero_crimson", "hero_android",
                                 "hero_grandmaster", "hero_monk",    "hero_ronin"};

// Loads the whole shipped folder into the fixture's library before a test body runs. Each instance
// loads it again, so tests share no controller or scene state.
struct ShippedFixture : AnimationFixture
{
    // EXPECT is used because GoogleTest's fatal ASSERT macros can't be used in a constructor.
    // After a failed load the test body still runs, with the loader's messages already printed.
    ShippedFixture() { EXPECT_TRUE(library.load(ControllerLibrary::defaultDirectory())) << joinedErrors(); }

    std::string joinedErrors() const
    {
        std::string all;
        for (const std::string& e : library.errors())
        {
            all += e + "\n";
        }
        return all;
    }

    // A missing name is recorded as a failure, but the null pointer is still returned, so the test
    // goes on with it.
    const AnimatorController* shipped(const char* name)
    {
        const AnimatorController* c = library.find(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};
} // namespace

TEST(ShippedControllersTest, EveryControllerLoadsAndShowsOnlyKnownSprites)
{
    ShippedFixture f;
    SpriteLibrary sprites(&f.log);
    // Without the manifest every sprite would count as unknown and bury the real cause, so a
    // failed load ends the test.
    ASSERT_TRUE(sprites.load(std::string(SIDESTRIKE_SOURCE_DIR) + "/content/sprites.json"));
    const std::vector<std::string> problems = f.library.validate(sprites);
    std::string all;
    for (const std::string& p : problems)
    {
        all += p + "\n";
    }
    // The problems are joined first so that one failing run lists all of them.
    EXPECT_TRUE(problems.empty()) << all;
    // A file missing from the folder causes neither a load error nor a validation problem, so the
    // names are also looked up one by one.
    for (const char* name : {"enemy_normal", "enemy_inverse", "hud_combo", "hud_health_icon",
                             "hud_gameover_banner", "countdown", "fx_tap", "fx_explosion"})
    {
        EXPECT_NE(f.library.find(name), nullptr) << name;
    }
}

// The controller loads although its sprite exists nowhere: sprite ids are checked by validate, not
// by the loader. The sprite library is left empty on purpose, so the one id used must be reported,
// with its file and curve.
TEST(ShippedControllersTest, ValidateReportsUnknownSprites)
{
    AnimationFixture f;
    f.controller("stray", R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
      "clips": {"c": {"duration": 0, "curves": [{"property": "sprite", "keys": [[0, "no_such_sprite"]]}]}}})");
    SpriteLibrary sprites(&f.log);
    const std::vector<std::string> problems = f.library.validate(sprites);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "stray.json: clips.c.curves[0]: unknown sprite 'no_such_sprite'");
}

// Plays the punches for every skin and checks state, sprite and movement after each. One frame of
// the fixture is 10 ms.
TEST(ShippedControllersTest, EveryHeroSetStrikesOnHitAndPunchAndShowsItsOwnPoses)
{
    for (const char* set : kHeroSets)
    {
        ShippedFixture f;
        Animator* hero = f.animated(f.shipped(set), "Hero");
        auto* picture = hero->gameObject()->addComponent<SpriteRenderer>();
        // An offset from the origin shows that the strike's movement is added to the place where
        // the hero stands. A curve that wrote absolute positions would lose the -2.6.
        hero->gameObject()->transform().setLocalPosition({0, -2.6f, 0});
        f.build();
        // Skips the five characters of "hero_", so "hero_default" gives "default" and the idle
        // sprite is "hero_default_idle".
        const std::string skin = std::string(set).substr(5);
        EXPECT_EQ(picture->sprite, "hero_" + skin + "_idle") << set;
        // The closing 1 checks that the first strike can follow the fourth. Each punch comes six
        // frames after the one before, without a wait for Idle.
        for (int hit : {1, 2, 3, 4, 1})
        {
            // The number is set before the trigger, so both are in place when the next frame
            // evaluates the transitions.
            hero->setInteger("Hit", hit);
            hero->setTrigger("Punch");
            f.frames(1);
            EXPECT_EQ(hero->currentStateName(), "Strike" + std::to_string(hit)) << set;
            f.frames(5); // 50 ms: the strike pose is up
            EXPECT_EQ(picture->sprite, "hero_" + skin + "_strike" + std::to_string(hit)) << set;
            EXPECT_GT(hero->gameObject()->transform().localPosition().x, 0.0f) << "leans toward the enemy";
        }
        // 0.3 s without input is enough for the last strike to end and its offset to return to
        // zero.
        f.frames(30);
        EXPECT_EQ(hero->currentStateName(), "Idle") << set;
        // Five strikes have moved the hero by now, so any offset left over from one of them would
        // show up here.
        EXPECT_NEAR(hero->gameObject()->transform().localPosition().x, 0.0f, 1e-5) << "back on its mark";
        EXPECT_NEAR(hero->gameObject()->transform().localPosition().y, -2.6f, 1e-5);
    }
}

TEST(ShippedControllersTest, HeroStrikeLeansTheOtherWayWhenFlipped)
{
    ShippedFixture f;
    Animator* hero = f.animated(f.shipped("hero_default"), "Hero");
    auto* picture = hero->gameObject()->addComponent<SpriteRenderer>();
    f.build();
    // The flip is set after the build, so the lean has to follow the renderer's value at play
    // time.
    picture->flipX = true;
    hero->setInteger("Hit", 2);
    hero->setTrigger("Punch");
    f.frames(8);
    EXPECT_LT(hero->gameObject()->transform().localPosition().x, -0.05f);
}

// Covers two ways out of damage: through Damage_Potion when a revive arrives, and straight back to
// Idle.
TEST(ShippedControllersTest, HeroDamageHoldsTheDamageStatesBrieflyAndKnocksBack)
{
    ShippedFixture f;
    Animator* hero = f.animated(f.shipped("hero_crimson"), "Hero");
    auto* picture = hero->gameObject()->addComponent<SpriteRenderer>();
    f.build();
    hero->setTrigger("Damage");
    // State, sprite and tint all have to be in place after a single frame, so the player sees the
    // hit at once.
    f.frames(1);
    EXPECT_TRUE(hero->isInState("Damage"));
    EXPECT_EQ(picture->sprite, "hero_crimson_damage");
    EXPECT_LT(picture->color.g, 0.5f) << "red flash";
    f.frames(6);
    EXPECT_LT(hero->gameObject()->transform().localPosition().x, -0.15f) << "knocked back from the attacker";
    // A revive during the damage wait holds the hero in Damage_Potion, which also drops taps.
    hero->setTrigger("Revive");
    f.frames(1);
    EXPECT_TRUE(hero->isInState("Damage_Potion"));
    // With the frames before it this makes 1 + 6 + 1 + 60 = 68 frames, or 0.68 s since the hit.
    f.frames(60);
    EXPECT_TRUE(hero->isInState("Idle")) << "the damage wait ends within a second";
    EXPECT_EQ(picture->color, Color::white());
    EXPECT_NEAR(hero->gameObject()->transform().localPosition().x, 0.0f, 1e-5);

    // A second hit without a revive. 31 frames are 0.31 s, one frame past the 0.3 s the state
    // lasts.
    hero->setTrigger("Damage");
    f.frames(31);
    EXPECT_TRUE(hero->isInState("Idle")) << "plain damage lasts 0.3 s";
}

TEST(ShippedControllersTest, HeroIdleVoiceComesAfterSixQuietSeconds)
{
    ShippedFixture f;
    Animator* hero = f.animated(f.shipped("hero_default"), "Hero");
    hero->gameObject()->addComponent<SpriteRenderer>();
    int voices = 0;
    hero->bindEvent("f_PlayFXAudio", [&] { ++voices; });
    f.build();
    // 5.9 s of idling must stay silent; the 20 frames after that reach 6.1 s and cross the six
    // second mark once.
    f.frames(590);
    EXPECT_EQ(voices, 0);
    f.frames(20);
    EXPECT_EQ(voices, 1);
}

// Follows one enemy through idle, hit, removal and reuse, for both types and both facings.
TEST(ShippedControllersTest, EnemyHitSequencePushesThenEndsWithGetHit)
{
    for (const char* name : {"enemy_normal", "enemy_inverse"})
    {
        for (bool left : {false, true})
        {
            ShippedFixture f;
            Animator* enemy = f.animated(f.shipped(name), "Enemy");
            // The renderer sits on a child named "Picture" while the animator is on the parent.
            // The push and the spin are therefore read from the child's transform, and the name
            // has to match the one the curves address.
            auto* picture =
                f.scene->createObject("Picture", enemy->gameObject())->addComponent<SpriteRenderer>();
            picture->flipX = left;
            std::vector<std::string> calls;
            enemy->bindEvent("f_Knockback", [&] { calls.emplace_back("f_Knockback"); });
            // The handler switches off the object whose animator is calling it, so the animator
            // has to cope with being deactivated in the middle of its own event.
            enemy->bindEvent("f_getHit",
                             [&]
                             {
                                 calls.emplace_back("f_getHit");
                                 enemy->gameObject()->setActive(false);
                             });
            f.build();
            // Skips the six characters of "enemy_", so "enemy_normal" gives "normal".
            const std::string type = std::string(name).substr(6);
            f.frames(20);
            EXPECT_EQ(enemy->currentStateName(), "Idle");
            EXPECT_EQ(picture->sprite, "enemy_" + type + "_idle");
            picture->color = Color{1, 0.2f, 0.2f, 1}; // the attack timer's tint

            enemy->setTrigger("Damage");
            f.frames(1);
            EXPECT_EQ(enemy->currentStateName(), "Damage");
            EXPECT_EQ(picture->sprite, "enemy_" + type + "_hit1");
            EXPECT_EQ(picture->color, Color::white()) << "the flash replaces the red tint";
            f.frames(20);
            EXPECT_EQ(picture->sprite, "enemy_" + type + "_hit3");
            const float x = picture->gameObject()->transform().localPosition().x;
            EXPECT_TRUE(left ? x < 0.0f : x > 0.0f) << "flies away from the hero";
            // 21 frames after the trigger at least five pushes have been reported, and the last
            // call is still a push, so f_getHit has not come too early.
            EXPECT_TRUE(calls.size() >= 5 && calls.back() == "f_Knockback");
            f.frames(20);
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.back(), "f_getHit");
            // Exactly one call matters because the handler takes the enemy out of play; a second
            // would count the same hit twice.
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "f_getHit"), 1);
            EXPECT_FALSE(enemy->gameObject()->activeSelf());

            // Back from the pool: a fresh enemy, not a replay of the hit.
            picture->color = Color::white();
            // Reactivation has to put the state machine back at its default state. The checks
            // below would find a hit sprite or a leftover rotation if the old sequence went on.
            enemy->gameObject()->setActive(true);
            f.frames(20);
            EXPECT_EQ(enemy->currentStateName(), "Idle");
            EXPECT_EQ(picture->sprite, "enemy_" + type + "_idle");
            EXPECT_EQ(picture->gameObject()->transform().localEulerAngles().z, 0.0f);
        }
    }
}

TEST(ShippedControllersTest, HealthIconGainAndLossSettleFullAndEmptyInTheirSlot)
{
    ShippedFixture f;
    Animator* icon = f.animated(f.shipped("hud_health_icon"), "HPIcon2");
    auto* image = icon->gameObject()->addComponent<Image>();
    // The slot's offset shows that the shake is added to the icon's position and dies out there.
    icon->gameObject()->transform().setLocalPosition({0, 310, 0});
    f.build();
    EXPECT_TRUE(icon->isInState("Full"));
    // play enters the state directly, and the sprite is checked before any frame runs, so the
    // first key must be applied at once.
    icon->play("Loss");
    EXPECT_EQ(image->sprite, "ui_health_break");
    f.frames(12);
    EXPECT_EQ(image->sprite, "ui_health_empty");
    f.frames(30);
    EXPECT_TRUE(icon->isInState("Empty"));
    EXPECT_NEAR(icon->gameObject()->transform().localPosition().x, 0.0f, 1e-4)
        << "the shake ends in the slot";
    icon->play("Gain");
    // Gain starts from scale 0, also applied inside play. Otherwise the icon would flash at full
    // size for a frame.
    EXPECT_EQ(icon->gameObject()->transform().localScale().x, 0.0f);
    f.frames(30);
    EXPECT_TRUE(icon->isInState("Full"));
    EXPECT_EQ(image->sprite, "ui_health_full");
    EXPECT_EQ(icon->gameObject()->transform().localScale().x, 1.0f);
}

TEST(ShippedControllersTest, ComboPopsOnEveryComboTrigger)
{
    ShippedFixture f;
    Animator* combo = f.animated(f.shipped("hud_combo"), "ComboGroup");
    f.build();
    combo->setTrigger("Combo");
    // 80 ms in, the pop is near its peak; after 20 more frames the scale must be exactly 1 again.
    f.frames(8);
    EXPECT_TRUE(combo->isInState("Pop"));
    EXPECT_GT(combo->gameObject()->transform().localScale().x, 1.2f);
    f.frames(20);
    EXPECT_TRUE(combo->isInState("Idle"));
    EXPECT_EQ(combo->gameObject()->transform().localScale().x, 1.0f);
}

TEST(ShippedControllersTest, CountdownCallsStartThreeCountsAndDoneInOrder)
{
    ShippedFixture f;
    Animator* countdown = f.animated(f.shipped("countdown"), "CountdownOverlay");
    // The children are made before the build, under the names the countdown's curves address.
    for (const char* child : {"Disc", "Count3", "Count2", "Count1"})
    {
        f.scene->createObject(child, countdown->gameObject())->addComponent<Image>();
    }
    // Each call is stored with the frame it came in, so both order and timing can be checked
    // afterwards.
    std::vector<std::pair<std::string, long long>> calls;
    for (const char* e : {"f_StartCountdown", "f_PlayCountDown", "f_CountdownDone"})
    {
        // The event name is captured by value because the loop variable changes with each pass,
        // while the list and the fixture outlive the handlers' use.
        countdown->bindEvent(e, [&calls, &f, e] { calls.emplace_back(e, f.scene->time().frameCount); });
    }
    // Hidden before the build, so that the countdown begins with the activation below and not with
    // the scene.
    countdown->gameObject()->setActive(false);
    f.build();
    EXPECT_TRUE(calls.empty()) << "nothing runs while the overlay is hidden";
    countdown->gameObject()->setActive(true);
    // Three seconds, well past the 2.1 s end, so a repeated or late event would also be counted.
    f.frames(300);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].first, "f_StartCountdown");
    EXPECT_EQ(calls[1].first, "f_PlayCountDown");
    EXPECT_EQ(calls[2].first, "f_PlayCountDown");
    EXPECT_EQ(calls[3].first, "f_PlayCountDown");
    EXPECT_EQ(calls[4].first, "f_CountdownDone");
    // The start event must come while the frame counter is still 0, with no delay after
    // activation.
    EXPECT_EQ(calls[0].second, 0);
    EXPECT_NEAR(static_cast<double>(calls[4].second), 210.0, 1.0) << "2.1 s at 100 frames a second";
}

TEST(ShippedControllersTest, GameOverBannerHandsOverAtTheEndOfItsShow)
{
    ShippedFixture f;
    Animator* banner = f.animated(f.shipped("hud_gameover_banner"), "GameOverUI");
    f.scene->createObject("GameOverBanner", banner->gameObject())->addComponent<Image>();
    int calls = 0;
    banner->bindEvent("f_Gameover", [&] { ++calls; });
    f.build();
    // Silent at 1.19 s and called exactly once by 2.19 s, so the event can neither come early nor
    // repeat within that time.
    f.frames(119);
    EXPECT_EQ(calls, 0);
    f.frames(100);
    EXPECT_EQ(calls, 1);
}
