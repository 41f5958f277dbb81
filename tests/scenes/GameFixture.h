#pragma once
// The real game, headless: the application with the game registered (the match, the core loop and the embedded
// title service), started on a fresh data folder, driven frame by frame with pointer input through the same
// routing a player's taps take. Frames run with short pauses so that answers from the service's threads and
// the ad network's worker arrive between them, as on a real loop.
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Scene.h"
#include "scenes/GameRegistration.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>

class GameFixture : public ::testing::Test
{
protected:
    GameFixture() : app_(options())
    {
        registerGame(app_);
        app_.log().setEcho(false);
        app_.log().setCapture(true);
    }

    ~GameFixture() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void SetUp() override
    {
        ASSERT_TRUE(app_.start());
        settle();
    }

    // Runs frames until nothing is in flight (at least p_MinFrames); fails the test after 20 s.
    void settle(int p_MinFrames = 2)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int frames = 0;
        while (frames < p_MinFrames || app_.busy())
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the backend did not settle";
            frame();
            ++frames;
        }
    }

    void frame()
    {
        app_.runFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }

    void frames(int p_Count)
    {
        for (int i = 0; i < p_Count; ++i)
        {
            frame();
        }
    }

    // Runs frames until p_Done holds, at most p_Seconds of game time; returns whether it held.
    template <typename Done> bool until(Done p_Done, double p_Seconds = 10.0)
    {
        for (int i = 0; i < static_cast<int>(p_Seconds * 60.0) && !p_Done(); ++i)
        {
            frame();
        }
        return p_Done();
    }

    engine::Options options()
    {
        std::random_device entropy;
        dataDir_ =
            std::filesystem::temp_directory_path() / ("sidestrike-scenes-" + std::to_string(entropy()));
        std::filesystem::create_directories(dataDir_);
        engine::Options o;
        o.headless = true;
        o.seed = 11;
        o.dataDir = dataDir_.string();
        return o;
    }

    // Press and release at a screen point; the next frame sees both.
    void tapAt(engine::Vec2 p_Point)
    {
        app_.input().press(p_Point);
        app_.input().release(p_Point);
        frame();
    }

    void click(const std::string& p_Control)
    {
        engine::Vec2 point;
        std::string error;
        ASSERT_TRUE(app_.controlPoint(p_Control, point, error)) << error;
        tapAt(point);
    }

    void tapSide(bool p_Right)
    {
        const float w = static_cast<float>(app_.input().screenWidth());
        const float h = static_cast<float>(app_.input().screenHeight());
        tapAt(engine::Vec2(p_Right ? w * 0.75f : w * 0.25f, h * 0.7f));
    }

    void seconds(double p_Seconds) { frames(static_cast<int>(p_Seconds * 60.0 + 0.5)); }

    std::filesystem::path dataDir_;
    engine::Application app_;
};
