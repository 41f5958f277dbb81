#pragma once
// The real main scene with its backend side, headless, on a fresh data folder: the application with the main
// scene's builder and the backend registration, the embedded title service (or another named by the test),
// the real PlayFab client, the local sign-in and messaging, and a house-ad network behind the banner. Frames
// run with short pauses so answers from the service's threads arrive between them, as on a real loop.
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Scene.h"
#include "game/ads/AdMobBanner_Gameobject.h"
#include "scenes/BackendRegistration.h"
#include "scenes/BackendServices.h"
#include "scenes/MainScene.h"
#include "services/admob/HouseAdNetwork.h"
#include "services/playfab/Client.h"
#include "titleserver/TitleService.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <thread>

class BackendFixture : public ::testing::Test
{
protected:
    BackendFixture()
    {
        std::random_device entropy;
        dataDir_ =
            std::filesystem::temp_directory_path() / ("sidestrike-backend-" + std::to_string(entropy()));
        std::filesystem::create_directories(dataDir_);
    }

    ~BackendFixture() override
    {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Starts the game; with a URL it talks to that backend instead of the embedded one.
    void launch(const std::string& p_Backend = {})
    {
        app_.reset();
        engine::Options options;
        options.headless = true;
        options.seed = 5;
        options.dataDir = dataDir_.string();
        options.backend = p_Backend;
        app_ = std::make_unique<engine::Application>(options);
        app_->log().setEcho(false);
        app_->log().setCapture(true);
        services_ = registerBackend(*app_);
        app_->scenes().registerScene(
            MainScene::kName,
            [this](engine::Scene& p_Scene)
            {
                MainScene::f_Build(p_Scene, app_->contentDir());
                // The banner the player-data load shows.
                auto* banner = p_Scene.createObject("Banner")->addComponent<AdMobBanner_Gameobject>();
                banner->m_Network = &ads_;
                buildBackend(*app_, *services_, p_Scene);
            });
        app_->setStartScene(MainScene::kName);
        ASSERT_TRUE(app_->start());
    }

    // The account the local Play Games sign-in signs in with, from the next launch on.
    void signInAs(const std::string& p_AccountId, const std::string& p_Name)
    {
        std::ofstream(dataDir_ / BackendServices::kPlayGamesFile)
            << "{\"accountId\":\"" << p_AccountId << "\",\"displayName\":\"" << p_Name << "\"}";
    }

    // Runs frames until nothing is in flight (at least p_MinFrames); fails the test after 20 s.
    void settle(int p_MinFrames = 2)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int frames = 0;
        while (frames < p_MinFrames || app_->busy())
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the backend did not settle";
            app_->runFrames(1);
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    void frames(int p_Count)
    {
        for (int i = 0; i < p_Count; ++i)
        {
            app_->runFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    // One direct request through the game's client (the game's session), answered within 20 s.
    template <typename Result, typename Start> std::optional<Result> ask(Start p_Start)
    {
        std::optional<Result> result;
        bool done = false;
        p_Start(
            [&](const Result& r)
            {
                result = r;
                done = true;
            },
            [&](const services::playfab::PlayFabError&) { done = true; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline)
        {
            frames(1);
        }
        return result;
    }

    nlohmann::json state(const char* p_Singleton) const { return app_->state()[p_Singleton]; }
    engine::GameObject* object(const char* p_Name) const { return app_->scene()->find(p_Name); }
    bool logged(const std::string& p_Fragment) const { return app_->log().contains(p_Fragment); }
    int countLogged(const std::string& p_Fragment) const
    {
        int count = 0;
        for (const engine::Log::Entry& entry : app_->log().entries())
        {
            count += entry.text.find(p_Fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    services::playfab::Client& client() const { return *services_->f_Client(); }
    titleserver::TitleService& service() const { return *services_->f_TitleService(); }

    std::filesystem::path dataDir_;
    services::admob::HouseAdNetwork ads_{services::admob::HouseAdSettings{}};
    std::shared_ptr<BackendServices> services_;
    std::unique_ptr<engine::Application> app_;
};
