/*
 * Maps the inventory, currency and catalog records to and from JSON. Each record has one
 * describe() list, and the one-line to_json and from_json functions at the end hand it to
 * JsonFields with a writing or reading visitor. Nested records and containers come back through
 * these same functions, since the JSON library looks up the conversion for each element. Requests
 * are only written, while results go both ways so that Client::toJsonText can turn them into text
 * again.
 */
#include "services/playfab/EconomyModels.h"

#include "services/playfab/JsonFields.h"

namespace services::playfab
{

// Field lists: wire name and member, in wire order. Found by the JsonFields helpers through argument lookup.

void describe(VirtualCurrencyRechargeTime& v, auto&& f)
{
    f("RechargeMax", v.rechargeMax);
    f("RechargeTime", v.rechargeTime);
    f("SecondsToRecharge", v.secondsToRecharge);
}

void describe(ItemInstance& v, auto&& f)
{
    // Names are matched exactly, case included. A misspelled one raises no error: reading leaves
    // the member at its default and writing sends the wrong name.
    f("ItemId", v.itemId);
    f("ItemInstanceId", v.itemInstanceId);
    f("ItemClass", v.itemClass);
    f("CatalogVersion", v.catalogVersion);
    f("DisplayName", v.displayName);
    f("PurchaseDate", v.purchaseDate);
    f("RemainingUses", v.remainingUses);
    f("UnitCurrency", v.unitCurrency);
    // A plain member, so it is written back as 0 even when the service sent no price.
    f("UnitPrice", v.unitPrice);
    // An object of strings here, whereas CatalogItem reads the same wire name as a single string;
    // the wrong kind of value throws while reading.
    f("CustomData", v.customData);
}

void describe(GetUserInventoryRequest& v, auto&& f)
{
    f("CustomTags", v.customTags);
}

void describe(GetUserInventoryResult& v, auto&& f)
{
    // Each array element is read through ItemInstance's from_json, so a null or non-object element
    // throws instead of being skipped.
    f("Inventory", v.inventory);
    f("VirtualCurrency", v.virtualCurrency);
    f("VirtualCurrencyRechargeTimes", v.virtualCurrencyRechargeTimes);
}

void describe(AddUserVirtualCurrencyRequest& v, auto&& f)
{
    // Both this and the amount are plain members, so they are sent even when left empty or zero;
    // only the tags can be omitted.
    f("VirtualCurrency", v.virtualCurrency);
    f("Amount", v.amount);
    f("CustomTags", v.customTags);
}

void describe(SubtractUserVirtualCurrencyRequest& v, auto&& f)
{
    f("VirtualCurrency", v.virtualCurrency);
    f("Amount", v.amount);
    f("CustomTags", v.customTags);
}

void describe(ModifyUserVirtualCurrencyResult& v, auto&& f)
{
    f("PlayFabId", v.playFabId);
    f("VirtualCurrency", v.virtualCurrency);
    // Read on its own from the reply; it is not computed from the balance.
    f("BalanceChange", v.balanceChange);
    f("Balance", v.balance);
}

void describe(CatalogItemConsumableInfo& v, auto&& f)
{
    f("UsageCount", v.usageCount);
    f("UsagePeriod", v.usagePeriod);
    f("UsagePeriodGroup", v.usagePeriodGroup);
}

void describe(CatalogItem& v, auto&& f)
{
    f("ItemId", v.itemId);
    f("ItemClass", v.itemClass);
    f("CatalogVersion", v.catalogVersion);
    f("DisplayName", v.displayName);
    f("Description", v.description);
    f("ItemImageUrl", v.itemImageUrl);
    f("CustomData", v.customData);
    f("Tags", v.tags);
    f("VirtualCurrencyPrices", v.virtualCurrencyPrices);
    f("RealCurrencyPrices", v.realCurrencyPrices);
    // A nested record: when absent or null it stays unset, otherwise it must be an object or the
    // whole read throws.
    f("Consumable", v.consumable);
    f("CanBecomeCharacter", v.canBecomeCharacter);
    f("IsStackable", v.isStackable);
    f("IsTradable", v.isTradable);
    f("IsLimitedEdition", v.isLimitedEdition);
    f("InitialLimitedEditionCount", v.initialLimitedEditionCount);
}

void describe(GetCatalogItemsRequest& v, auto&& f)
{
    f("CatalogVersion", v.catalogVersion);
}

void describe(GetCatalogItemsResult& v, auto&& f)
{
    // A missing catalog stays unset, while an empty array gives a set but empty vector.
    f("Catalog", v.catalog);
}

// clang-format off
void to_json(nlohmann::json& j, const VirtualCurrencyRechargeTime& v) { JsonFields::write(j, v); }
// Reading assigns members in list order and stops at the first exception, so a failed read can
// leave the record partly filled. Members missing from the JSON keep the value they had, so read
// into a fresh record.
void from_json(const nlohmann::json& j, VirtualCurrencyRechargeTime& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const ItemInstance& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, ItemInstance& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const GetUserInventoryRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const GetUserInventoryResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, GetUserInventoryResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const AddUserVirtualCurrencyRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const SubtractUserVirtualCurrencyRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const ModifyUserVirtualCurrencyResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, ModifyUserVirtualCurrencyResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const CatalogItemConsumableInfo& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, CatalogItemConsumableInfo& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const CatalogItem& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, CatalogItem& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const GetCatalogItemsRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const GetCatalogItemsResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, GetCatalogItemsResult& v) { JsonFields::read(j, v); }
// clang-format on

} // namespace services::playfab
