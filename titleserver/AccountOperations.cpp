/*
 * Answers the login, linking and account requests of a title's players. An operation reads its
 * fields from the call, closes the field check with finish(), and then hands the work to the
 * account store and shapes the reply as JSON; refusals leave as ApiError. The logins meet in
 * loginResult(), which checks the title and the rate limit before touching accounts. Google login
 * and Google linking share verifiedGoogleId(), which uses up the code it accepts, so cheaper
 * checks belong before it.
 */
#include "titleserver/AccountOperations.h"

#include "titleserver/ApiError.h"
#include "titleserver/AuthCode.h"
#include "titleserver/Crypto.h"
#include "titleserver/TimeText.h"

#include <algorithm>

namespace titleserver
{

using nlohmann::json;

namespace
{

// Characters of a UTF-8 string (the parser has already refused malformed UTF-8).
std::size_t characterCount(const std::string& text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). "é" is 0xC3 0xA9:
    // the first byte counts and the second does not, giving one character.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xc0) != 0x80; }));
}

} // namespace

// The four arguments are kept as references, so they must outlive this object.
AccountOperations::AccountOperations(const TitleConfig& config, const Clock& clock, RateLimiter& rateLimiter,
                                     const AccountStore& accounts)
    : config_(config), clock_(clock), rateLimiter_(rateLimiter), accounts_(accounts)
{
}

json AccountOperations::loginWithCustomId(ApiCall& call)
{
    // Only the identity is read here; loginResult() reads TitleId and CreateAccount and calls
    // finish(), so finishing here would come too early.
    const std::string customId = call.fields.requiredString("CustomId", ApiCall::kIdLength);
    return loginResult(call, "custom", customId, "CustomId");
}

json AccountOperations::loginWithAndroidDeviceId(ApiCall& call)
{
    const std::string deviceId = call.fields.requiredString("AndroidDeviceId", ApiCall::kIdLength);
    // These two values are read and then dropped; neither takes part in the login.
    call.fields.optionalString("AndroidDevice", ApiCall::kIdLength);
    call.fields.optionalString("OS", ApiCall::kIdLength);
    return loginResult(call, "android", deviceId, "Android");
}

json AccountOperations::loginWithGoogleAccount(ApiCall& call)
{
    const std::string code = call.fields.requiredString("ServerAuthCode", ApiCall::kTokenLength);
    call.fields.optionalBool("SetEmail");
    // The title is checked here although loginResult() checks it again, because verifying the code
    // spends it. A request for the wrong title is refused with its code still unused.
    const std::string titleId = call.fields.requiredString("TitleId", ApiCall::kIdLength);
    call.fields.finish();
    if (titleId != config_.titleId)
    {
        throw ApiError("InvalidTitleId", "The TitleId is not this title's",
                       {{"TitleId", {"Unknown title."}}});
    }
    // Verification has to come first, since the account lookup and the rate limit key both use the
    // Google id it yields.
    return loginResult(call, "google", verifiedGoogleId(call, code), "Google");
}

// Checks the code's validity and age before recording it, so codes that fail verification leave no
// row among the used ones.
std::string AccountOperations::verifiedGoogleId(ApiCall& call, const std::string& code)
{
    const auto googleId = AuthCode::verify(config_.googleAuthCodeKey, code, clock_.now(),
                                           std::chrono::seconds(config_.authCodeMaxAgeSeconds));
    if (!googleId)
    {
        throw ApiError("InvalidGoogleToken", "The server auth code is not valid",
                       {{"ServerAuthCode", {"Not a valid code."}}});
    }
    // The record is kept for the code's maximum age counted from now, plus 60 seconds, so it
    // outlasts the code. With a maximum age of 300 seconds that is 360 * 1000 = 360000 ms. A
    // shorter time would let a code be accepted again once its row was purged.
    const long long expiresMs = call.nowMs + (config_.authCodeMaxAgeSeconds + 60) * 1000LL;
    if (!accounts_.consumeAuthCode(call.db, code, expiresMs, call.nowMs))
    {
        throw ApiError("InvalidGoogleToken", "The server auth code was used before",
                       {{"ServerAuthCode", {"This code was used before."}}});
    }
    return *googleId;
}

// The common end of the logins. kind and externalId together name the identity; origination is
// stored only if this login creates the account.
json AccountOperations::loginResult(ApiCall& call, const std::string& kind, const std::string& externalId,
                                    const std::string& origination)
{
    const std::string titleId = call.fields.requiredString("TitleId", ApiCall::kIdLength);
    // A missing CreateAccount means false, so an unknown identity is then refused rather than
    // registered.
    const bool createAccount = call.fields.optionalBool("CreateAccount").value_or(false);
    call.fields.finish();
    if (titleId != config_.titleId)
    {
        throw ApiError("InvalidTitleId", "The TitleId is not this title's",
                       {{"TitleId", {"Unknown title."}}});
    }
    // The key holds kind and id, for example "login:custom:abc", so identities are limited
    // separately. Requests for a wrong title have already been refused and do not count.
    rateLimiter_.check("login:" + kind + ":" + externalId);
    const AccountStore::Login login =
        accounts_.login(call.db, kind, externalId, origination, createAccount, call.nowMs, call.period);
    // 24 hours, or 86400000 ms, whatever lifetime is configured for session tickets.
    const long long entityExpiresMs = call.nowMs + 24 * 3600000LL;
    // LastLoginTime is the login before this one. A new account has none and gets the minimum time
    // instead.
    return {{"SessionTicket", login.sessionTicket},
            {"PlayFabId", login.playerId},
            {"NewlyCreated", login.newlyCreated},
            {"LastLoginTime",
             login.previousLoginMs ? TimeText::formatMs(*login.previousLoginMs) : TimeText::minValue()},
            {"EntityToken",
             {{"EntityToken", Crypto::randomHex(32)},
              {"TokenExpiration", TimeText::formatMs(entityExpiresMs)},
              {"Entity",
               {{"Id", login.entityId},
                {"Type", "title_player_account"},
                {"TypeString", "title_player_account"}}}}},
            {"SettingsForUser",
             {{"NeedsAttribution", false}, {"GatherDeviceInfo", false}, {"GatherFocusInfo", false}}},
            {"TreatmentAssignment", {{"Variants", json::array()}, {"Variables", json::array()}}}};
}

json AccountOperations::linkGoogleAccount(ApiCall& call)
{
    // contains() guards the subscript, which would otherwise add a null member to a mutable body.
    // An explicit null counts as no code.
    const bool hasCode = call.body.contains("ServerAuthCode") && !call.body["ServerAuthCode"].is_null();
    const std::string code = call.fields.requiredString("ServerAuthCode", ApiCall::kTokenLength);
    const bool forceLink = call.fields.optionalBool("ForceLink").value_or(false);
    // Thrown before finish(), so a client that sends only an access token learns what to send
    // instead of just which field is missing.
    if (!hasCode && call.body.contains("AccessToken"))
    {
        throw ApiError("InvalidGoogleToken", "Access tokens are not accepted; send a ServerAuthCode");
    }
    call.fields.finish();
    accounts_.linkGoogle(call.db, call.playerId, verifiedGoogleId(call, code), forceLink, call.nowMs);
    return json::object();
}

json AccountOperations::unlinkAndroidDeviceId(ApiCall& call)
{
    const auto deviceId = call.fields.optionalString("AndroidDeviceId", ApiCall::kIdLength);
    call.fields.finish();
    // An empty id is treated like a missing one, which makes the store pick the most recently used
    // device.
    accounts_.unlinkDevice(call.db, call.playerId, deviceId && !deviceId->empty() ? deviceId : std::nullopt);
    return json::object();
}

// The first non-empty selector wins: PlayFabId, then Username or Email, then TitleDisplayName.
// With none given, the target stays the caller.
json AccountOperations::getAccountInfo(ApiCall& call)
{
    const auto playFabId = call.fields.optionalString("PlayFabId", ApiCall::kIdLength);
    const auto username = call.fields.optionalString("Username", ApiCall::kIdLength);
    const auto email = call.fields.optionalString("Email", ApiCall::kIdLength);
    const auto displayName = call.fields.optionalString("TitleDisplayName", ApiCall::kIdLength);
    call.fields.finish();
    std::optional<std::string> target = call.playerId;
    if (playFabId && !playFabId->empty())
    {
        target = accounts_.playerById(call.db, *playFabId);
    }
    else if ((username && !username->empty()) || (email && !email->empty()))
    {
        // Accounts of this title have neither user names nor e-mail addresses.
        target.reset();
    }
    else if (displayName && !displayName->empty())
    {
        target = accounts_.playerByDisplayName(call.db, *displayName);
    }
    if (!target)
    {
        throw ApiError("AccountNotFound", "No such account");
    }
    // Past this point the target is the caller, so a selector can confirm the caller's account but
    // not open another.
    if (*target != call.playerId)
    {
        throw ApiError("NotAuthorizedByTitle", "A player may read only their own account");
    }
    return {{"AccountInfo", accounts_.accountInfo(call.db, call.playerId)}};
}

json AccountOperations::updateUserTitleDisplayName(ApiCall& call)
{
    const std::string name = call.fields.requiredString("DisplayName", 200);
    // Skipped if reading the field already found a problem, so the name is not judged twice.
    if (!call.fields.hasProblems())
    {
        const std::size_t length = characterCount(name);
        // Testing bytes is enough: multi-byte UTF-8 characters consist of bytes from 0x80 up, so
        // they never match here.
        const bool control =
            std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
        if (length < 3 || length > 25)
        {
            call.fields.problem("DisplayName", "The DisplayName must have 3 to 25 characters.");
        }
        else if (control || RequestFields::trim(name) != name)
        {
            call.fields.problem("DisplayName",
                                "The DisplayName may not hold control characters or surrounding spaces.");
        }
    }
    // Problems noted above must surface here, before the name is written.
    call.fields.finish();
    accounts_.setDisplayName(call.db, call.playerId, name);
    return {{"DisplayName", name}};
}

} // namespace titleserver
