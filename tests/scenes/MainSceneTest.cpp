// The whole game as built from content/: the menu's play control counts down into a match, taps on the play
// area strike once per tap on release, pause freezes the match and the back-to-menu control abandons it, the
// game-over banner hands over to the continue offer, whose accept control continues the match after a watched
// advertisement and whose decline control ends it on the results panel.
#include "GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/match/SpawnManager_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/presentation/objectpooler/Explosion_Manager.h"
#include "game/presentation/objectpooler/Tap_Manager.h"

namespace
{

using State = Enumerator::GAME_STATE;

// Adds short cuts to the game's singletons and the steps that several tests share. The helpers
// that use ASSERT return void because those macros need it.
class MainSceneTest : public GameFixture
{
protected:
    GameManager_Manager& match() { return *GameManager_Manager::m_Instance; }
    Player_GameObject& hero() { return *Player_GameObject::m_Instance; }
    // The tests dereference the result directly, so the name has to exist in the scene.
    engine::GameObject* object(const char* p_Name) { return app_.scene()->find(p_Name); }

    // The play control, then the countdown until the match runs.
    void startMatch()
    {
        click("PlayButton");
        // The limit is game time counted in frames: 4.0 allows 240 of them at 60 a second.
        ASSERT_TRUE(until([this] { return match().m_GameState == State::GAME; }, 4.0));
        settle();
    }

    // The side that strikes the front enemy.
    bool correctSide()
    {
        // Needs a queue that is not empty, so call it only while a match runs.
        const Enemy_GameObject* front = match().m_ListActiveEnemies.front();
        const bool standsRight =
            front->gameObject()->transform().position().x >= hero().gameObject()->transform().position().x;
        // A NORMAL enemy is struck from the side it stands on, any other type from the opposite
        // side. With the hero at x = 0 and the enemy at x = 2, that is right for NORMAL and left
        // otherwise.
        return front->m_Type == Enumerator::ENEMY_TYPE::NORMAL ? standsRight : !standsRight;
    }

    // Lets time-outs take every health point; returns when the banner shows.
    void dieByTimeOuts()
    {
        // No taps are sent, so only the hero's timer drives the match out of GAME. The second
        // check makes sure that it ended rather than went to some other state.
        ASSERT_TRUE(until([this] { return match().m_GameState != State::GAME; }, 60.0));
        ASSERT_EQ(match().m_GameState, State::ENDGAME);
    }
};

TEST_F(MainSceneTest, OpensOnTheMenuAndThePlayControlCountsDownIntoAMatch)
{
    EXPECT_EQ(match().m_GameState, State::MENU);
    EXPECT_TRUE(object("MainMenu")->activeSelf());
    EXPECT_FALSE(object("GamePlayUI")->activeSelf());
    click("PlayButton");
    // The click ran a single frame, so the menu has to be gone and the overlay up within that
    // frame.
    EXPECT_FALSE(object("MainMenu")->activeSelf());
    EXPECT_TRUE(object("CountdownOverlay")->activeSelf());
    EXPECT_EQ(match().m_GameState, State::MENU) << "the match waits for the countdown";
    ASSERT_TRUE(until([this] { return match().m_GameState == State::GAME; }, 4.0));
    EXPECT_FALSE(object("CountdownOverlay")->activeSelf());
    EXPECT_FALSE(object("MainMenu")->activeSelf());
    EXPECT_TRUE(object("GamePlayUI")->activeSelf());
    EXPECT_TRUE(object("HpUI")->activeSelf());
    ASSERT_EQ(match().m_ListActiveEnemies.size(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        // The front of the queue holds spawn position 0 and the positions rise by one from there,
        // without gaps.
        EXPECT_EQ(match().m_ListActiveEnemies[static_cast<std::size_t>(i)]->m_SpawnPositionIndex, i);
    }
    EXPECT_EQ(object("ScoreText")->getComponent<engine::Label>()->text, "0");
}

TEST_F(MainSceneTest, EachTapOnThePlayAreaStrikesOnceOnRelease)
{
    startMatch();
    // Read before the press, because the strike changes the queue and with it the side that the
    // next enemy asks for.
    const bool right = correctSide();
    const float w = static_cast<float>(app_.input().screenWidth());
    const engine::Vec2 point(right ? w * 0.75f : w * 0.25f, app_.input().screenHeight() * 0.7f);
    // Press and release are sent apart here, unlike in tapAt(), so that a strike on the press
    // would show up in the frames between them.
    app_.input().press(point);
    frames(3);
    EXPECT_EQ(hero().m_Combo, 0) << "a press alone strikes nothing";
    app_.input().release(point);
    frame();
    EXPECT_EQ(hero().m_Combo, 1);
    EXPECT_GT(match().m_Score, 0.0f);
    EXPECT_EQ(match().m_ListActiveEnemies.size(), 6u);
    EXPECT_NE(object("ScoreText")->getComponent<engine::Label>()->text, "0");
}

TEST_F(MainSceneTest, ATapOnThePauseButtonPausesWithoutStriking)
{
    startMatch();
    click("PauseButton");
    EXPECT_EQ(match().m_GameState, State::PAUSED);
    EXPECT_EQ(hero().m_Combo, 0);
    EXPECT_TRUE(object("PausePanel")->activeSelf());
    EXPECT_FLOAT_EQ(app_.scene()->time().timeScale, 0.0f);
    const float timer = hero().m_CurrentTimer;
    // This runs 120 frames whatever the time scale is. At scale 0 they must leave the hero's timer
    // where it was.
    seconds(2.0);
    EXPECT_FLOAT_EQ(hero().m_CurrentTimer, timer);
    click("ResumeButton");
    EXPECT_EQ(match().m_GameState, State::GAME);
    EXPECT_FALSE(object("PausePanel")->activeSelf());
    seconds(0.5);
    // The timer counts down, so a lower value shows that it runs again after the resume.
    EXPECT_LT(hero().m_CurrentTimer, timer);
}

TEST_F(MainSceneTest, BackToTheMenuFromThePauseScreenAbandonsTheMatch)
{
    startMatch();
    click("PauseButton");
    click("HomeButton");
    EXPECT_EQ(match().m_GameState, State::MENU);
    // The pause had set the scale to 0. Leaving for the menu has to restore it, or the next match
    // would start with its timer frozen.
    EXPECT_FLOAT_EQ(app_.scene()->time().timeScale, 1.0f);
    EXPECT_TRUE(object("MainMenu")->activeSelf());
    EXPECT_FALSE(object("PausePanel")->activeSelf());
    EXPECT_TRUE(match().m_ListActiveEnemies.empty());
    // Emptying the queue is not enough: the spawned enemy objects must be switched off as well, or
    // they would stay in the scene behind the menu.
    for (const Enemy_GameObject* enemy : SpawnManager_Manager::m_Instance->m_ListEnemy)
    {
        EXPECT_FALSE(enemy->gameObject()->activeSelf());
    }
    // A second start shows that the abandoned match left nothing behind that blocks or shortens a
    // new queue.
    startMatch();
    EXPECT_EQ(match().m_ListActiveEnemies.size(), 6u);
}

TEST_F(MainSceneTest, TheBannerOffersTheContinueAndAWatchedAdvertisementContinues)
{
    startMatch();
    dieByTimeOuts();
    EXPECT_TRUE(object("GameOverUI")->activeSelf());
    ASSERT_TRUE(until([this] { return object("ContinueMenu")->activeSelf(); }, 5.0))
        << "the banner hands over to the continue offer";
    // The one chance is spent when the offer appears, not when it is accepted. That is why the
    // second death further down skips the offer.
    EXPECT_FALSE(match().m_ContinueChance);
    seconds(1.0);
    const float fill = object("ContinueRing")->getComponent<engine::Image>()->fillAmount;
    // After a second the ring must have moved but not be near its end, so the bounds catch both a
    // ring that stands still and one that runs too fast.
    EXPECT_GT(fill, 0.1f);
    EXPECT_LT(fill, 0.5f);
    // Kept to show that continuing restores the health but leaves the score as it was.
    const float score = match().m_Score;
    click("ContinueAcceptButton");
    ASSERT_TRUE(until([this] { return object("HouseAdCard")->activeSelf(); }, 1.0));
    EXPECT_EQ(match().m_GameState, State::ENDGAME) << "nothing is given before the advertisement ends";
    // The advertisement's countdown outlasts the offer's; the offer must not run out behind the card.
    seconds(6.0);
    EXPECT_TRUE(object("ContinueMenu")->activeSelf());
    // The reward hangs on closing the card after its countdown, and the match must resume within a
    // second of that.
    click("HouseAdClose");
    ASSERT_TRUE(until([this] { return match().m_GameState == State::GAME; }, 1.0));
    EXPECT_FLOAT_EQ(hero().f_GetCurrentHealth(), hero().f_GetMaxHealth());
    EXPECT_FLOAT_EQ(match().m_Score, score);
    EXPECT_EQ(match().m_ListActiveEnemies.size(), 6u);
    EXPECT_FALSE(object("ContinueMenu")->activeSelf());

    // The second death goes straight to the results.
    dieByTimeOuts();
    ASSERT_TRUE(until([this] { return object("ResultsUI")->activeSelf(); }, 5.0));
    EXPECT_FALSE(object("ContinueMenu")->activeSelf());
    EXPECT_FALSE(object("MainMenu")->activeSelf());
}

TEST_F(MainSceneTest, DecliningTheContinueEndsOnTheResultsAndTheirMenuControlGoesHome)
{
    startMatch();
    dieByTimeOuts();
    ASSERT_TRUE(until([this] { return object("ContinueMenu")->activeSelf(); }, 5.0));
    click("ContinueDeclineButton");
    EXPECT_EQ(match().m_GameState, State::ENDGAME);
    // No waiting is needed here: the click's one frame has to close the offer and the banner, open
    // the results and clear the queue.
    EXPECT_FALSE(object("ContinueMenu")->activeSelf());
    EXPECT_FALSE(object("GameOverUI")->activeSelf());
    EXPECT_TRUE(object("ResultsUI")->activeSelf());
    EXPECT_TRUE(match().m_ListActiveEnemies.empty());
    // Lets work that is still in flight finish before the results panel is left.
    settle();
    click("ResultsMenuButton");
    EXPECT_EQ(match().m_GameState, State::MENU);
    EXPECT_FALSE(object("ResultsUI")->activeSelf());
    EXPECT_TRUE(object("MainMenu")->activeSelf());
}

TEST_F(MainSceneTest, KeyLStartsABombingThatReplacesTheQueue)
{
    startMatch();
    // Kept only to compare addresses at the end, to show that another enemy leads the queue. It is
    // not dereferenced after the bombing.
    const Enemy_GameObject* front = match().m_ListActiveEnemies.front();
    app_.input().pressKey("L");
    frame();
    app_.input().releaseKey("L");
    frame();
    EXPECT_TRUE(hero().m_Bombing);
    // This is 84 frames, by which the bombing must have ended, scored and filled the queue up to
    // six again.
    seconds(1.4);
    EXPECT_FALSE(hero().m_Bombing);
    EXPECT_GT(match().m_Score, 0.0f);
    EXPECT_EQ(match().m_ListActiveEnemies.size(), 6u);
    EXPECT_NE(match().m_ListActiveEnemies.front(), front);
}

TEST_F(MainSceneTest, ABombingsSixExplosionsComeFromThePrefilledPoolAndAllSwitchOff)
{
    startMatch();
    // Taken before the bombing, so that the comparison at the end shows whether the pool had to
    // grow.
    const std::size_t prefilled = Explosion_Manager::m_Instance->m_PoolingContainer.size();
    app_.input().pressKey("L");
    frame();
    app_.input().releaseKey("L");
    // 24 frames in, all six explosions must be on at the same moment. Sampling much later would
    // find some already switched off, since all are off a second after this.
    seconds(0.4);
    int alive = 0;
    for (const PrefabParticle_Gameobject* boom : Explosion_Manager::m_Instance->m_PoolingContainer)
    {
        alive += boom->gameObject()->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(alive, 6);
    seconds(1.0);
    for (const PrefabParticle_Gameobject* boom : Explosion_Manager::m_Instance->m_PoolingContainer)
    {
        EXPECT_FALSE(boom->gameObject()->activeSelf());
    }
    EXPECT_EQ(Explosion_Manager::m_Instance->m_PoolingContainer.size(), prefilled);
}

TEST_F(MainSceneTest, TapRingsFollowEveryReleaseAndTheMuteControlMutes)
{
    // Counted before the first click, so that the rings of both clicks are covered by the
    // comparison at the end.
    const std::size_t rings = Tap_Manager::m_Instance->m_PoolingContainer.size();
    click("MuteButton");
    EXPECT_TRUE(Audio_Manager::m_Instance->m_OnMute);
    EXPECT_EQ(object("MuteIcon")->getComponent<engine::Image>()->sprite, "icon_sound_off");
    EXPECT_TRUE(Tap_Manager::m_Instance->t_Temp->gameObject()->activeSelf())
        << "the tap on the menu shows a ring";
    click("MuteButton");
    EXPECT_FALSE(Audio_Manager::m_Instance->m_OnMute);
    EXPECT_EQ(Tap_Manager::m_Instance->m_PoolingContainer.size(), rings)
        << "two rings come from the pre-filled pool";
}

TEST_F(MainSceneTest, StateReportsEverySingletonAndTheQueue)
{
    startMatch();
    const nlohmann::json state = app_.state();
    for (const char* key : {"GameManager_Manager", "Player_GameObject", "SpawnManager_Manager", "queue",
                            "Player_Manager", "Audio_Manager"})
    {
        EXPECT_TRUE(state.contains(key)) << key;
    }
    // The state reports the enum as its number. startMatch() has just made sure of GAME, so 2
    // stands for GAME here.
    EXPECT_EQ(state["GameManager_Manager"]["m_GameState"], 2);
    ASSERT_EQ(state["queue"].size(), 6u);
    // Entry 0 is the front of the queue.
    EXPECT_EQ(state["queue"][0]["line"], 0);
    EXPECT_EQ(state["Audio_Manager"]["m_BgmSource"]["clip"], "bgm_normal");
}

} // namespace
