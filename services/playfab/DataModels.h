/*
 * Plain value records for reading and writing a player's stored key-value data, with the JSON
 * conversions that the client's templates rely on. An empty optional stands for a member that was
 * absent or null and is left out when written, while plain members are written even at their
 * defaults.
 */
#pragma once

#include "services/playfab/AccountModels.h"

#include <cstdint>

namespace services::playfab
{

// Requests and results of the player data operations.

enum class UserDataPermission
{
    Private,
    Public
};

struct UserDataRecord
{
    std::optional<std::string> value;
    std::string lastUpdated;
    // Kept as the received text, unlike the enum in UpdateUserDataRequest, so an unfamiliar value
    // survives.
    std::optional<std::string> permission;
};

struct GetUserDataRequest
{
    std::optional<std::vector<std::string>> keys;
    std::optional<std::string> playFabId;
    // Has the type of GetUserDataResult::dataVersion, so an earlier version can be passed back
    // unchanged; a set 0 is sent, unset is not.
    std::optional<std::uint32_t> ifChangedFromDataVersion;
};

struct GetUserDataResult : ResultCommon
{
    std::optional<std::map<std::string, UserDataRecord>> data;
    std::uint32_t dataVersion = 0;
};

struct UpdateUserDataRequest
{
    // A key mapped to nullopt is deleted.
    std::optional<std::map<std::string, std::optional<std::string>>> data;
    // Travels as its own member, independently of null entries in data.
    std::optional<std::vector<std::string>> keysToRemove;
    std::optional<UserDataPermission> permission;
    std::optional<CustomTags> customTags;
};

struct UpdateUserDataResult : ResultCommon
{
    std::uint32_t dataVersion = 0;
};

void to_json(nlohmann::json& json, const UserDataPermission& value);
void from_json(const nlohmann::json& json, UserDataPermission& value);
void to_json(nlohmann::json& json, const UserDataRecord& value);
void from_json(const nlohmann::json& json, UserDataRecord& value);
void to_json(nlohmann::json& json, const GetUserDataRequest& value);
void to_json(nlohmann::json& json, const GetUserDataResult& value);
void from_json(const nlohmann::json& json, GetUserDataResult& value);
void to_json(nlohmann::json& json, const UpdateUserDataRequest& value);
void to_json(nlohmann::json& json, const UpdateUserDataResult& value);
void from_json(const nlohmann::json& json, UpdateUserDataResult& value);

} // namespace services::playfab
