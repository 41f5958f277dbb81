/*
 * Swaps scenes and plays a video clip by hand, with no application around them. The fixture
 * registers three builders by name, one of which throws, and counts onLoaded notifications. The
 * tests request scenes, call endFrame themselves, then check the current scene, the counter and
 * the captured log. The video test steps a bare scene instead and counts how often the player
 * reports its end.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SceneLoader.h"
#include "engine/platform/VideoPlayer.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;

namespace
{

class SceneLoading : public ::testing::Test
{
protected:
    // The log is declared before the loader, so it is constructed first and destroyed last, and
    // the pointer given to the loader holds throughout.
    SceneLoading() : loader(&log)
    {
        log.setCapture(true);
        log.setEcho(false);
        Platform platform;
        platform.log = &log;
        platform.sceneLoader = &loader;
        loader.setPlatform(platform);
        loader.registerScene("Intro", [](Scene& s) { s.createObject("IntroRoot"); });
        loader.registerScene("Main", [](Scene& s) { s.createObject("MainRoot"); });
        loader.registerScene("Broken", [](Scene&) { throw std::runtime_error("missing record"); });
        loader.onLoaded.addListener([this] { ++loaded; });
    }
    Log log;
    SceneLoader loader;
    int loaded = 0;
};

} // namespace

TEST_F(SceneLoading, AsyncLoadSwapsAtTheEndOfTheFrame)
{
    ASSERT_TRUE(loader.loadNow("Intro"));
    EXPECT_EQ(loaded, 1);
    Scene* intro = loader.current();
    ASSERT_NE(intro->find("IntroRoot"), nullptr);
    EXPECT_TRUE(intro->built());
    EXPECT_EQ(intro->platform().sceneLoader, &loader);

    ASSERT_TRUE(loader.loadAsync("Main"));
    EXPECT_TRUE(loader.isLoading());
    intro->step(1.0f / 60);
    EXPECT_EQ(loader.current(), intro) << "the running scene finishes its frame";
    loader.endFrame();
    EXPECT_FALSE(loader.isLoading());
    ASSERT_NE(loader.current(), nullptr);
    EXPECT_EQ(loader.current()->name(), "Main");
    EXPECT_NE(loader.current()->find("MainRoot"), nullptr);
    EXPECT_EQ(loaded, 2);
}

TEST_F(SceneLoading, UnknownOrFailingScenesKeepTheCurrentOne)
{
    ASSERT_TRUE(loader.loadNow("Intro"));
    EXPECT_FALSE(loader.loadAsync("Nowhere"));
    EXPECT_TRUE(log.contains("no scene named \"Nowhere\""));
    // Accepting the request only means the name is known. The builder runs and throws inside
    // endFrame, which logs the message and leaves Intro current, so loaded stays at 1.
    ASSERT_TRUE(loader.loadAsync("Broken"));
    loader.endFrame();
    EXPECT_EQ(loader.current()->name(), "Intro");
    EXPECT_TRUE(log.contains("missing record"));
    EXPECT_EQ(loaded, 1);
}

TEST(VideoPlayerTest, FinishesOnceAfterItsLength)
{
    Scene scene(Platform{}, "video");
    auto* player = scene.createObject("Intro")->addComponent<VideoPlayer>();
    player->clipLength = 0.5;
    int finished = 0;
    player->onFinished.addListener([&] { ++finished; });
    scene.finishBuilding();
    scene.step(1.0f / 60);
    EXPECT_FALSE(player->isPlaying());

    player->play();
    scene.time().timeScale = 0.0f; // a paused game does not hold the intro back
    // 29 steps make 0.483 s, just short of the 0.5 s clip. Five more reach 0.567 s, yet
    // playedSeconds stops at 0.5.
    for (int i = 0; i < 29; ++i)
    {
        scene.step(1.0f / 60);
    }
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(player->isPlaying());
    for (int i = 0; i < 5; ++i)
    {
        scene.step(1.0f / 60);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->playedSeconds(), 0.5);
}
