/*
 * Maps the account types to and from PlayFab's JSON. Each type has one describe list that pairs
 * wire names with members, and the to_json and from_json functions at the end pass the value to
 * JsonFields, which works from that list. Reading and writing therefore share one spelling of
 * every name. A new field needs a member in the struct and a line in the list; a member left out
 * of the list takes no part in the JSON. Requests get only to_json, because Client sends them and
 * does not read them back.
 */
#include "services/playfab/AccountModels.h"

#include "services/playfab/JsonFields.h"

namespace services::playfab
{

// Field lists: wire name and member, in wire order. Found by the JsonFields helpers through argument lookup.

void describe(EntityKey& v, auto&& f)
{
    // The callable meets members of different types from list to list, such as std::string,
    // std::optional and bool, so it has to be generic. The compiler does not check the wire name,
    // and a misspelt one still builds.
    f("Id", v.id);
    f("Type", v.type);
    f("TypeString", v.typeString);
}

// Entity is itself a described type, so its conversion functions must stay declared next to this
// one's.
void describe(EntityTokenResponse& v, auto&& f)
{
    f("Entity", v.entity);
    f("EntityToken", v.entityToken);
    f("TokenExpiration", v.tokenExpiration);
}

// The members are plain bools without an unset state, unlike most other fields in these lists.
void describe(UserSettings& v, auto&& f)
{
    f("NeedsAttribution", v.needsAttribution);
    f("GatherDeviceInfo", v.gatherDeviceInfo);
    f("GatherFocusInfo", v.gatherFocusInfo);
}

void describe(Variable& v, auto&& f)
{
    f("Name", v.name);
    f("Value", v.value);
}

// Both members are optional lists: one of Variable objects, which have their own field list, and
// one of plain strings.
void describe(TreatmentAssignment& v, auto&& f)
{
    f("Variables", v.variables);
    f("Variants", v.variants);
}

// Only the members LoginResult declares itself are listed. The customData inherited from
// ResultCommon is the caller's own value; Client::send sets it after the JSON has been read, so it
// does not belong here.
void describe(LoginResult& v, auto&& f)
{
    f("SessionTicket", v.sessionTicket);
    f("PlayFabId", v.playFabId);
    f("NewlyCreated", v.newlyCreated);
    // This entry stands earlier than its member does in the struct. That is harmless, as each line
    // names its member and nothing depends on declaration order.
    f("SettingsForUser", v.settingsForUser);
    f("LastLoginTime", v.lastLoginTime);
    f("EntityToken", v.entityToken);
    f("TreatmentAssignment", v.treatmentAssignment);
}

// TitleId is listed like any other field. Client::login has filled it by the time this list is
// used for a login.
void describe(LoginWithCustomIDRequest& v, auto&& f)
{
    f("TitleId", v.titleId);
    f("CustomId", v.customId);
    f("CreateAccount", v.createAccount);
    f("CustomTags", v.customTags);
}

void describe(LoginWithAndroidDeviceIDRequest& v, auto&& f)
{
    f("TitleId", v.titleId);
    f("AndroidDeviceId", v.androidDeviceId);
    f("AndroidDevice", v.androidDevice);
    // The wire name is all capitals while the member is os, so it cannot be derived by raising the
    // first letter only.
    f("OS", v.os);
    f("CreateAccount", v.createAccount);
    f("CustomTags", v.customTags);
}

void describe(LoginWithGoogleAccountRequest& v, auto&& f)
{
    f("TitleId", v.titleId);
    f("ServerAuthCode", v.serverAuthCode);
    f("CreateAccount", v.createAccount);
    f("SetEmail", v.setEmail);
    f("CustomTags", v.customTags);
}

// There is no TitleId here, since linking goes through Client::send directly and not through
// login.
void describe(LinkGoogleAccountRequest& v, auto&& f)
{
    f("ServerAuthCode", v.serverAuthCode);
    f("ForceLink", v.forceLink);
    f("CustomTags", v.customTags);
}

// The empty list means that no field is taken from the answer. The function is still needed,
// because the conversions below hand this type to the same JsonFields helpers as the others.
void describe(LinkGoogleAccountResult&, auto&&) {}

void describe(UnlinkAndroidDeviceIDRequest& v, auto&& f)
{
    f("AndroidDeviceId", v.androidDeviceId);
    f("CustomTags", v.customTags);
}

void describe(UnlinkAndroidDeviceIDResult&, auto&&) {}

// The keys are independent optional fields; the list neither ranks them nor checks how many are
// set.
void describe(GetAccountInfoRequest& v, auto&& f)
{
    f("PlayFabId", v.playFabId);
    f("Username", v.username);
    f("Email", v.email);
    f("TitleDisplayName", v.titleDisplayName);
}

void describe(UserTitleInfo& v, auto&& f)
{
    f("Created", v.created);
    f("FirstLogin", v.firstLogin);
    f("LastLogin", v.lastLogin);
    f("DisplayName", v.displayName);
    f("AvatarUrl", v.avatarUrl);
    // This name begins with a small letter, unlike its neighbours. JSON names are case-sensitive,
    // so it must not be changed to match them.
    f("isBanned", v.isBanned);
    f("Origination", v.origination);
    f("TitlePlayerAccount", v.titlePlayerAccount);
}

void describe(UserAndroidDeviceInfo& v, auto&& f)
{
    f("AndroidDeviceId", v.androidDeviceId);
}

void describe(UserCustomIdInfo& v, auto&& f)
{
    f("CustomId", v.customId);
}

void describe(UserGoogleInfo& v, auto&& f)
{
    f("GoogleId", v.googleId);
    f("GoogleEmail", v.googleEmail);
    f("GoogleName", v.googleName);
    f("GoogleLocale", v.googleLocale);
    f("GoogleGender", v.googleGender);
}

// Created appears here and again inside TitleInfo. They sit in different JSON objects and fill
// different members, so the equal names do not clash.
void describe(UserAccountInfo& v, auto&& f)
{
    f("PlayFabId", v.playFabId);
    f("Created", v.created);
    f("Username", v.username);
    f("TitleInfo", v.titleInfo);
    f("AndroidDeviceInfo", v.androidDeviceInfo);
    f("CustomIdInfo", v.customIdInfo);
    f("GoogleInfo", v.googleInfo);
}

void describe(GetAccountInfoResult& v, auto&& f)
{
    f("AccountInfo", v.accountInfo);
}

// The request and its result both carry DisplayName, but here the member is a plain string and in
// the result it is optional.
void describe(UpdateUserTitleDisplayNameRequest& v, auto&& f)
{
    f("DisplayName", v.displayName);
    f("CustomTags", v.customTags);
}

void describe(UpdateUserTitleDisplayNameResult& v, auto&& f)
{
    f("DisplayName", v.displayName);
}

// clang-format off
void to_json(nlohmann::json& j, const EntityKey& v) { JsonFields::write(j, v); }
// nlohmann::json finds these functions by argument lookup, so they must stay in the namespace of
// their types. Here answer.at("data").get<Result>() in Client::send leads to the from_json of the
// result and of the types nested in it.
void from_json(const nlohmann::json& j, EntityKey& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const EntityTokenResponse& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, EntityTokenResponse& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const UserSettings& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UserSettings& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const Variable& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, Variable& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const TreatmentAssignment& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, TreatmentAssignment& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const LoginResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, LoginResult& v) { JsonFields::read(j, v); }
// Requests have no from_json, so calling get on JSON for this type does not compile.
void to_json(nlohmann::json& j, const LoginWithCustomIDRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const LoginWithAndroidDeviceIDRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const LoginWithGoogleAccountRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const LinkGoogleAccountRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const LinkGoogleAccountResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, LinkGoogleAccountResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const UnlinkAndroidDeviceIDRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const UnlinkAndroidDeviceIDResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UnlinkAndroidDeviceIDResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const GetAccountInfoRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const UserTitleInfo& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UserTitleInfo& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const UserAndroidDeviceInfo& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UserAndroidDeviceInfo& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const UserCustomIdInfo& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UserCustomIdInfo& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const UserGoogleInfo& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UserGoogleInfo& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const UserAccountInfo& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UserAccountInfo& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const GetAccountInfoResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, GetAccountInfoResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const UpdateUserTitleDisplayNameRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const UpdateUserTitleDisplayNameResult& v) { JsonFields::write(j, v); }
// A result type needs this direction for Client::send to build it; to_json alone would not be
// enough.
void from_json(const nlohmann::json& j, UpdateUserTitleDisplayNameResult& v) { JsonFields::read(j, v); }
// clang-format on

} // namespace services::playfab
