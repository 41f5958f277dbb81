#pragma once
// The real game, headless: the application with the game registered, started on a fresh data folder, driven
// frame by frame with pointer input through the same routing a player's taps take.
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Scene.h"
#include "scenes/GameRegistration.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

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

    void SetUp() override { ASSERT_TRUE(app_.start()); }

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
        app_.runFrames(1);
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

    void seconds(double p_Seconds) { app_.runFrames(static_cast<int>(p_Seconds * 60.0 + 0.5)); }

    std::filesystem::path dataDir_;
    engine::Application app_;
};
