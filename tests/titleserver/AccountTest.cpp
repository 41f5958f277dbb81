// Logins, account info, display names and account linking, through the real client.
#include "TitleFixture.h"
#include "titleserver/AuthCode.h"

namespace titletest
{
namespace
{

using namespace services::playfab;

// Exercises the account calls of the title service through real clients. The helpers fill a
// request and give await() a lambda that starts the call with a success and an error callback; the
// Outcome that comes back holds either a result or an error. Several clients talk to one service,
// so a test can reach the same account from a second session or set two players against each
// other. Time moves through advance() rather than by waiting. Calls other than logins act on the
// player their client last logged in, so a login has to come first.
class AccountTest : public TitleFixture
{
protected:
    // With create false an unknown device gets AccountNotFound instead of a new account, which
    // lets tests prove that an identity is absent. The title id is left unset and the login still
    // succeeds.
    Outcome<LoginResult> loginDevice(Client& client, const std::string& deviceId, bool create)
    {
        LoginWithAndroidDeviceIDRequest request;
        request.androidDeviceId = deviceId;
        request.createAccount = create;
        return await<LoginResult>(client, [&](auto ok, auto err)
                                  { client.loginWithAndroidDeviceID(request, ok, err); });
    }

    // Always allows creation, so an error from here concerns the code itself and never a missing
    // account.
    Outcome<LoginResult> loginGoogle(Client& client, const std::string& code)
    {
        LoginWithGoogleAccountRequest request;
        request.serverAuthCode = code;
        request.createAccount = true;
        return await<LoginResult>(client, [&](auto ok, auto err)
                                  { client.loginWithGoogleAccount(request, ok, err); });
    }

    // The default request names no player and returns the account of the logged-in one.
    Outcome<GetAccountInfoResult> accountInfo(Client& client, GetAccountInfoRequest request = {})
    {
        return await<GetAccountInfoResult>(client, [&](auto ok, auto err)
                                           { client.getAccountInfo(request, ok, err); });
    }

    // force matters when the Google account already belongs to another player: false reports the
    // conflict, true moves the account to the caller.
    Outcome<LinkGoogleAccountResult> link(Client& client, const std::string& code, bool force)
    {
        LinkGoogleAccountRequest request;
        request.serverAuthCode = code;
        request.forceLink = force;
        return await<LinkGoogleAccountResult>(client, [&](auto ok, auto err)
                                              { client.linkGoogleAccount(request, ok, err); });
    }
};

TEST_F(AccountTest, LoginReturnsEverythingTheSdksRelyOn)
{
    const auto first = loginDevice(*client_, "device-1", true);
    ASSERT_TRUE(first.ok()) << first.errorName();
    // Refers into first, which lives to the end of the test, so the second login can be compared
    // with it.
    const LoginResult& login = *first.result;
    EXPECT_TRUE(login.newlyCreated);
    EXPECT_EQ(login.playFabId->size(), 16u);
    EXPECT_GE(login.sessionTicket->size(), 64u);
    // A new account has no earlier login to report, so the time is the first instant of year 1.
    EXPECT_EQ(login.lastLoginTime, "0001-01-01T00:00:00.000Z");
    ASSERT_TRUE(login.entityToken && login.entityToken->entity);
    EXPECT_EQ(login.entityToken->entity->type, "title_player_account");
    EXPECT_FALSE(login.entityToken->entityToken->empty());
    ASSERT_TRUE(login.settingsForUser);
    EXPECT_FALSE(login.settingsForUser->needsAttribution || login.settingsForUser->gatherDeviceInfo ||
                 login.settingsForUser->gatherFocusInfo);
    EXPECT_TRUE(client_->isLoggedIn());
    EXPECT_EQ(client_->playFabId(), *login.playFabId);

    advance(std::chrono::minutes(5));
    // Creation is off, so success proves that the device id found the existing account.
    const auto again = loginDevice(newClient(), "device-1", false);
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.result->newlyCreated);
    EXPECT_EQ(again.result->playFabId, login.playFabId);
    // The time of the login before this one: the first came at 10:00, and the clock now reads
    // 10:05.
    EXPECT_EQ(again.result->lastLoginTime, "2026-05-01T10:00:00.000Z");
}

TEST_F(AccountTest, LoginWithoutCreateAccountFindsNoAccount)
{
    const auto outcome = loginDevice(*client_, "never-seen", false);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->error, "AccountNotFound");
    EXPECT_EQ(outcome.error->errorCode, 1001);
    // A refused login must not leave the client believing it has a session.
    EXPECT_FALSE(client_->isLoggedIn());
}

TEST_F(AccountTest, LoginFillsTheTitleIdAndRefusesAnotherTitle)
{
    LoginWithCustomIDRequest request;
    request.customId = "someone";
    request.createAccount = true;
    // A title id set by the caller is sent as it is; were it replaced with the client's own, this
    // login would succeed.
    request.titleId = "OTHER";
    const auto outcome = await<LoginResult>(*client_, [&](auto ok, auto err)
                                            { client_->loginWithCustomID(request, ok, err); });
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->error, "InvalidTitleId");
    EXPECT_EQ(outcome.error->errorCode, 1004);
    // The same custom id still counts as new, so the refused attempt created no account.
    EXPECT_TRUE(loginCustom(*client_, "someone").newlyCreated);
}

TEST_F(AccountTest, FirstLoginShowsLastLoginEqualToCreatedAndLaterOnesDifferent)
{
    ASSERT_TRUE(loginDevice(*client_, "device-2", true).ok());
    const auto first = accountInfo(*client_);
    ASSERT_TRUE(first.ok()) << first.errorName();
    const UserTitleInfo& title = *first.result->accountInfo->titleInfo;
    // Equal times are how a reader of the account info recognises a first login.
    EXPECT_EQ(title.lastLogin, title.created);
    EXPECT_EQ(first.result->accountInfo->androidDeviceInfo->androidDeviceId, "device-2");
    EXPECT_EQ(title.origination, "Android");

    // Even a second login within the same millisecond must read as a later one.
    Client& second = newClient();
    ASSERT_TRUE(loginDevice(second, "device-2", true).ok());
    const auto later = accountInfo(second);
    ASSERT_TRUE(later.ok());
    EXPECT_EQ(later.result->accountInfo->titleInfo->created, title.created);
    EXPECT_NE(later.result->accountInfo->titleInfo->lastLogin, later.result->accountInfo->titleInfo->created);
}

TEST_F(AccountTest, AccountInfoOfAnotherPlayerIsRefused)
{
    // The id is copied out because the login result is a temporary.
    const std::string other = *loginCustom(newClient(), "other").playFabId;
    loginCustom(*client_, "me");
    GetAccountInfoRequest request;
    request.playFabId = other;
    // A player who exists but is not the caller gives NotAuthorizedByTitle, while an id that
    // belongs to nobody gives AccountNotFound. Naming one's own id is allowed.
    EXPECT_EQ(accountInfo(*client_, request).errorName(), "NotAuthorizedByTitle");
    request.playFabId = "0000000000000000";
    EXPECT_EQ(accountInfo(*client_, request).errorName(), "AccountNotFound");
    request.playFabId = client_->playFabId();
    EXPECT_TRUE(accountInfo(*client_, request).ok());
}

TEST_F(AccountTest, DisplayNamesAreValidatedAndUniquePerTitle)
{
    Client& other = newClient();
    loginCustom(other, "other");
    loginCustom(*client_, "me");
    auto rename = [](Client& client, const std::string& name)
    {
        UpdateUserTitleDisplayNameRequest request;
        request.displayName = name;
        return await<UpdateUserTitleDisplayNameResult>(
            client, [&](auto ok, auto err) { client.updateUserTitleDisplayName(request, ok, err); });
    };
    const auto named = rename(*client_, "Striker");
    ASSERT_TRUE(named.ok()) << named.errorName();
    EXPECT_EQ(named.result->displayName, "Striker");
    EXPECT_EQ(accountInfo(*client_).result->accountInfo->titleInfo->displayName, "Striker");

    // Differs from the taken name only in case, so uniqueness ignores case.
    const auto taken = rename(other, "striker");
    EXPECT_EQ(taken.errorName(), "NameNotAvailable");
    EXPECT_EQ(taken.error->errorCode, 1058);

    // Two characters, twenty-six characters and a control character: one name for each way to be
    // refused.
    for (const std::string& bad : {std::string("ab"), std::string(26, 'x'), std::string("tab\there")})
    {
        const auto refused = rename(other, bad);
        ASSERT_EQ(refused.errorName(), "InvalidParams") << bad;
        // The details are keyed by the request field at fault, so a caller can tell which input to
        // correct.
        EXPECT_EQ(refused.error->errorDetails.count("DisplayName"), 1u);
    }
    // Letters outside ASCII are accepted, and three of them are enough where two were too few.
    EXPECT_TRUE(rename(other, "ÄÖÜ").ok());
}

TEST_F(AccountTest, GoogleLoginNeedsACodeFromTheLocalSignIn)
{
    // The service issues the code itself, so the test needs no Play Games client.
    const std::string code = service_->issueGoogleAuthCode("google-player-1");
    const auto login = loginGoogle(*client_, code);
    ASSERT_TRUE(login.ok()) << login.errorName();
    EXPECT_TRUE(login.result->newlyCreated);
    EXPECT_EQ(accountInfo(*client_).result->accountInfo->googleInfo->googleId, "google-player-1");

    EXPECT_EQ(loginGoogle(newClient(), code).errorName(), "InvalidGoogleToken") << "codes are single-use";
    // The account and the time are valid and only the key differs, so the refusal must come from
    // the key.
    const std::string forged =
        titleserver::AuthCode::issue("a-different-signing-key", "google-player-1", clock_.now());
    EXPECT_EQ(loginGoogle(newClient(), forged).errorName(), "InvalidGoogleToken");
    EXPECT_EQ(loginGoogle(newClient(), "4/0AeanS0b-not-a-local-code").errorName(), "InvalidGoogleToken");

    const std::string stale = service_->issueGoogleAuthCode("google-player-1");
    // One second past the configured age: with a limit of 600 the clock would move 601. Reading
    // the limit from the config keeps the test right if it changes.
    advance(std::chrono::seconds(service_->config().authCodeMaxAgeSeconds + 1));
    EXPECT_EQ(loginGoogle(newClient(), stale).errorName(), "InvalidGoogleToken");

    // Issued after the clock moved, so it is fresh; the Google id inside it leads back to the
    // first account.
    const auto back = loginGoogle(newClient(), service_->issueGoogleAuthCode("google-player-1"));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.result->playFabId, login.result->playFabId);
    EXPECT_FALSE(back.result->newlyCreated);
}

TEST_F(AccountTest, ForceLinkMovesTheGoogleAccountToTheCaller)
{
    Client& googleClient = newClient();
    const std::string googleOwner =
        *loginGoogle(googleClient, service_->issueGoogleAuthCode("g-7")).result->playFabId;
    // The guest must be logged in before linking, since link() attaches the Google account to the
    // caller.
    const std::string guest = *loginDevice(*client_, "guest-device", true).result->playFabId;

    // Each attempt gets its own code. A reused one would fail as InvalidGoogleToken and hide the
    // answer this line looks for.
    EXPECT_EQ(link(*client_, service_->issueGoogleAuthCode("g-7"), false).errorName(),
              "LinkedAccountAlreadyClaimed");
    // Forcing overrides the ownership conflict but not the check of the code.
    EXPECT_EQ(link(*client_, "forged", true).errorName(), "InvalidGoogleToken");
    const auto linked = link(*client_, service_->issueGoogleAuthCode("g-7"), true);
    ASSERT_TRUE(linked.ok()) << linked.errorName();
    EXPECT_EQ(Client::toJsonText(*linked.result), "{}");

    // A later Google login shows who owns g-7 now: the guest, no longer the player that first
    // signed in with it.
    const auto viaGoogle = loginGoogle(newClient(), service_->issueGoogleAuthCode("g-7"));
    ASSERT_TRUE(viaGoogle.ok());
    EXPECT_EQ(viaGoogle.result->playFabId, guest);
    EXPECT_NE(guest, googleOwner);
    // Force takes a Google account from another player, but does not replace one the caller
    // already has: the guest holds g-7, so g-8 is refused.
    EXPECT_EQ(link(*client_, service_->issueGoogleAuthCode("g-8"), true).errorName(), "AccountAlreadyLinked");
}

TEST_F(AccountTest, UnlinkRemovesTheDeviceIdentity)
{
    const std::string player = *loginDevice(*client_, "old-phone", true).result->playFabId;
    // An empty optional leaves the device id out of the request.
    auto unlink = [&](std::optional<std::string> deviceId)
    {
        UnlinkAndroidDeviceIDRequest request;
        request.androidDeviceId = deviceId;
        return await<UnlinkAndroidDeviceIDResult>(*client_, [&](auto ok, auto err)
                                                  { client_->unlinkAndroidDeviceID(request, ok, err); });
    };
    // The player does have a linked device, just not this one, so the error differs from the one
    // given when nothing is linked.
    EXPECT_EQ(unlink(std::string("someone-elses-phone")).errorName(), "DeviceNotLinked");
    ASSERT_TRUE(unlink(std::string("old-phone")).ok());
    // The only device is gone by now, so with no id named there is nothing left to unlink.
    EXPECT_EQ(unlink(std::nullopt).errorName(), "AccountNotLinked");

    // Must run before the login that creates, which would register the phone again and make this
    // lookup succeed.
    EXPECT_EQ(loginDevice(newClient(), "old-phone", false).errorName(), "AccountNotFound");
    // The freed device id starts a different account; the old player is not revived.
    const auto fresh = loginDevice(newClient(), "old-phone", true);
    ASSERT_TRUE(fresh.ok());
    EXPECT_NE(fresh.result->playFabId, player);
}

} // namespace
} // namespace titletest
