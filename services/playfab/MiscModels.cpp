/*
 * Maps the clock and push registration types to and from PlayFab's JSON. A describe() list pairs
 * wire names with members, and to_json and from_json hand the value to JsonFields, which uses that
 * one list for both writing and reading. Requests are only written, while results convert both
 * ways.
 */
#include "services/playfab/MiscModels.h"

#include "services/playfab/JsonFields.h"

namespace services::playfab
{

// Field lists: wire name and member, in wire order. Found by the JsonFields helpers through argument lookup.

void describe(GetTimeRequest&, auto&&) {}

// The inherited customData has no entry, which keeps it out of the JSON.
void describe(GetTimeResult& v, auto&& f)
{
    f("Time", v.time);
}

void describe(AndroidDevicePushNotificationRegistrationRequest& v, auto&& f)
{
    f("DeviceToken", v.deviceToken);
    f("SendPushNotificationConfirmation", v.sendPushNotificationConfirmation);
    f("ConfirmationMessage", v.confirmationMessage);
}

// Even with no fields the overload is needed, since the JsonFields calls below look for it.
void describe(AndroidDevicePushNotificationRegistrationResult&, auto&&) {}

// clang-format off
void to_json(nlohmann::json& j, const GetTimeRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const GetTimeResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, GetTimeResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const AndroidDevicePushNotificationRegistrationRequest& v)
{
    JsonFields::write(j, v);
}
void to_json(nlohmann::json& j, const AndroidDevicePushNotificationRegistrationResult& v)
{
    JsonFields::write(j, v);
}
void from_json(const nlohmann::json& j, AndroidDevicePushNotificationRegistrationResult& v)
{
    JsonFields::read(j, v);
}
// clang-format on

} // namespace services::playfab
