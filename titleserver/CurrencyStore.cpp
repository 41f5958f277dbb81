/*
 * Keeps player balances that refill over time without a background job. A row holds a balance and
 * the moment its recharge counts from, and load works out the present balance from these on each
 * read. Reading never writes the result back; change stores it together with the new amount. Both
 * inventory and change go through load, so they see the same balance for the same time.
 */
#include "titleserver/CurrencyStore.h"

#include "titleserver/ApiError.h"
#include "titleserver/TimeText.h"

#include <algorithm>
#include <climits>

namespace titleserver
{

namespace
{

// Milliseconds per recharged unit, with rechargeRate in units per day: a rate of 24 gives 3600000,
// one hour. The rate must not be zero, so callers test it first.
long long intervalMs(const CurrencyConfig& currency)
{
    return 86400000LL / currency.rechargeRate;
}

} // namespace

CurrencyStore::CurrencyStore(const TitleConfig& config) : config_(config) {}

void CurrencyStore::createBalances(SqlConnection& db, const std::string& playerId, long long nowMs) const
{
    for (const CurrencyConfig& currency : config_.currencies)
    {
        db.query("INSERT INTO currencies(player_id, code, balance, recharge_from_ms) VALUES(?, ?, ?, ?)")
            .bindAll(playerId, currency.code, static_cast<std::int64_t>(currency.initialDeposit),
                     static_cast<std::int64_t>(nowMs))
            .run();
    }
}

// Adds the whole units earned since rechargeFromMs and moves that moment on by just the time they
// took. With a rate of 24, a maximum of 10 and a balance of 3, two and a half hours give 5, and
// the remaining half hour counts towards the next unit.
CurrencyStore::Balance CurrencyStore::recharged(const CurrencyConfig& currency, Balance stored,
                                                long long nowMs) const
{
    // A balance at or above the maximum is returned as it is, so deposits beyond the maximum are
    // kept rather than cut back.
    if (currency.rechargeRate <= 0 || stored.balance >= currency.rechargeMax ||
        nowMs <= stored.rechargeFromMs)
    {
        return stored;
    }
    const long long units = (nowMs - stored.rechargeFromMs) / intervalMs(currency);
    if (stored.balance + units >= currency.rechargeMax)
    {
        return {currency.rechargeMax, nowMs};
    }
    return {stored.balance + units, stored.rechargeFromMs + units * intervalMs(currency)};
}

CurrencyStore::Balance CurrencyStore::load(SqlConnection& db, const std::string& playerId,
                                           const CurrencyConfig& currency, long long nowMs) const
{
    auto query =
        db.query("SELECT balance, recharge_from_ms FROM currencies WHERE player_id = ? AND code = ?");
    query.bindAll(playerId, currency.code);
    // A currency added to the configuration after the player was created starts from its initial deposit.
    Balance stored{currency.initialDeposit, nowMs};
    if (query.step())
    {
        stored = {query.integer(0), query.integer(1)};
    }
    return recharged(currency, stored, nowMs);
}

nlohmann::json CurrencyStore::inventory(SqlConnection& db, const std::string& playerId, long long nowMs) const
{
    nlohmann::json balances = nlohmann::json::object();
    nlohmann::json rechargeTimes = nlohmann::json::object();
    for (const CurrencyConfig& currency : config_.currencies)
    {
        const Balance balance = load(db, playerId, currency, nowMs);
        balances[currency.code] = balance.balance;
        if (currency.rechargeRate > 0)
        {
            long long nextMs = nowMs + intervalMs(currency);
            // Below the maximum the next unit is counted from the stored start, so progress
            // already made shows; a full balance reports one whole interval from now.
            if (balance.balance < currency.rechargeMax)
            {
                nextMs = balance.rechargeFromMs + intervalMs(currency);
            }
            // Rounds up to whole seconds: 1500 ms left gives 2, so a client that waits this long
            // doesn't ask too early.
            const long long seconds = std::max(1LL, (nextMs - nowMs + 999) / 1000);
            rechargeTimes[currency.code] = {{"RechargeMax", currency.rechargeMax},
                                            {"RechargeTime", TimeText::formatMs(nextMs)},
                                            {"SecondsToRecharge", seconds}};
        }
    }
    return {{"Inventory", nlohmann::json::array()},
            {"VirtualCurrency", balances},
            {"VirtualCurrencyRechargeTimes", rechargeTimes}};
}

CurrencyStore::Change CurrencyStore::change(SqlConnection& db, const std::string& playerId,
                                            const std::string& code, long long amount, long long nowMs) const
{
    const CurrencyConfig* currency = config_.currency(code);
    if (!currency)
    {
        throw ApiError("InvalidVirtualCurrency", "Unknown virtual currency " + code,
                       {{"VirtualCurrency", {"The title has no virtual currency " + code + "."}}});
    }
    return db.write(
        [&](SqlConnection& db)
        {
            // Read inside the write callback so that the funds check and the stored balance rest
            // on the same value. If the check throws, the statement below is not reached.
            const Balance before = load(db, playerId, *currency, nowMs);
            long long balance = before.balance + amount;
            if (balance < 0)
            {
                throw ApiError("InsufficientFunds",
                               "The balance of " + code + " is too low for this subtraction");
            }
            // As on the hosted service, increases past the 32-bit maximum are discarded.
            balance = std::min<long long>(balance, INT_MAX);
            long long rechargeFrom = before.rechargeFromMs;
            // Dropping below the maximum starts the recharge now. Otherwise a balance of 10 out of
            // 10, untouched for a day at a rate of 24, would be full again right after spending 3.
            // A balance already below the maximum keeps its progress.
            if (currency->rechargeRate > 0 && before.balance >= currency->rechargeMax &&
                balance < currency->rechargeMax)
            {
                rechargeFrom = nowMs;
            }
            // The insert covers a currency that has no row yet for this player.
            db.query(
                  "INSERT INTO currencies(player_id, code, balance, recharge_from_ms) VALUES(?1, ?2, ?3, ?4) "
                  "ON CONFLICT(player_id, code) DO UPDATE SET balance = ?3, recharge_from_ms = ?4")
                .bindAll(playerId, code, static_cast<std::int64_t>(balance),
                         static_cast<std::int64_t>(rechargeFrom))
                .run();
            // The second value is the change actually applied: adding 100 to 2147483640 stops at
            // 2147483647 and reports 7.
            return Change{static_cast<int>(balance), static_cast<int>(balance - before.balance)};
        });
}

} // namespace titleserver
