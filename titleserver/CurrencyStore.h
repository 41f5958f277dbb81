#pragma once

#include "titleserver/SqlConnection.h"
#include "titleserver/TitleConfig.h"

#include <nlohmann/json.hpp>
#include <string>

namespace titleserver
{

// Virtual currency balances. A recharging currency is stored as a balance and the moment from which the
// next unit counts; reads work the recharge out from the clock, and every change first writes it in, inside
// the change's transaction, so that concurrent changes never lose one another.
class CurrencyStore
{
public:
    struct Change
    {
        int balance;
        int balanceChange;
    };

    explicit CurrencyStore(const TitleConfig& config);

    // The starting balances of a new player; call inside the account's creation transaction.
    void createBalances(SqlConnection& db, const std::string& playerId, long long nowMs) const;
    // The GetUserInventory answer: Inventory, VirtualCurrency, VirtualCurrencyRechargeTimes.
    nlohmann::json inventory(SqlConnection& db, const std::string& playerId, long long nowMs) const;
    // Adds (amount > 0) or takes away (amount < 0) in one transaction. Throws InvalidVirtualCurrency for an
    // unknown code and InsufficientFunds when the balance would fall below zero; nothing changes then.
    Change change(SqlConnection& db, const std::string& playerId, const std::string& code, long long amount,
                  long long nowMs) const;

private:
    struct Balance
    {
        long long balance;
        long long rechargeFromMs;
    };

    Balance recharged(const CurrencyConfig& currency, Balance stored, long long nowMs) const;
    Balance load(SqlConnection& db, const std::string& playerId, const CurrencyConfig& currency,
                 long long nowMs) const;

    const TitleConfig& config_;
};

} // namespace titleserver
