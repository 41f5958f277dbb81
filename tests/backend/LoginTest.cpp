// Sign-in through the real client against the embedded title service: new and returning accounts, Google
// sign-in, linking with the device identifier's removal, and a sign-in that cannot reach the service.
#include "BackendFixture.h"
#include "engine/platform/Device.h"
#include "game/backend/LoginManager_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "services/playgames/LocalPlayGames.h"
#include "titleserver/TitleConfig.h"

namespace
{
using services::playfab::GetAccountInfoResult;
using services::playfab::GetPlayerStatisticsResult;
} // namespace

// Signs in through the game and compares what its managers hold with what the title service
// answers. Tests call launch, then settle so that the answers arrive, and only then read the login
// manager and the objects it feeds. The two helpers query the service through the game's own
// client, so they need a finished login. A second launch within a test plays the same device or
// Google user coming back. The unreachable-service test runs a service of its own, because it has
// to stop it and bring it back at the same address.
class LoginTest : public BackendFixture
{
protected:
    // The result and its nested members are optional, so callers test each level before they
    // dereference it.
    std::optional<GetAccountInfoResult> accountInfo()
    {
        return ask<GetAccountInfoResult>(
            [this](auto p_Ok, auto p_Error)
            { client().getAccountInfo(services::playfab::GetAccountInfoRequest{}, p_Ok, p_Error); });
    }

    // Asks the service rather than the game's list, which shows that a value was really stored and
    // not just set locally.
    std::optional<GetPlayerStatisticsResult> backendStatistics()
    {
        return ask<GetPlayerStatisticsResult>(
            [this](auto p_Ok, auto p_Error) {
                client().getPlayerStatistics(services::playfab::GetPlayerStatisticsRequest{}, p_Ok, p_Error);
            });
    }
};

TEST_F(LoginTest, NewAccountGetsTheStartStatisticsAndItsIdAsDisplayName)
{
    launch();
    settle();
    const LoginManager_Manager& login = *LoginManager_Manager::m_Instance;
    const std::string id = login.m_LoginData.PlayFabId;
    ASSERT_FALSE(id.empty());
    // No signInAs came before this launch, so the login takes the device path and the Google flag
    // stays off.
    EXPECT_FALSE(login.m_Google);
    EXPECT_FALSE(login.m_LoginFailed);
    EXPECT_EQ(Player_Manager::m_Instance->m_Names, id);

    const auto statistics = backendStatistics();
    ASSERT_TRUE(statistics && statistics->statistics);
    ASSERT_EQ(statistics->statistics->size(), 18u);
    for (const services::playfab::StatisticValue& value : *statistics->statistics)
    {
        // GachaTicket is the one start value that is not zero. The name is optional: an absent one
        // compares unequal to the text and would be expected to hold 0.
        EXPECT_EQ(value.value, value.statisticName == "GachaTicket" ? 5 : 0) << *value.statisticName;
    }
    EXPECT_EQ(PlayerStatistic_Manager::m_Instance->m_ListStatistic.Statistics.size(), 18u);
    EXPECT_EQ(Fragment_Manager::m_Instance->m_GachaTicket, 5);
    EXPECT_TRUE(Fragment_Manager::m_Instance->m_DailyShopAvailable);
    EXPECT_TRUE(Fragment_Manager::m_Instance->m_DailyBoxAvailable);
    const auto info = accountInfo();
    ASSERT_TRUE(info && info->accountInfo && info->accountInfo->titleInfo);
    EXPECT_EQ(info->accountInfo->titleInfo->displayName.value_or(""), id);
    EXPECT_FALSE(object("LoadingScreen")->activeSelf());
}

TEST_F(LoginTest, ReturningAccountKeepsItsValuesAndSendsNoDisplayName)
{
    launch();
    settle();
    const std::string id = LoginManager_Manager::m_Instance->m_LoginData.PlayFabId;
    PlayerStatistic_Manager::m_Instance->f_UpdateStatistics("Highscore", 1234);
    PlayerStatistic_Manager::m_Instance->f_UpdatePlayerStatistics();
    settle();

    launch();
    settle();
    EXPECT_EQ(LoginManager_Manager::m_Instance->m_LoginData.PlayFabId, id);
    // The display name arrives only through its own answer: a returning account never asks for one.
    EXPECT_EQ(Player_Manager::m_Instance->m_Names, "");
    EXPECT_EQ(Player_Manager::m_Instance->m_HighScore, 1234);
    EXPECT_EQ(Fragment_Manager::m_Instance->m_GachaTicket, 5);
}

TEST_F(LoginTest, GoogleSignInLogsInWithTheGoogleNameAndComesBackToTheSameAccount)
{
    // Set before launch, so that the start-up already finds the account when it chooses how to log
    // in.
    signInAs("google-account-7", "Marta");
    launch();
    settle();
    const LoginManager_Manager& login = *LoginManager_Manager::m_Instance;
    EXPECT_TRUE(login.m_Google);
    EXPECT_EQ(Player_Manager::m_Instance->m_Names, "Marta");
    const auto info = accountInfo();
    ASSERT_TRUE(info && info->accountInfo && info->accountInfo->googleInfo);
    EXPECT_EQ(info->accountInfo->googleInfo->googleId.value_or(""), "google-account-7");
    // Kept as a copy, because the check after the second launch reads m_Instance afresh instead of
    // using the reference taken above.
    const std::string id = login.m_LoginData.PlayFabId;

    launch();
    settle();
    EXPECT_EQ(LoginManager_Manager::m_Instance->m_LoginData.PlayFabId, id);
}

TEST_F(LoginTest, LinkingMovesTheAccountFromTheDeviceToGoogle)
{
    launch();
    settle();
    LoginManager_Manager& login = *LoginManager_Manager::m_Instance;
    const std::string guest = login.m_LoginData.PlayFabId;

    // The player signs in to Play Games while logged in as a guest: the account is linked, not replaced.
    services::playgames::LocalPlayGamesSettings google;
    google.account = services::playgames::LocalAccount{"google-link-1", "Linked"};
    services::playgames::LocalPlayGames playGames(google, app_->log());
    login.m_PlayGames = &playGames;
    login.m_GuestLoggedIn = true;
    login.f_InitializePlayGamesConfig();
    // This instance belongs to the test, so a hook polls it before each frame. The hook captures a
    // local by reference: frames of this app may run only while the test body is active.
    app_->addPreFrameHook([&playGames] { playGames.poll(); });
    settle(4);
    EXPECT_TRUE(login.m_IsLinked);
    // An unchanged id is what tells linking from a fresh Google login, which could have ended in
    // another account.
    EXPECT_EQ(login.m_LoginData.PlayFabId, guest);
    EXPECT_TRUE(logged("Success Unlink Guest"));
    const auto info = accountInfo();
    ASSERT_TRUE(info && info->accountInfo);
    // The default objects turn missing Google info into an empty text, which fails the comparison
    // instead of dereferencing nothing.
    EXPECT_EQ(
        info->accountInfo->googleInfo.value_or(services::playfab::UserGoogleInfo{}).googleId.value_or(""),
        "google-link-1");
    // Holds both when the device info is gone and when it is present without an identifier.
    EXPECT_FALSE(info->accountInfo->androidDeviceInfo &&
                 info->accountInfo->androidDeviceInfo->androidDeviceId);

    // Once linked, another sign-in success sends nothing.
    const int before = client().inFlight();
    login.f_OnGoogleSignIn(true);
    // Compared with no frame in between, so a request started by the call would still be counted
    // as in flight.
    EXPECT_EQ(client().inFlight(), before);
    // The manager must not keep a pointer to the local playGames, so it gets the app's own service
    // back.
    login.m_PlayGames = services_->f_PlayGames();

    // The device identifier no longer reaches the account: the next guest login makes a new one.
    launch();
    settle();
    EXPECT_NE(LoginManager_Manager::m_Instance->m_LoginData.PlayFabId, guest);
}

TEST_F(LoginTest, AnUnreachableServiceShowsTheMessageAndRetryLogsIn)
{
    titleserver::Clock clock;
    const std::filesystem::path database = dataDir_ / "standalone.db";
    auto standalone = std::make_unique<titleserver::TitleService>(titleserver::TitleConfig::defaults(),
                                                                  database.string(), clock);
    // Port 0 lets the system choose a free port. The number is kept because the restarted service
    // must listen on the same one.
    const std::uint16_t port = standalone->start(0);
    const std::string url = standalone->baseUrl();
    // The address was read while the service ran; after the stop nothing listens there, so the
    // login gets no HTTP answer.
    standalone->stop();

    launch(url);
    settle();
    LoginManager_Manager& login = *LoginManager_Manager::m_Instance;
    EXPECT_TRUE(login.m_LoginFailed);
    EXPECT_TRUE(object("ServerMessage")->activeSelf());
    EXPECT_FALSE(object("LoadingScreen")->activeSelf());
    EXPECT_TRUE(logged("LoginWithAndroidDeviceID failed: no HTTP answer"));
    EXPECT_TRUE(login.m_LoginData.PlayFabId.empty());

    // Same database file and port as before, since the launched app still holds the old address.
    standalone = std::make_unique<titleserver::TitleService>(titleserver::TitleConfig::defaults(),
                                                             database.string(), clock);
    ASSERT_EQ(standalone->start(port), port);
    engine::Vec2 point;
    std::string error;
    // The retry goes through real input: the button's screen point is looked up by name, then
    // pressed and released.
    ASSERT_TRUE(app_->controlPoint("RetryLoginButton", point, error)) << error;
    app_->input().press(point);
    app_->input().release(point);
    settle();
    EXPECT_FALSE(login.m_LoginFailed);
    EXPECT_FALSE(object("ServerMessage")->activeSelf());
    EXPECT_FALSE(login.m_LoginData.PlayFabId.empty());
    // The start value shows that the retry ran the new-account steps too, not just the login.
    EXPECT_EQ(Fragment_Manager::m_Instance->m_GachaTicket, 5);
    // The service is a local and dies with the test body, while app_ belongs to the fixture.
    // Resetting the app first keeps its client from outliving the service.
    app_.reset();
}
