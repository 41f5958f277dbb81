#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace titleserver
{

// How a sent statistic value combines with the stored one.
enum class Aggregation
{
    Last,
    Max,
    Min,
    Sum
};

struct CurrencyConfig
{
    std::string code;
    int initialDeposit = 0;
    // Units added per 24 hours, spread evenly; 0 means the currency does not recharge.
    int rechargeRate = 0;
    // Recharge stops at this balance; grants may go above it.
    int rechargeMax = 0;
};

struct StatisticConfig
{
    std::string name;
    Aggregation aggregation = Aggregation::Last;
};

// The value a statistic takes at every daily boundary: a uniform draw between minValue and maxValue, both
// included (equal bounds give a fixed value).
struct ResetValue
{
    std::string statistic;
    int minValue = 0;
    int maxValue = 0;
};

struct DailyResetConfig
{
    // Length of one period; boundaries fall at offsetHours after 00:00 UTC and every periodHours after.
    int periodHours = 24;
    int offsetHours = 0;
    std::vector<ResetValue> values;
};

struct ClientAccessConfig
{
    bool postStatistics = true;
    bool addCurrency = true;
    bool subtractCurrency = true;
};

struct LimitsConfig
{
    std::size_t maxBodyBytes = 1024 * 1024;
    int userDataKeysPerUpdate = 10;
    int userDataKeyLength = 100;
    std::size_t userDataValueBytes = 300000;
};

struct RateLimitConfig
{
    // Sustained requests per second allowed for one player, and the burst above it; 0 turns the limit off.
    double requestsPerSecond = 20.0;
    int burst = 100;
};

// The whole title configuration: one JSON file whose top-level members replace the built-in defaults,
// which are the values the game expects. Unknown members are refused so that a typo cannot pass silently.
struct TitleConfig
{
    std::string titleId = "51DE5";
    int sessionTicketLifetimeHours = 24;
    // Key that signs the Google server auth codes of the local sign-in stand-in. The default is a
    // development key: set your own in the configuration file for anything shared.
    std::string googleAuthCodeKey = "sidestrike-local-development-key";
    int authCodeMaxAgeSeconds = 600;
    std::vector<CurrencyConfig> currencies;
    std::vector<StatisticConfig> statistics;
    DailyResetConfig dailyReset;
    std::string catalogVersion = "1.0";
    nlohmann::json catalogItems = nlohmann::json::array();
    ClientAccessConfig clientAccess;
    LimitsConfig limits;
    RateLimitConfig rateLimit;
    int threads = 8;

    // The configuration the game is built for.
    static TitleConfig defaults();
    // Defaults overridden by the members of a JSON document; throws std::runtime_error naming the bad member.
    static TitleConfig fromJson(const nlohmann::json& document);
    // Reads fromJson() from a file; a missing or unreadable file is an error.
    static TitleConfig fromFile(const std::string& path);

    const CurrencyConfig* currency(const std::string& code) const;
    const StatisticConfig* statistic(const std::string& name) const;
    // The statistic's position in the configured list, or -1.
    int statisticIndex(const std::string& name) const;
    bool isDailyStatistic(const std::string& name) const;
};

} // namespace titleserver
