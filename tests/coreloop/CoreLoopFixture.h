#pragma once
// The whole game as the binary builds it (registerGame: the main scene, the core loop and the backend with
// the embedded title service), headless on a fresh data folder, driven through the controls a player touches.
// Advertisements load at once and a rewarded one runs one second, unless a test writes its own ads.json and
// launches again. Frames run with short pauses so that answers from the service's threads and the ad
// network's worker arrive between them. Balances and statistics are read back from the title service itself
// through the game's client, never from the game's own copies.
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "scenes/GameRegistration.h"
#include "services/playfab/Client.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

class CoreLoopFixture : public ::testing::Test
{
protected:
    using State = Enumerator::GAME_STATE;

    CoreLoopFixture()
    {
        std::random_device entropy;
        dataDir_ =
            std::filesystem::temp_directory_path() / ("sidestrike-coreloop-" + std::to_string(entropy()));
        std::filesystem::create_directories(dataDir_);
        writeAds(R"({"loadDelayMs": 0, "rewardedSeconds": 1})");
    }

    ~CoreLoopFixture() override
    {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void SetUp() override { launch(); }

    void writeAds(const std::string& p_Text) { std::ofstream(dataDir_ / "ads.json") << p_Text; }

    // Starts the game (again) on the fixture's data folder and lets the login and first loads finish.
    void launch()
    {
        app_.reset();
        engine::Options options;
        options.headless = true;
        options.seed = 21;
        options.dataDir = dataDir_.string();
        app_ = std::make_unique<engine::Application>(options);
        app_->log().setEcho(false);
        app_->log().setCapture(true);
        registerGame(*app_);
        ASSERT_TRUE(app_->start());
        settle();
    }

    // Runs frames until nothing is in flight (at least p_MinFrames); fails the test after 20 s.
    void settle(int p_MinFrames = 2)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int count = 0;
        while (count < p_MinFrames || app_->busy())
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game did not settle";
            frame();
            ++count;
        }
    }

    void frame()
    {
        app_->runFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }

    void frames(int p_Count)
    {
        for (int i = 0; i < p_Count; ++i)
        {
            frame();
        }
    }

    void seconds(double p_Seconds) { frames(static_cast<int>(p_Seconds * 60.0 + 0.5)); }

    // Runs frames until p_Done holds, at most p_Seconds of game time; returns whether it held.
    template <typename Done> bool until(Done p_Done, double p_Seconds = 10.0)
    {
        for (int i = 0; i < static_cast<int>(p_Seconds * 60.0) && !p_Done(); ++i)
        {
            frame();
        }
        return p_Done();
    }

    // A press and release on a named control; the control must be shown and interactable.
    void click(const std::string& p_Control)
    {
        engine::Vec2 point;
        std::string error;
        ASSERT_TRUE(app_->controlPoint(p_Control, point, error)) << error;
        app_->input().press(point);
        app_->input().release(point);
        frame();
    }

    bool clickable(const std::string& p_Control)
    {
        engine::Vec2 point;
        std::string error;
        return app_->controlPoint(p_Control, point, error);
    }

    GameManager_Manager& match() const { return *GameManager_Manager::m_Instance; }
    Player_GameObject& hero() const { return *Player_GameObject::m_Instance; }
    engine::GameObject* object(const std::string& p_Name) const { return app_->scene()->find(p_Name); }
    bool shown(const std::string& p_Name) const { return object(p_Name)->activeSelf(); }
    std::string text(const std::string& p_Name) const
    {
        return object(p_Name)->getComponent<engine::Label>()->text;
    }
    bool interactable(const std::string& p_Name) const
    {
        return object(p_Name)->getComponent<engine::Button>()->interactable;
    }

    // A tap on the half of the screen that strikes the front enemy, or on the other half.
    void tap(bool p_Correct)
    {
        const Enemy_GameObject* front = match().m_ListActiveEnemies.front();
        const bool standsRight =
            front->gameObject()->transform().position().x >= hero().gameObject()->transform().position().x;
        const bool strikeRight = front->m_Type == Enumerator::ENEMY_TYPE::NORMAL ? standsRight : !standsRight;
        const float w = static_cast<float>(app_->input().screenWidth());
        const engine::Vec2 point(strikeRight == p_Correct ? w * 0.75f : w * 0.25f,
                                 static_cast<float>(app_->input().screenHeight()) * 0.7f);
        app_->input().press(point);
        app_->input().release(point);
        frame();
    }

    // The menu's play control, then the countdown until the match runs.
    void startMatch(const char* p_Control = "PlayButton")
    {
        click(p_Control);
        ASSERT_TRUE(until([this] { return match().m_GameState == State::GAME; }, 4.0));
        settle();
    }

    // The hero falls at once with the given score; the banner offers the continue, which is declined, and the
    // results show once their requests are answered.
    void endMatch(float p_Score)
    {
        match().m_Score = p_Score;
        hero().f_SetHP(0);
        ASSERT_TRUE(until([this] { return shown("ContinueMenu"); }, 5.0));
        click("ContinueDeclineButton");
        ASSERT_TRUE(shown("ResultsUI"));
        settle();
    }

    // Waits for the rewarded card, lets its countdown run out and closes it: the reward is earned.
    void watchAd()
    {
        ASSERT_TRUE(until([this] { return shown("HouseAdCard"); }, 2.0));
        ASSERT_TRUE(until([this] { return text("HouseAdCountdown") == "Reward earned"; }, 10.0));
        click("HouseAdClose");
        settle();
    }

    // How many times a sound was started since the history was last cleared.
    int played(const std::string& p_Clip) const
    {
        int count = 0;
        for (const engine::AudioSystem::PlayRecord& record : app_->platform().audio->history())
        {
            count += record.clip == p_Clip ? 1 : 0;
        }
        return count;
    }

    bool logged(const std::string& p_Fragment) const { return app_->log().contains(p_Fragment); }

    // The balance of a currency as the title service holds it.
    int balance(const std::string& p_Code)
    {
        std::optional<services::playfab::GetUserInventoryResult> answer;
        client().getUserInventory(
            {}, [&answer](const services::playfab::GetUserInventoryResult& p_Result) { answer = p_Result; },
            [](const services::playfab::PlayFabError&) {});
        EXPECT_TRUE(until([&answer] { return answer.has_value(); }, 20.0)) << "no inventory answer";
        if (!answer || !answer->virtualCurrency)
        {
            return -1;
        }
        const auto found = answer->virtualCurrency->find(p_Code);
        return found != answer->virtualCurrency->end() ? found->second : 0;
    }

    // A statistic as the title service holds it; -1 when it has none of that name.
    int statistic(const std::string& p_Name)
    {
        std::optional<services::playfab::GetPlayerStatisticsResult> answer;
        client().getPlayerStatistics(
            {},
            [&answer](const services::playfab::GetPlayerStatisticsResult& p_Result) { answer = p_Result; },
            [](const services::playfab::PlayFabError&) {});
        EXPECT_TRUE(until([&answer] { return answer.has_value(); }, 20.0)) << "no statistics answer";
        if (answer && answer->statistics)
        {
            for (const services::playfab::StatisticValue& entry : *answer->statistics)
            {
                if (entry.statisticName == p_Name)
                {
                    return entry.value;
                }
            }
        }
        return -1;
    }

    // Stores statistics through the game's own pending list and send, then lets the reload hand them out.
    void storeStatistics(std::initializer_list<std::pair<const char*, int>> p_Values)
    {
        for (const auto& [name, value] : p_Values)
        {
            PlayerStatistic_Manager::m_Instance->f_UpdateStatistics(name, value);
        }
        PlayerStatistic_Manager::m_Instance->f_UpdatePlayerStatistics();
        settle();
    }

    services::playfab::Client& client() const { return *CurrencyManager_Manager::m_Instance->m_Client; }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Application> app_;
};
