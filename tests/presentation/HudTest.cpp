// The HUD: health icons play "Loss"/"Gain" on the icon the health points at and never outside the row, the
// gauges and the continue ring fill by their ratios, the berry label and the loading overlay.
#include "PresentationFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/presentation/UIManager_Manager.h"

namespace
{

// Each test starts with a freshly wired HUD. Fields that only the attack timer test needs, such as
// m_UICam and m_TimerFillBar, are left out of SetUp() and set in that test.
class HudTest : public PresentationFixture
{
protected:
    void SetUp() override
    {
        // Each state gets nothing but a name, which is all that icons() reads back.
        for (const char* state : {"Full", "Gain", "Loss"})
        {
            engine::AnimatorState s;
            s.name = state;
            icons_.states.push_back(s);
        }
        // Finalized once the last state is in and before any icon is given a pointer to the
        // controller.
        icons_.finalize();

        engine::GameObject* managers = scene().createObject("Managers");
        hud_ = managers->addComponent<UIManager_Manager>();
        hud_->m_Score = scene().createObject("Score")->addComponent<engine::Label>();
        hud_->m_ComboCount = scene().createObject("Combo")->addComponent<engine::Label>();
        hud_->m_BerryPriceText = scene().createObject("Berry")->addComponent<engine::Label>();
        hud_->m_FeverFillBar = scene().createObject("FeverFill")->addComponent<engine::Image>();
        hud_->m_NormalFillBar = scene().createObject("NormalFill")->addComponent<engine::Image>();
        hud_->m_ContinueTimerFill = scene().createObject("Ring")->addComponent<engine::Image>();
        hud_->m_FeverBar = scene().createObject("FeverBar");
        hud_->m_NormalBar = scene().createObject("NormalBar");
        hud_->m_LoadingScreen = scene().createObject("Loading");
        hud_->m_LoadingScreen->setActive(false);
        // The order of push_back is the row order: index 0 is the first letter of the string
        // icons() returns, index 4 the last.
        for (int i = 0; i < 5; ++i)
        {
            auto* icon = scene().createObject("HP" + std::to_string(i))->addComponent<engine::Animator>();
            // All five animators point at this one controller, while the state being played
            // belongs to each animator.
            icon->setController(&icons_);
            hud_->m_HPIcon.push_back(icon);
        }
        scene().finishBuilding();
    }

    // The state of every icon, "F" full (untouched), "G" gain, "L" loss.
    std::string icons() const
    {
        // One letter per icon in row order, so "FFLFF" means a loss on index 2 and nothing
        // elsewhere.
        std::string out;
        for (const engine::Animator* icon : hud_->m_HPIcon)
        {
            // front() needs a non-empty name, so every icon must already be in a named state here.
            out += icon->currentStateName().front();
        }
        return out;
    }

    // Brings the row back to "FFFFF", so a state left by one case cannot pass for the result of
    // the next.
    void resetIcons()
    {
        for (engine::Animator* icon : hud_->m_HPIcon)
        {
            icon->play("Full");
        }
    }

    engine::AnimatorController icons_;
    UIManager_Manager* hud_ = nullptr;
};

// Both calls take the health after the change. A loss plays on the truncated health and a gain on
// the truncated health minus one, each held within 0 to 4. Loss at 2.7 gives index 2; gain at 5
// gives index 4; gain at 0 gives -1, held at 0; gain at 12 gives 11, held at 4.
TEST_F(HudTest, HealthIconsPlayOnTheIndexTheHealthPointsAtAndStayInTheRow)
{
    struct Case
    {
        bool loss;
        float health;
        const char* expected;
    };
    const Case cases[] = {
        {true, 4.0f, "FFFFL"},  // first point lost
        {true, 0.0f, "LFFFF"},  // last point lost
        {true, 2.7f, "FFLFF"},  // truncated
        {true, -1.0f, "LFFFF"}, // a second loss in the same frame, before the death check
        {true, 9.0f, "FFFFL"},  // a debug key setting health above the row
        {false, 1.0f, "GFFFF"}, // first point regained
        {false, 5.0f, "FFFFG"},  {false, 0.0f, "GFFFF"}, // below the row
        {false, 12.0f, "FFFFG"},
    };
    for (const Case& c : cases)
    {
        resetIcons();
        if (c.loss)
        {
            hud_->f_MinHp(c.health);
        }
        else
        {
            hud_->f_AddHP(c.health);
        }
        EXPECT_EQ(icons(), c.expected) << (c.loss ? "loss at " : "gain at ") << c.health;
    }
}

// The loss leaves icon 3 in "Loss", so the refill has to replace a played state as well as start
// the untouched icons.
TEST_F(HudTest, RefillingPlaysGainOnEveryIconAndALossIsLogged)
{
    hud_->f_MinHp(3.0f);
    EXPECT_TRUE(log_.contains("3"));
    hud_->f_SetHpBar(5.0f);
    EXPECT_EQ(icons(), "GGGGG");
}

// One call fills both gauges with value / maximum, whichever of them is on show: 30 / 30 gives 1
// and 7.5 / 30 gives 0.25.
TEST_F(HudTest, GaugesAndRingFillByTheirRatios)
{
    hud_->f_ChangeFever(false);
    hud_->f_SetFeverFillBar(30.0f, 30.0f);
    EXPECT_FLOAT_EQ(hud_->m_FeverFillBar->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(hud_->m_NormalFillBar->fillAmount, 1.0f);
    hud_->f_SetFeverFillBar(7.5f, 30.0f);
    EXPECT_FLOAT_EQ(hud_->m_FeverFillBar->fillAmount, 0.25f);

    struct Ring
    {
        float remaining;
        float fill;
    };
    // The ring runs the other way from the gauges: its fill is the elapsed share, 1 - remaining /
    // total. With 2.5 of 5 seconds left it is 0.5, and it is full when no time is left.
    for (const Ring r : {Ring{5.0f, 0.0f}, Ring{2.5f, 0.5f}, Ring{0.0f, 1.0f}})
    {
        hud_->f_SetContinueTimerFill(r.remaining, 5.0f);
        EXPECT_FLOAT_EQ(hud_->m_ContinueTimerFill->fillAmount, r.fill) << "remaining " << r.remaining;
    }
}

// Exactly one holder is on after each call. Going both ways shows that the second call undoes the
// first.
TEST_F(HudTest, FeverSwapsTheGaugeHolders)
{
    hud_->f_ChangeFever(true);
    EXPECT_TRUE(hud_->m_FeverBar->activeSelf());
    EXPECT_FALSE(hud_->m_NormalBar->activeSelf());
    hud_->f_ChangeFever(false);
    EXPECT_FALSE(hud_->m_FeverBar->activeSelf());
    EXPECT_TRUE(hud_->m_NormalBar->activeSelf());
}

// No HUD method is called here: the label is refreshed by the scene step itself. The profile is
// created after SetUp() finished building the scene, so the HUD also has to cope with one that
// appears late.
TEST_F(HudTest, BerryLabelFollowsTheProfileEveryFrame)
{
    auto* profile = scene().createObject("Profile")->addComponent<Player_Manager>();
    // The amounts grow to seven digits to show that the text is plain digits with no separators.
    for (const auto& [berry, text] :
         {std::pair{0, "0"}, std::pair{1500, "1500"}, std::pair{1234567, "1234567"}})
    {
        profile->m_Berry = berry;
        frame();
        EXPECT_EQ(hud_->m_BerryPriceText->text, text);
    }
}

// Two starts are ended by a single finish, so the overlay must not count its callers.
TEST_F(HudTest, TheLoadingOverlayIsOneFlag)
{
    hud_->f_LoadinStart();
    hud_->f_LoadinStart();
    EXPECT_TRUE(hud_->m_LoadingScreen->activeSelf());
    hud_->f_LoadingFinish();
    EXPECT_FALSE(hud_->m_LoadingScreen->activeSelf());
}

TEST_F(HudTest, ScoreAndComboTexts)
{
    hud_->f_SetScoreText("0");
    hud_->f_SetComboText("");
    EXPECT_EQ(hud_->m_Score->text, "0");
    EXPECT_EQ(hud_->m_ComboCount->text, "");
    hud_->f_SetComboText("5");
    EXPECT_EQ(hud_->m_ComboCount->text, "5");
}

// The ratio value / maximum picks the sprite and the fill, and the enemy's grid list picks the
// anchor. "t0" holds at 0.67 and is gone at 0.66; "t1" holds down to and including 0.33; anything
// lower shows "t2".
TEST_F(HudTest, AttackTimerGaugeSpriteBandsAndSideAnchor)
{
    auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
    camera->gameObject()->transform().setPosition(engine::Vec3(0.0f, 0.0f, -45.0f));
    auto* match = scene().createObject("Match")->addComponent<GameManager_Manager>();
    match->m_LeftGrids = {scene().createObject("L0")};
    match->m_LeftGrids[0]->transform().setPosition(engine::Vec3(-1.45f, -2.6f, 0.0f));
    auto* enemy = scene().createObject("Enemy")->addComponent<Enemy_GameObject>();
    // The enemy points at the match's own left list, which is what puts the gauge on the left
    // anchor.
    enemy->m_ListGrids = &match->m_LeftGrids;
    hud_->m_UICam = camera;
    hud_->m_TimerType = {"t0", "t1", "t2"};
    hud_->m_TimerFillBar = scene().createObject("TimerBar")->addComponent<engine::Image>();
    hud_->m_TimerFill = scene().createObject("TimerFill");
    hud_->m_Position1 = match->m_LeftGrids[0];
    hud_->m_Position2 = scene().createObject("RightAnchor");
    hud_->m_Position2->transform().setPosition(engine::Vec3(1.45f, -2.6f, 0.0f));

    struct Case
    {
        float fill;
        const char* sprite;
    };
    // The values sit in pairs on both sides of each band edge, so a changed threshold or a swapped
    // comparison shows up.
    for (const Case c : {Case{1.0f, "t0"}, Case{0.67f, "t0"}, Case{0.66f, "t1"}, Case{0.33f, "t1"},
                         Case{0.329f, "t2"}, Case{0.0f, "t2"}})
    {
        hud_->f_SetTimerFillBar(c.fill, 1.0f, enemy);
        EXPECT_EQ(hud_->m_TimerFillBar->sprite, c.sprite) << "r " << c.fill;
        EXPECT_FLOAT_EQ(hud_->m_TimerFillBar->fillAmount, c.fill);
    }
    // x and y come from the left anchor, seen through a camera at zoom 1, but the depth is set to
    // 100 instead of the anchor's 0.
    const engine::Vec3 placed = hud_->m_TimerFill->transform().position();
    EXPECT_NEAR(placed.x, -1.45f, 1e-3);
    EXPECT_NEAR(placed.y, -2.6f, 1e-3);
    EXPECT_FLOAT_EQ(placed.z, 100.0f);
    // An enemy without a grid list is not on the left, so the gauge moves to m_Position2 at x =
    // 1.45.
    enemy->m_ListGrids = nullptr;
    hud_->f_SetTimerFillBar(1.0f, 1.0f, enemy);
    EXPECT_NEAR(hud_->m_TimerFill->transform().position().x, 1.45f, 1e-3);
}

} // namespace
