/*
 * Plain value records for a player's items and currency balances and for the item catalog,
 * exchanged as JSON by the client. Optional members keep "not sent" apart from zero or empty text;
 * plain members fall back to their defaults when the service leaves them out. Adding a member
 * takes two edits, here and in the record's describe() list, or it is silently neither read nor
 * written.
 */
#pragma once

#include "services/playfab/AccountModels.h"

#include <cstdint>

namespace services::playfab
{

// Requests and results of the virtual currency and catalog operations.

struct VirtualCurrencyRechargeTime
{
    std::int32_t rechargeMax = 0;
    // Kept as the received text; turning it into a time is left to the user of the record.
    std::string rechargeTime;
    std::int32_t secondsToRecharge = 0;
};

struct ItemInstance
{
    std::optional<std::string> itemId;
    std::optional<std::string> itemInstanceId;
    std::optional<std::string> itemClass;
    std::optional<std::string> catalogVersion;
    std::optional<std::string> displayName;
    std::optional<std::string> purchaseDate;
    // Unset means that no count was received, which differs from a count of 0.
    std::optional<std::int32_t> remainingUses;
    std::optional<std::string> unitCurrency;
    // Cannot tell a missing price from a price of 0; check unitCurrency as well if that matters.
    std::uint32_t unitPrice = 0;
    std::optional<std::map<std::string, std::string>> customData;
};

struct GetUserInventoryRequest
{
    std::optional<CustomTags> customTags;
};

struct GetUserInventoryResult : ResultCommon
{
    // Test before use: a reply without this member leaves it unset rather than empty.
    std::optional<std::vector<ItemInstance>> inventory;
    // Balances by currency code. The recharge map below is keyed by text in the same way, but the
    // two are read independently, so a key in one need not exist in the other.
    std::optional<std::map<std::string, std::int32_t>> virtualCurrency;
    std::optional<std::map<std::string, VirtualCurrencyRechargeTime>> virtualCurrencyRechargeTimes;
};

struct AddUserVirtualCurrencyRequest
{
    std::string virtualCurrency;
    // Sent as given, zero included.
    std::int32_t amount = 0;
    std::optional<CustomTags> customTags;
};

// Same shape as the add request but a separate type, so the two operations cannot be mixed up at a
// call site.
struct SubtractUserVirtualCurrencyRequest
{
    std::string virtualCurrency;
    std::int32_t amount = 0;
    std::optional<CustomTags> customTags;
};

struct ModifyUserVirtualCurrencyResult : ResultCommon
{
    std::optional<std::string> playFabId;
    std::optional<std::string> virtualCurrency;
    // Signed, so it can carry a decrease as well as an increase.
    std::int32_t balanceChange = 0;
    std::int32_t balance = 0;
};

struct CatalogItemConsumableInfo
{
    std::optional<std::uint32_t> usageCount;
    std::optional<std::uint32_t> usagePeriod;
    std::optional<std::string> usagePeriodGroup;
};

struct CatalogItem
{
    std::string itemId;
    std::optional<std::string> itemClass;
    std::optional<std::string> catalogVersion;
    std::optional<std::string> displayName;
    std::optional<std::string> description;
    std::optional<std::string> itemImageUrl;
    // One string, unlike the key-value map in ItemInstance; any structure inside it is left
    // unparsed.
    std::optional<std::string> customData;
    std::optional<std::vector<std::string>> tags;
    // Unsigned whole amounts by currency code, unlike the signed balances in
    // GetUserInventoryResult.
    std::optional<std::map<std::string, std::uint32_t>> virtualCurrencyPrices;
    std::optional<std::map<std::string, std::uint32_t>> realCurrencyPrices;
    std::optional<CatalogItemConsumableInfo> consumable;
    // This and the flags below read as false when the service omits them.
    bool canBecomeCharacter = false;
    bool isStackable = false;
    bool isTradable = false;
    bool isLimitedEdition = false;
    std::int32_t initialLimitedEditionCount = 0;
};

struct GetCatalogItemsRequest
{
    std::optional<std::string> catalogVersion;
};

struct GetCatalogItemsResult : ResultCommon
{
    std::optional<std::vector<CatalogItem>> catalog;
};

// These must stay in the namespace of the records, because the JSON library finds them by
// argument-dependent lookup, also for records nested in vectors, maps and optionals.
void to_json(nlohmann::json& json, const VirtualCurrencyRechargeTime& value);
void from_json(const nlohmann::json& json, VirtualCurrencyRechargeTime& value);
void to_json(nlohmann::json& json, const ItemInstance& value);
void from_json(const nlohmann::json& json, ItemInstance& value);
void to_json(nlohmann::json& json, const GetUserInventoryRequest& value);
void to_json(nlohmann::json& json, const GetUserInventoryResult& value);
void from_json(const nlohmann::json& json, GetUserInventoryResult& value);
void to_json(nlohmann::json& json, const AddUserVirtualCurrencyRequest& value);
void to_json(nlohmann::json& json, const SubtractUserVirtualCurrencyRequest& value);
void to_json(nlohmann::json& json, const ModifyUserVirtualCurrencyResult& value);
void from_json(const nlohmann::json& json, ModifyUserVirtualCurrencyResult& value);
void to_json(nlohmann::json& json, const CatalogItemConsumableInfo& value);
void from_json(const nlohmann::json& json, CatalogItemConsumableInfo& value);
void to_json(nlohmann::json& json, const CatalogItem& value);
void from_json(const nlohmann::json& json, CatalogItem& value);
void to_json(nlohmann::json& json, const GetCatalogItemsRequest& value);
void to_json(nlohmann::json& json, const GetCatalogItemsResult& value);
void from_json(const nlohmann::json& json, GetCatalogItemsResult& value);

} // namespace services::playfab
