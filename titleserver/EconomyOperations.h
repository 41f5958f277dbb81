#pragma once

#include "titleserver/ApiCall.h"
#include "titleserver/CurrencyStore.h"
#include "titleserver/TitleConfig.h"

#include <nlohmann/json.hpp>
#include <string>

namespace titleserver
{

// The virtual currency and catalog operations.
// Each operation takes the checked call and answers its data member, or throws ApiError.
class EconomyOperations
{
public:
    EconomyOperations(const TitleConfig& config, const CurrencyStore& currencies);

    nlohmann::json getUserInventory(ApiCall& call);
    nlohmann::json addUserVirtualCurrency(ApiCall& call);
    nlohmann::json subtractUserVirtualCurrency(ApiCall& call);
    nlohmann::json getCatalogItems(ApiCall& call);

private:
    nlohmann::json changeCurrency(ApiCall& call, bool add);

    const TitleConfig& config_;
    const CurrencyStore& currencies_;
};

} // namespace titleserver
