#pragma once

#include "services/playfab/AccountModels.h"

namespace services::playfab
{

// Requests and results of the server clock and push registration operations.

struct GetTimeRequest
{
};

struct GetTimeResult : ResultCommon
{
    // The service's clock when the request arrived (see DateTime::parse).
    std::string time;
};

struct AndroidDevicePushNotificationRegistrationRequest
{
    std::string deviceToken;
    std::optional<bool> sendPushNotificationConfirmation;
    std::optional<std::string> confirmationMessage;
};

struct AndroidDevicePushNotificationRegistrationResult : ResultCommon
{
};

void to_json(nlohmann::json& json, const GetTimeRequest& value);
void to_json(nlohmann::json& json, const GetTimeResult& value);
void from_json(const nlohmann::json& json, GetTimeResult& value);
void to_json(nlohmann::json& json, const AndroidDevicePushNotificationRegistrationRequest& value);
void to_json(nlohmann::json& json, const AndroidDevicePushNotificationRegistrationResult& value);
void from_json(const nlohmann::json& json, AndroidDevicePushNotificationRegistrationResult& value);

} // namespace services::playfab
