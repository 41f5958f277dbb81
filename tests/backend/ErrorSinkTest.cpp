// The error sink and the failure paths with the title service stopped in the middle: detailed error lines
// without the session ticket, no overlay left on, receivers keeping their values, the energy step waiting
// after a failed read, and the next write succeeding once the service is back.
#include "BackendFixture.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/backend/LoginManager_Manager.h"
#include "game/backend/PlayFab_Error.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Energy_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "services/playfab/PlayFabError.h"
#include "titleserver/TitleConfig.h"

class ErrorSinkTest : public BackendFixture
{
protected:
    // A standalone service on a fixed port, so it can stop and come back at the same address.
    void SetUp() override
    {
        startService(0);
        launch(service_->baseUrl());
        settle();
    }

    void startService(std::uint16_t p_Port)
    {
        service_ = std::make_unique<titleserver::TitleService>(titleserver::TitleConfig::defaults(),
                                                               (dataDir_ / "standalone.db").string(), clock_);
        port_ = service_->start(p_Port);
    }

    void TearDown() override { app_.reset(); }

    titleserver::Clock clock_;
    std::unique_ptr<titleserver::TitleService> service_;
    std::uint16_t port_ = 0;
};

TEST(PlayFabErrorLineTest, NamesOperationStatusErrorCodeMessageAndDetails)
{
    services::playfab::PlayFabError error;
    error.operation = "UpdateUserData";
    error.httpStatus = 400;
    error.error = "InvalidParams";
    error.errorCode = 1000;
    error.errorMessage = "Invalid input parameters";
    error.errorDetails = {{"Data", {"Too many keys"}}};
    EXPECT_EQ(PlayFab_Error::f_Describe(error),
              "PlayFab request UpdateUserData failed: HTTP 400, InvalidParams "
              "(1000): Invalid input parameters [Data: Too many keys]");
    services::playfab::PlayFabError offline;
    offline.operation = "GetTime";
    offline.error = "ConnectionError";
    offline.errorCode = 2;
    EXPECT_EQ(PlayFab_Error::f_Describe(offline),
              "PlayFab request GetTime failed: no HTTP answer, ConnectionError (2)");
}

TEST_F(ErrorSinkTest, ServiceStoppedMidwayLogsDetailsAndLeavesNothingStuck)
{
    const std::string ticket = LoginManager_Manager::m_Instance->m_LoginData.SessionTicket;
    ASSERT_FALSE(ticket.empty());
    Player_Manager::m_Instance->m_HighScore = 42;
    service_->stop();
    const int errorsBefore = countLogged("PlayFab request");

    // A failed load reports the failure and leaves the receivers as they were.
    PlayerStatistic_Manager::m_Instance->f_GetPlayerStatistic();
    settle();
    EXPECT_EQ(countLogged("PlayFab request GetPlayerStatistics failed: no HTTP answer, ConnectionError (2)"),
              1);
    EXPECT_EQ(Player_Manager::m_Instance->m_HighScore, 42);

    // A failed write turns the overlay off again and is not retried.
    CurrencyManager_Manager::m_Instance->f_AddVirtualCurrencyRequest("BE", 50);
    EXPECT_TRUE(object("LoadingScreen")->activeSelf());
    settle();
    EXPECT_FALSE(object("LoadingScreen")->activeSelf());
    EXPECT_EQ(countLogged("AddUserVirtualCurrency failed"), 1);
    frames(30);
    EXPECT_EQ(countLogged("AddUserVirtualCurrency failed"), 1);
    EXPECT_EQ(countLogged("PlayFab request"), errorsBefore + 2);
    for (const engine::Log::Entry& entry : app_->log().entries())
    {
        EXPECT_EQ(entry.text.find(ticket), std::string::npos) << entry.text;
    }

    // The service comes back: the next write goes through and its reread lands.
    startService(port_);
    CurrencyManager_Manager::m_Instance->f_AddVirtualCurrencyRequest("BE", 50);
    settle();
    EXPECT_EQ(Player_Manager::m_Instance->m_Berry, 50);
    EXPECT_FALSE(object("LoadingScreen")->activeSelf());
}

TEST_F(ErrorSinkTest, EnergyWaitsAfterAFailedReadInsteadOfAskingEveryFrame)
{
    Energy_Manager& energy = *Energy_Manager::m_Instance;
    CurrencyManager_Manager::m_Instance->f_RemoveVirtualCurrencyRequest("EN", 1);
    settle();
    ASSERT_FALSE(energy.m_IsStamCapped);
    service_->stop();
    app_->clock().advance(engine::TimeSpan::fromSeconds(301.0));
    frames(60);
    EXPECT_EQ(countLogged("GetUserInventory failed"), 1);
    app_->clock().advance(engine::TimeSpan::fromSeconds(5.0));
    frames(60);
    EXPECT_EQ(countLogged("GetUserInventory failed"), 2);

    startService(port_);
    clock_.advance(std::chrono::seconds(301));
    app_->clock().advance(engine::TimeSpan::fromSeconds(5.0));
    settle(3);
    EXPECT_EQ(energy.m_EnergyAmount, 5);
    EXPECT_TRUE(energy.m_IsStamCapped);
}
