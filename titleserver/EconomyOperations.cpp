/*
 * Answers the inventory, currency and catalog calls. Balances come from the CurrencyStore, while
 * the catalog is built from the title's configuration alone. Adding and subtracting each pass
 * their own clientAccess switch and then meet in changeCurrency().
 */
#include "titleserver/EconomyOperations.h"

#include "titleserver/ApiError.h"

#include <climits>

namespace titleserver
{

using nlohmann::json;

EconomyOperations::EconomyOperations(const TitleConfig& config, const CurrencyStore& currencies)
    : config_(config), currencies_(currencies)
{
}

json EconomyOperations::getUserInventory(ApiCall& call)
{
    call.fields.finish();
    return currencies_.inventory(call.db, call.playerId, call.nowMs);
}

json EconomyOperations::addUserVirtualCurrency(ApiCall& call)
{
    // Tested before any field is read, so a closed operation gives this error whatever the
    // parameters are.
    if (!config_.clientAccess.addCurrency)
    {
        throw ApiError("APINotEnabledForGameClientAccess",
                       "The title does not let clients add virtual currency");
    }
    return changeCurrency(call, true);
}

json EconomyOperations::subtractUserVirtualCurrency(ApiCall& call)
{
    if (!config_.clientAccess.subtractCurrency)
    {
        throw ApiError("APINotEnabledForGameClientAccess",
                       "The title does not let clients subtract virtual currency");
    }
    return changeCurrency(call, false);
}

json EconomyOperations::changeCurrency(ApiCall& call, bool add)
{
    const std::string code = call.fields.requiredString("VirtualCurrency", 16);
    const long long amount = call.fields.requiredInteger("Amount", 0, INT_MAX);
    call.fields.finish();
    // Amount arrives without a sign, from 0 to INT_MAX, and the operation supplies the direction:
    // 25 becomes -25 when subtracting. In a long long the negation cannot overflow.
    const CurrencyStore::Change change =
        currencies_.change(call.db, call.playerId, code, add ? amount : -amount, call.nowMs);
    return {{"PlayFabId", call.playerId},
            {"VirtualCurrency", code},
            {"BalanceChange", change.balanceChange},
            {"Balance", change.balance}};
}

json EconomyOperations::getCatalogItems(ApiCall& call)
{
    const std::string version =
        call.fields.optionalString("CatalogVersion", ApiCall::kIdLength).value_or(config_.catalogVersion);
    call.fields.finish();
    json catalog = json::array();
    // Another version gets an empty Catalog, not an error.
    if (version == config_.catalogVersion)
    {
        for (const json& configured : config_.catalogItems)
        {
            json item = {{"CatalogVersion", version}, {"CanBecomeCharacter", false},
                         {"IsStackable", false},      {"IsTradable", false},
                         {"IsLimitedEdition", false}, {"InitialLimitedEditionCount", 0}};
            // Configured members overwrite the defaults above, so an item with IsStackable true
            // keeps it, and one that leaves it out answers false.
            item.update(configured);
            catalog.push_back(std::move(item));
        }
    }
    return {{"Catalog", catalog}};
}

} // namespace titleserver
