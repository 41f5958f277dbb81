// The local Play Games sign-in: no account means failure (so the device login runs); a named account signs
// in with a server auth code that the title service verifies, and that nothing else passes.
#include "ServicesFixture.h"
#include "services/playgames/LocalPlayGames.h"
#include "titleserver/AuthCode.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace
{

using services::playgames::LocalPlayGames;
using services::playgames::LocalPlayGamesSettings;

// Checks LocalPlayGames by itself and then against an embedded title service. The usual path is
// signIn(), which configures the client, activates it, queues authenticate() and lets poll()
// deliver the answer; serverAuthCode() then holds the code to examine. That code goes either
// straight to AuthCode::verify or over HTTP to the title's Google login. The key below has to
// equal the default authCodeKey of the settings, because the tests verify codes without setting
// one.
const std::string kKey = "sidestrike-local-development-key";

// Leaves authCodeKey at its default, so codes from these settings verify against kKey. Tests that
// need another key or account id change the returned copy.
LocalPlayGamesSettings withAccount()
{
    LocalPlayGamesSettings settings;
    settings.account = services::playgames::LocalAccount{"g-1234567890", "Ada Player"};
    return settings;
}

services::playgames::ClientConfiguration gameConfiguration()
{
    // The second value asks for a server auth code; with false there, sign-in still succeeds but
    // serverAuthCode() stays empty.
    return {{"profile"}, true, false};
}

// Signs in as the game does and returns the answer once poll() has delivered it.
std::optional<bool> signIn(LocalPlayGames& playGames)
{
    playGames.initialize(gameConfiguration());
    playGames.setDebugLogging(true);
    playGames.activate();
    std::optional<bool> answer;
    // The callback writes to a local by reference, so it has to run before signIn() returns.
    playGames.authenticate([&](bool success) { answer = success; });
    EXPECT_FALSE(answer.has_value()) << "the answer waits for the main loop";
    playGames.poll();
    // An answer that never came is an empty optional, which equals neither true nor false in the
    // callers' comparisons.
    return answer;
}

TEST(LocalPlayGames, WithoutAnAccountSignInFails)
{
    engine::Log log(nullptr);
    LocalPlayGames playGames(LocalPlayGamesSettings{}, log);
    // The client is configured and activated here, so the missing account is the one reason left
    // for the failure.
    EXPECT_EQ(signIn(playGames), std::optional<bool>(false));
    EXPECT_EQ(playGames.serverAuthCode(), "");
    EXPECT_EQ(playGames.displayName(), "");
}

TEST(LocalPlayGames, ANamedAccountSignsInWithACodeTheTitleServiceVerifies)
{
    engine::Log log(nullptr);
    // Captured entries are what the loop at the end searches for the code.
    log.setCapture(true);
    log.setEcho(false);
    LocalPlayGames playGames(withAccount(), log);
    EXPECT_EQ(signIn(playGames), std::optional<bool>(true));
    EXPECT_EQ(playGames.displayName(), "Ada Player");
    EXPECT_EQ(playGames.configuration().scopes, std::vector<std::string>{"profile"});

    const std::string code = playGames.serverAuthCode();
    const auto now = std::chrono::system_clock::now();
    // A successful verify returns the account id carried by the code, not just a yes.
    EXPECT_EQ(titleserver::AuthCode::verify(kKey, code, now, std::chrono::seconds(600)),
              std::optional<std::string>("g-1234567890"));
    EXPECT_FALSE(
        titleserver::AuthCode::verify("another-key-of-enough-length", code, now, std::chrono::seconds(600)));
    std::string tampered = code;
    // A last character of '0' becomes '1' and any other becomes '0', so the changed code differs
    // from the real one in exactly one place.
    tampered[tampered.size() - 1] = tampered.back() == '0' ? '1' : '0';
    EXPECT_FALSE(titleserver::AuthCode::verify(kKey, tampered, now, std::chrono::seconds(600)));
    for (const auto& entry : log.entries())
    {
        EXPECT_EQ(entry.text.find(code), std::string::npos) << "codes are never logged";
    }
}

TEST(LocalPlayGames, CodesComeOnlyWhenAskedForAndAfterConfiguringAndActivating)
{
    engine::Log log(nullptr);
    log.setCapture(true);
    log.setEcho(false);
    LocalPlayGames unconfigured(withAccount(), log);
    std::optional<bool> answer;
    // Neither initialize() nor activate() has run; the failure still arrives through poll() like
    // any other answer.
    unconfigured.authenticate([&](bool success) { answer = success; });
    unconfigured.poll();
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_TRUE(log.contains("before the client was configured"));

    LocalPlayGames withoutCode(withAccount(), log);
    withoutCode.initialize({{"profile"}, false, false});
    withoutCode.activate();
    // answer still holds false from the first half, so the true expected below must come from this
    // sign-in.
    withoutCode.authenticate([&](bool success) { answer = success; });
    withoutCode.poll();
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_EQ(withoutCode.serverAuthCode(), "");
    EXPECT_EQ(withoutCode.displayName(), "Ada Player");
}

TEST(LocalPlayGames, RefusesAShortKeyAndABadAccountId)
{
    engine::Log log(nullptr);
    LocalPlayGamesSettings shortKey = withAccount();
    shortKey.authCodeKey = "short";
    // Bad settings are refused by the constructor, before any sign-in can start.
    EXPECT_THROW(LocalPlayGames(shortKey, log), std::invalid_argument);
    LocalPlayGamesSettings emptyId = withAccount();
    emptyId.account->accountId.clear();
    EXPECT_THROW(LocalPlayGames(emptyId, log), std::invalid_argument);
    LocalPlayGamesSettings longId = withAccount();
    // One hundred and twenty-nine characters is refused, while the twelve of the usual id pass.
    longId.account->accountId.assign(129, 'a');
    EXPECT_THROW(LocalPlayGames(longId, log), std::invalid_argument);
}

TEST(LocalPlayGames, TheTitleServiceLogsTheAccountInOncePerCode)
{
    servicestest::TitleFixture title;
    engine::Log log(nullptr);
    LocalPlayGames playGames(withAccount(), log);
    ASSERT_EQ(signIn(playGames), std::optional<bool>(true));
    // Neither side is given a key here, so this login works only while the defaults of the title
    // and of LocalPlayGames agree.
    const nlohmann::json request{{"TitleId", title.service.config().titleId},
                                 {"ServerAuthCode", playGames.serverAuthCode()},
                                 {"CreateAccount", true}};
    const auto first = servicestest::post(title.url("/Client/LoginWithGoogleAccount"), request);
    EXPECT_EQ(first["code"], 200) << first.dump();
    EXPECT_TRUE(first["data"].contains("PlayFabId"));

    const auto again = servicestest::post(title.url("/Client/LoginWithGoogleAccount"), request);
    EXPECT_EQ(again["error"], "InvalidGoogleToken") << "a code is good once";

    LocalPlayGamesSettings otherKey = withAccount();
    // Long enough for the constructor to accept, so the local sign-in succeeds and the refusal can
    // come only from the title.
    otherKey.authCodeKey = "a-key-the-title-does-not-know";
    LocalPlayGames stranger(otherKey, log);
    ASSERT_EQ(signIn(stranger), std::optional<bool>(true));
    nlohmann::json forged = request;
    forged["ServerAuthCode"] = stranger.serverAuthCode();
    const auto refused = servicestest::post(title.url("/Client/LoginWithGoogleAccount"), forged);
    EXPECT_EQ(refused["error"], "InvalidGoogleToken");

    // Signing in again on the same object has to yield a new code, since the first one is already
    // spent.
    ASSERT_EQ(signIn(playGames), std::optional<bool>(true));
    forged["ServerAuthCode"] = playGames.serverAuthCode();
    const auto second = servicestest::post(title.url("/Client/LoginWithGoogleAccount"), forged);
    EXPECT_EQ(second["data"]["PlayFabId"], first["data"]["PlayFabId"])
        << "a fresh code reaches the same account";
}

} // namespace
