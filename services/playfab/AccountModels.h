/*
 * Holds the data passed between callers and Client for logging in, linking and looking up
 * accounts. A caller fills a request, Client::send turns it into JSON through to_json, and the
 * data part of the answer becomes a result through from_json. Result types derive from
 * ResultCommon, which gives send a place to return the caller's customData. The types hold values
 * only and check nothing themselves.
 */
#pragma once

#include "services/playfab/ResultCommon.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace services::playfab
{

// Requests and results of the login and account operations. Member names are the wire names in camelCase;
// date-times are the service's ISO 8601 UTC text (see DateTime). Optional request fields left unset are
// not sent; a login's titleId is filled from the client settings when unset.

using CustomTags = std::map<std::string, std::string>;

// Shared by the login's entity token and by UserTitleInfo::titlePlayerAccount, so a change here
// affects both answers.
struct EntityKey
{
    std::string id;
    std::optional<std::string> type;
    std::optional<std::string> typeString;
};

// Client does not store this token; after a login it keeps only the session ticket and the PlayFab
// id. A caller that needs the entity token must take it from the result.
struct EntityTokenResponse
{
    std::optional<EntityKey> entity;
    std::optional<std::string> entityToken;
    std::optional<std::string> tokenExpiration;
};

// A default-made value has every flag off. Whether the service sent settings at all shows in
// LoginResult::settingsForUser, which is unset when there are none.
struct UserSettings
{
    bool needsAttribution = false;
    bool gatherDeviceInfo = false;
    bool gatherFocusInfo = false;
};

// The optional value keeps a variable without a value distinct from one whose value is empty text.
struct Variable
{
    std::string name;
    std::optional<std::string> value;
};

// An unset list and an empty list are different states, so test the optional before going through
// the elements.
struct TreatmentAssignment
{
    std::optional<std::vector<Variable>> variables;
    std::optional<std::vector<std::string>> variants;
};

// Client::send treats this type specially: it copies sessionTicket and playFabId into the client
// before calling onSuccess. An unset one is stored as empty text, which replaces whatever an
// earlier login left.
struct LoginResult : ResultCommon
{
    std::optional<std::string> sessionTicket;
    std::optional<std::string> playFabId;
    // Starts as false and has no unset state, so false alone does not show that the service sent
    // the field.
    bool newlyCreated = false;
    std::optional<std::string> lastLoginTime;
    std::optional<EntityTokenResponse> entityToken;
    std::optional<UserSettings> settingsForUser;
    std::optional<TreatmentAssignment> treatmentAssignment;
};

// The login template tests and fills titleId on all three login requests, so each needs a member
// of that name that can be unset.
struct LoginWithCustomIDRequest
{
    std::optional<std::string> titleId;
    std::optional<std::string> customId;
    // Three states: unset, false and true. Testing the optional itself asks whether it is set, so
    // an explicit false still counts as true in an if.
    std::optional<bool> createAccount;
    std::optional<CustomTags> customTags;
};

struct LoginWithAndroidDeviceIDRequest
{
    std::optional<std::string> titleId;
    std::optional<std::string> androidDeviceId;
    std::optional<std::string> androidDevice;
    // Written as OS on the wire, an exception to the plain camelCase rule.
    std::optional<std::string> os;
    std::optional<bool> createAccount;
    std::optional<CustomTags> customTags;
};

struct LoginWithGoogleAccountRequest
{
    std::optional<std::string> titleId;
    std::optional<std::string> serverAuthCode;
    std::optional<bool> createAccount;
    std::optional<bool> setEmail;
    std::optional<CustomTags> customTags;
};

// Has no titleId; this call relies on the session ticket of an earlier login.
struct LinkGoogleAccountRequest
{
    std::optional<std::string> serverAuthCode;
    std::optional<bool> forceLink;
    std::optional<CustomTags> customTags;
};

// Adds no fields, yet the type is needed: the callback's type tells Client::send what to build,
// and the base carries customData back.
struct LinkGoogleAccountResult : ResultCommon
{
};

struct UnlinkAndroidDeviceIDRequest
{
    std::optional<std::string> androidDeviceId;
    std::optional<CustomTags> customTags;
};

struct UnlinkAndroidDeviceIDResult : ResultCommon
{
};

// Any combination of these keys can be set, and the type does not enforce a choice of one.
struct GetAccountInfoRequest
{
    std::optional<std::string> playFabId;
    std::optional<std::string> username;
    std::optional<std::string> email;
    std::optional<std::string> titleDisplayName;
};

struct UserTitleInfo
{
    std::string created;
    std::optional<std::string> firstLogin;
    std::optional<std::string> lastLogin;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarUrl;
    // Check that it is set and then read the value; the optional alone is true even for an account
    // reported as not banned.
    std::optional<bool> isBanned;
    std::optional<std::string> origination;
    std::optional<EntityKey> titlePlayerAccount;
};

struct UserAndroidDeviceInfo
{
    std::optional<std::string> androidDeviceId;
};

struct UserCustomIdInfo
{
    std::optional<std::string> customId;
};

struct UserGoogleInfo
{
    std::optional<std::string> googleId;
    std::optional<std::string> googleEmail;
    std::optional<std::string> googleName;
    std::optional<std::string> googleLocale;
    std::optional<std::string> googleGender;
};

// Each nested part is optional on its own, so reaching a title display name means checking
// titleInfo first and then displayName inside it.
struct UserAccountInfo
{
    std::optional<std::string> playFabId;
    std::string created;
    std::optional<std::string> username;
    std::optional<UserTitleInfo> titleInfo;
    std::optional<UserAndroidDeviceInfo> androidDeviceInfo;
    std::optional<UserCustomIdInfo> customIdInfo;
    std::optional<UserGoogleInfo> googleInfo;
};

struct GetAccountInfoResult : ResultCommon
{
    std::optional<UserAccountInfo> accountInfo;
};

struct UpdateUserTitleDisplayNameRequest
{
    // Not optional, so the caller has to supply it; a default-made request holds empty text.
    std::string displayName;
    std::optional<CustomTags> customTags;
};

struct UpdateUserTitleDisplayNameResult : ResultCommon
{
    std::optional<std::string> displayName;
};

// The declarations must be visible wherever these types are converted, and they stay in this
// namespace so that nlohmann::json finds them by argument lookup.
void to_json(nlohmann::json& json, const EntityKey& value);
void from_json(const nlohmann::json& json, EntityKey& value);
void to_json(nlohmann::json& json, const EntityTokenResponse& value);
void from_json(const nlohmann::json& json, EntityTokenResponse& value);
void to_json(nlohmann::json& json, const UserSettings& value);
void from_json(const nlohmann::json& json, UserSettings& value);
void to_json(nlohmann::json& json, const Variable& value);
void from_json(const nlohmann::json& json, Variable& value);
void to_json(nlohmann::json& json, const TreatmentAssignment& value);
void from_json(const nlohmann::json& json, TreatmentAssignment& value);
void to_json(nlohmann::json& json, const LoginResult& value);
void from_json(const nlohmann::json& json, LoginResult& value);
// Requests are only written, so they have no matching from_json.
void to_json(nlohmann::json& json, const LoginWithCustomIDRequest& value);
void to_json(nlohmann::json& json, const LoginWithAndroidDeviceIDRequest& value);
void to_json(nlohmann::json& json, const LoginWithGoogleAccountRequest& value);
void to_json(nlohmann::json& json, const LinkGoogleAccountRequest& value);
void to_json(nlohmann::json& json, const LinkGoogleAccountResult& value);
void from_json(const nlohmann::json& json, LinkGoogleAccountResult& value);
void to_json(nlohmann::json& json, const UnlinkAndroidDeviceIDRequest& value);
void to_json(nlohmann::json& json, const UnlinkAndroidDeviceIDResult& value);
void from_json(const nlohmann::json& json, UnlinkAndroidDeviceIDResult& value);
void to_json(nlohmann::json& json, const GetAccountInfoRequest& value);
void to_json(nlohmann::json& json, const UserTitleInfo& value);
void from_json(const nlohmann::json& json, UserTitleInfo& value);
void to_json(nlohmann::json& json, const UserAndroidDeviceInfo& value);
void from_json(const nlohmann::json& json, UserAndroidDeviceInfo& value);
void to_json(nlohmann::json& json, const UserCustomIdInfo& value);
void from_json(const nlohmann::json& json, UserCustomIdInfo& value);
void to_json(nlohmann::json& json, const UserGoogleInfo& value);
void from_json(const nlohmann::json& json, UserGoogleInfo& value);
void to_json(nlohmann::json& json, const UserAccountInfo& value);
void from_json(const nlohmann::json& json, UserAccountInfo& value);
void to_json(nlohmann::json& json, const GetAccountInfoResult& value);
void from_json(const nlohmann::json& json, GetAccountInfoResult& value);
void to_json(nlohmann::json& json, const UpdateUserTitleDisplayNameRequest& value);
void to_json(nlohmann::json& json, const UpdateUserTitleDisplayNameResult& value);
void from_json(const nlohmann::json& json, UpdateUserTitleDisplayNameResult& value);

} // namespace services::playfab
