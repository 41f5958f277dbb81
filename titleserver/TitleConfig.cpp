/*
 * Builds the title configuration by laying a JSON document over built-in defaults. A file is
 * parsed to JSON, fromJson() starts from defaults(), and the helpers above it check and convert
 * one section at a time. The first bad member throws with its path, so a caller gets a complete
 * configuration or none. Checks that span sections run on the merged result, which makes the order
 * of steps in fromJson() matter. The lookups at the end search the finished lists by exact name.
 */
#include "titleserver/TitleConfig.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <set>
#include <stdexcept>

namespace titleserver
{

namespace
{

using nlohmann::json;

// Being noreturn lets parseAggregation() end in a call to it without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw std::runtime_error(fmt::format("title config: {}: {}", where, what));
}

// Refusing anything but an object first is what lets callers go on to look members up by key. Only
// names are checked here; the type and range of each value are left to the read helpers.
void checkMembers(const json& object, const std::string& where, const std::set<std::string>& allowed)
{
    if (!object.is_object())
    {
        fail(where, "must be an object");
    }
    for (const auto& [key, value] : object.items())
    {
        if (!allowed.count(key))
        {
            fail(where, fmt::format("unknown member \"{}\"", key));
        }
    }
}

// The fallback is returned as it is, without the range check. A member that is present but null
// does not count as missing: it fails the integer test.
int readInt(const json& object, const std::string& key, const std::string& where, int minimum, int maximum,
            int fallback)
{
    if (!object.contains(key))
    {
        return fallback;
    }
    const json& value = object.at(key);
    if (!value.is_number_integer())
    {
        fail(where + "." + key, "must be an integer");
    }
    // Reads 64 bits before comparing, so 3000000000 is refused as out of range instead of being
    // narrowed to some other int.
    const long long number = value.get<long long>();
    if (number < minimum || number > maximum)
    {
        fail(where + "." + key, fmt::format("must be between {} and {}", minimum, maximum));
    }
    return static_cast<int>(number);
}

// An empty string is refused when written in the document but can still come back as the fallback.
// Callers that pass "" therefore get "" for a missing member.
std::string readString(const json& object, const std::string& key, const std::string& where,
                       const std::string& fallback)
{
    if (!object.contains(key))
    {
        return fallback;
    }
    if (!object.at(key).is_string() || object.at(key).get<std::string>().empty())
    {
        fail(where + "." + key, "must be a non-empty string");
    }
    return object.at(key).get<std::string>();
}

bool readBool(const json& object, const std::string& key, const std::string& where, bool fallback)
{
    if (!object.contains(key))
    {
        return fallback;
    }
    if (!object.at(key).is_boolean())
    {
        fail(where + "." + key, "must be true or false");
    }
    return object.at(key).get<bool>();
}

Aggregation parseAggregation(const std::string& text, const std::string& where)
{
    if (text == "Last")
    {
        return Aggregation::Last;
    }
    if (text == "Max")
    {
        return Aggregation::Max;
    }
    if (text == "Min")
    {
        return Aggregation::Min;
    }
    if (text == "Sum")
    {
        return Aggregation::Sum;
    }
    fail(where, "must be one of Last, Max, Min, Sum");
}

// Returns a list that replaces the built-in currencies as a whole. Each entry is checked
// completely before it is added, in document order.
std::vector<CurrencyConfig> parseCurrencies(const json& list)
{
    if (!list.is_array() || list.empty() || list.size() > 10)
    {
        fail("currencies", "must be a list of 1 to 10 currencies");
    }
    std::vector<CurrencyConfig> currencies;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::string where = fmt::format("currencies[{}]", i);
        checkMembers(list[i], where, {"code", "initialDeposit", "rechargeRate", "rechargeMax"});
        CurrencyConfig currency;
        currency.code = readString(list[i], "code", where, "");
        // The size test is needed beside all_of, which is true for an empty string. It also
        // catches a missing code, which readString() turns into "".
        const bool upper =
            currency.code.size() == 2 && std::all_of(currency.code.begin(), currency.code.end(),
                                                     [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!upper || currency.code == "RM")
        {
            fail(where + ".code", "must be two upper-case letters other than RM");
        }
        // currency() returns the first match, so a second entry with the same code could never be
        // reached.
        if (!seen.insert(currency.code).second)
        {
            fail(where + ".code", "is listed twice");
        }
        currency.initialDeposit = readInt(list[i], "initialDeposit", where, 0, 2147483647, 0);
        currency.rechargeRate = readInt(list[i], "rechargeRate", where, 0, 86400, 0);
        currency.rechargeMax = readInt(list[i], "rechargeMax", where, 0, 2147483647, 0);
        // Both members default to 0, so a rechargeRate given alone ends up here: 288 with no
        // rechargeMax is refused. A rechargeMax without a rate passes.
        if (currency.rechargeRate > 0 && currency.rechargeMax == 0)
        {
            fail(where, "a recharging currency needs a rechargeMax above 0");
        }
        currencies.push_back(currency);
    }
    return currencies;
}

// Keeps the document's order, because statisticIndex() hands out positions in this list.
std::vector<StatisticConfig> parseStatistics(const json& list)
{
    if (!list.is_array() || list.empty() || list.size() > 300)
    {
        fail("statistics", "must be a list of 1 to 300 statistics");
    }
    std::vector<StatisticConfig> statistics;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::string where = fmt::format("statistics[{}]", i);
        checkMembers(list[i], where, {"name", "aggregation"});
        StatisticConfig statistic;
        statistic.name = readString(list[i], "name", where, "");
        if (statistic.name.size() > 128)
        {
            fail(where + ".name", "may have at most 128 characters");
        }
        if (!seen.insert(statistic.name).second)
        {
            fail(where + ".name", "is listed twice");
        }
        // An entry without an aggregation gets Last; the names are matched with their exact case.
        statistic.aggregation =
            parseAggregation(readString(list[i], "aggregation", where, "Last"), where + ".aggregation");
        statistics.push_back(statistic);
    }
    return statistics;
}

// Starts from an empty reset list, not from the built-in one. A dailyReset section that leaves out
// "values" therefore resets no statistic at all, even if it only meant to move the offset.
DailyResetConfig parseDailyReset(const json& object)
{
    checkMembers(object, "dailyReset", {"periodHours", "offsetHours", "values"});
    DailyResetConfig reset;
    reset.periodHours = readInt(object, "periodHours", "dailyReset", 6, 24 * 31, 24);
    // The period must be read first, as it bounds the offset: with 24 hours the offset may be 0 to
    // 23, with 6 hours 0 to 5.
    reset.offsetHours = readInt(object, "offsetHours", "dailyReset", 0, reset.periodHours - 1, 0);
    if (object.contains("values"))
    {
        const json& list = object.at("values");
        if (!list.is_array())
        {
            fail("dailyReset.values", "must be a list");
        }
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const std::string where = fmt::format("dailyReset.values[{}]", i);
            checkMembers(list[i], where, {"statistic", "value", "random"});
            ResetValue value;
            value.statistic = readString(list[i], "statistic", where, "");
            // The two tests are equal when both members are present and when neither is, so one
            // comparison refuses both cases.
            if (list[i].contains("random") == list[i].contains("value"))
            {
                fail(where, "needs exactly one of \"value\" and \"random\"");
            }
            if (list[i].contains("value"))
            {
                // A fixed value is stored as a range with equal bounds, so 5 becomes 5 to 5 and
                // needs no separate flag.
                value.minValue = readInt(list[i], "value", where, INT32_MIN, INT32_MAX, 0);
                value.maxValue = value.minValue;
            }
            else
            {
                const json& range = list[i].at("random");
                // The order matters: shape and element types are tested before any element is read
                // as a number. Since lowest <= highest is required, checking the lower limit on
                // the first and the upper limit on the second keeps both within 32 bits. [0, 1]
                // passes and [1, 0] is refused.
                if (!range.is_array() || range.size() != 2 || !range[0].is_number_integer() ||
                    !range[1].is_number_integer() || range[0].get<long long>() > range[1].get<long long>() ||
                    range[0].get<long long>() < INT32_MIN || range[1].get<long long>() > INT32_MAX)
                {
                    fail(where + ".random", "must be [lowest, highest] with lowest <= highest");
                }
                value.minValue = range[0].get<int>();
                value.maxValue = range[1].get<int>();
            }
            // Whether the statistic exists is not known here; fromJson() checks that once both
            // sections are settled.
            reset.values.push_back(value);
        }
    }
    return reset;
}

// Builds the items in the same JSON form that a configuration file supplies under catalog.items,
// so either source can fill catalogItems.
json defaultCatalog()
{
    auto item =
        [](const char* id, const char* itemClass, const char* name, const char* description, int price)
    {
        // nlohmann reads a braced list of pairs that start with a string as an object, so a price
        // of 100 gives {"BE": 100}. The item class is used a second time as the single tag.
        return json{{"ItemId", id},
                    {"ItemClass", itemClass},
                    {"DisplayName", name},
                    {"Description", description},
                    {"VirtualCurrencyPrices", {{"BE", price}}},
                    {"Tags", json::array({itemClass})},
                    {"IsStackable", true}};
    };
    return json::array(
        {item("BARRIER", "Potion", "Barrier", "Blocks one hit in the next match", 100),
         item("REVIVE", "Potion", "Revive", "One more life in the next match", 150),
         item("FEVERGAIN", "Potion", "Fever Gain", "Fever fills faster in the next match", 100),
         item("ACCURACY", "Potion", "Accuracy", "Forgives one wrong tap in the next match", 100),
         item("ENERGY5", "Energy", "Energy Pack", "Five energy points", 20)});
}

} // namespace

// Sets only the lists and the catalog; the other members keep the initial values from their
// declarations. This is also the base that fromJson() changes, so an entry added here reaches
// every document that does not replace its list.
TitleConfig TitleConfig::defaults()
{
    TitleConfig config;
    // The numbers are initialDeposit, rechargeRate and rechargeMax, in that order. EN starts at 5
    // and recharges 288 units in 24 hours, which is one every 300 seconds, up to a balance of 5.
    config.currencies = {{"BE", 0, 0, 0}, {"EN", 5, 288, 5}, {"BF", 0, 0, 0},
                         {"MF", 0, 0, 0}, {"AF", 0, 0, 0},   {"MA", 0, 0, 0}};
    const char* names[] = {"DailyMission1",  "DailyMission2",  "DailyMission3",   "DailyMission4",
                           "DailyMission5",  "DailyProgress1", "DailyProgress2",  "DailyProgress3",
                           "DailyProgress4", "DailyProgress5", "FeverGain",       "GachaTicket",
                           "Highscore",      "HpGainUp",       "ScoreMultiplier", "ShopBought",
                           "EnemyID",        "DailyBox"};
    for (const char* name : names)
    {
        config.statistics.push_back({name, Aggregation::Last});
    }
    // Each name here must also be in the list above, or fromJson() would refuse even an empty
    // document.
    const char* daily[] = {"DailyMission1",  "DailyMission2",  "DailyMission3",  "DailyMission4",
                           "DailyMission5",  "DailyProgress1", "DailyProgress2", "DailyProgress3",
                           "DailyProgress4", "DailyProgress5", "ShopBought",     "DailyBox"};
    for (const char* name : daily)
    {
        config.dailyReset.values.push_back({name, 0, 0});
    }
    // These two differ from the zero resets above: GachaTicket returns to exactly 5, while EnemyID
    // is drawn as 0 or 1.
    config.dailyReset.values.push_back({"GachaTicket", 5, 5});
    config.dailyReset.values.push_back({"EnemyID", 0, 1});
    config.catalogItems = defaultCatalog();
    return config;
}

// How a section combines with the defaults depends on the section. Lists such as currencies and
// statistics are replaced whole, and so is dailyReset, while catalog, limits and rateLimit keep
// the default of each member left out.
TitleConfig TitleConfig::fromJson(const json& document)
{
    checkMembers(document, "document",
                 {"titleId", "sessionTicketLifetimeHours", "googleAuthCodeKey", "authCodeMaxAgeSeconds",
                  "currencies", "statistics", "dailyReset", "catalog", "clientAccess", "limits", "rateLimit",
                  "threads"});
    TitleConfig config = defaults();
    config.titleId = readString(document, "titleId", "document", config.titleId);
    // The cast is required because isalnum is undefined for negative char values, which bytes
    // above 127 can be.
    const bool titleIdOk = config.titleId.size() <= 32 &&
                           std::all_of(config.titleId.begin(), config.titleId.end(),
                                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (!titleIdOk)
    {
        fail("titleId", "must be up to 32 letters and digits");
    }
    config.sessionTicketLifetimeHours = readInt(document, "sessionTicketLifetimeHours", "document", 1,
                                                24 * 365, config.sessionTicketLifetimeHours);
    config.googleAuthCodeKey =
        readString(document, "googleAuthCodeKey", "document", config.googleAuthCodeKey);
    // Tests the merged value, so the built-in key has to meet the same minimum length.
    if (config.googleAuthCodeKey.size() < 16)
    {
        fail("googleAuthCodeKey", "must have at least 16 characters");
    }
    config.authCodeMaxAgeSeconds =
        readInt(document, "authCodeMaxAgeSeconds", "document", 1, 86400, config.authCodeMaxAgeSeconds);
    // Built-in currencies the document does not repeat are gone: a list with only BE leaves no EN.
    if (document.contains("currencies"))
    {
        config.currencies = parseCurrencies(document.at("currencies"));
    }
    if (document.contains("statistics"))
    {
        config.statistics = parseStatistics(document.at("statistics"));
    }
    if (document.contains("dailyReset"))
    {
        config.dailyReset = parseDailyReset(document.at("dailyReset"));
    }
    // Runs after both sections are in place, and also when just one or neither was given. A
    // document that replaces statistics without DailyMission1 and has no dailyReset fails here,
    // because the built-in resets still name it.
    for (const ResetValue& value : config.dailyReset.values)
    {
        if (!config.statistic(value.statistic))
        {
            fail("dailyReset.values", fmt::format("\"{}\" is not a configured statistic", value.statistic));
        }
    }
    // Version and items are independent: giving a version alone keeps the built-in items. An empty
    // item list is accepted and empties the catalog.
    if (document.contains("catalog"))
    {
        const json& catalog = document.at("catalog");
        checkMembers(catalog, "catalog", {"version", "items"});
        config.catalogVersion = readString(catalog, "version", "catalog", config.catalogVersion);
        if (catalog.contains("items"))
        {
            const json& items = catalog.at("items");
            std::set<std::string> ids;
            if (!items.is_array())
            {
                fail("catalog.items", "must be a list");
            }
            for (std::size_t i = 0; i < items.size(); ++i)
            {
                const std::string where = fmt::format("catalog.items[{}]", i);
                // contains() has to come before the [] access, since on a const object nlohmann
                // leaves reading a missing key undefined. Other item members are not checked and
                // are kept as written.
                if (!items[i].is_object() || !items[i].contains("ItemId") || !items[i]["ItemId"].is_string())
                {
                    fail(where, "must be an object with a string ItemId");
                }
                if (!ids.insert(items[i]["ItemId"].get<std::string>()).second)
                {
                    fail(where + ".ItemId", "is listed twice");
                }
            }
            config.catalogItems = items;
        }
    }
    if (document.contains("clientAccess"))
    {
        const json& access = document.at("clientAccess");
        checkMembers(access, "clientAccess", {"postStatistics", "addCurrency", "subtractCurrency"});
        config.clientAccess.postStatistics = readBool(access, "postStatistics", "clientAccess", true);
        config.clientAccess.addCurrency = readBool(access, "addCurrency", "clientAccess", true);
        config.clientAccess.subtractCurrency = readBool(access, "subtractCurrency", "clientAccess", true);
    }
    if (document.contains("limits"))
    {
        const json& limits = document.at("limits");
        checkMembers(limits, "limits",
                     {"maxBodyBytes", "userDataKeysPerUpdate", "userDataKeyLength", "userDataValueBytes"});
        // The value passes through int on the way to size_t. The upper bound, 67108864, fits an
        // int, and the minimum of 1024 rules out a negative number becoming a huge size.
        config.limits.maxBodyBytes = static_cast<std::size_t>(readInt(
            limits, "maxBodyBytes", "limits", 1024, 64 * 1024 * 1024, int(config.limits.maxBodyBytes)));
        config.limits.userDataKeysPerUpdate =
            readInt(limits, "userDataKeysPerUpdate", "limits", 1, 1000, config.limits.userDataKeysPerUpdate);
        config.limits.userDataKeyLength =
            readInt(limits, "userDataKeyLength", "limits", 1, 1000, config.limits.userDataKeyLength);
        config.limits.userDataValueBytes =
            static_cast<std::size_t>(readInt(limits, "userDataValueBytes", "limits", 1, 64 * 1024 * 1024,
                                             int(config.limits.userDataValueBytes)));
    }
    if (document.contains("rateLimit"))
    {
        const json& rate = document.at("rateLimit");
        checkMembers(rate, "rateLimit", {"requestsPerSecond", "burst"});
        if (rate.contains("requestsPerSecond"))
        {
            // Read without readInt() so that fractions work: 0.5 allows one request every two
            // seconds.
            if (!rate.at("requestsPerSecond").is_number() || rate.at("requestsPerSecond").get<double>() < 0)
            {
                fail("rateLimit.requestsPerSecond", "must be a number of at least 0");
            }
            config.rateLimit.requestsPerSecond = rate.at("requestsPerSecond").get<double>();
        }
        config.rateLimit.burst = readInt(rate, "burst", "rateLimit", 1, 1000000, config.rateLimit.burst);
    }
    config.threads = readInt(document, "threads", "document", 1, 64, config.threads);
    return config;
}

TitleConfig TitleConfig::fromFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        throw std::runtime_error(fmt::format("title config: cannot read {}", path));
    }
    // The false argument makes the parser return a discarded value instead of throwing, so the
    // error below can name the path. An empty file takes this route too.
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded())
    {
        throw std::runtime_error(fmt::format("title config: {} is not valid JSON", path));
    }
    return fromJson(document);
}

// The pointer refers into the currencies vector, so it is valid only while this configuration
// lives and that list is unchanged. An unknown code gives nullptr.
const CurrencyConfig* TitleConfig::currency(const std::string& code) const
{
    for (const CurrencyConfig& c : currencies)
    {
        if (c.code == code)
        {
            return &c;
        }
    }
    return nullptr;
}

// The pointer has the same lifetime limits as the one from currency(); the -1 of an unknown name
// becomes nullptr.
const StatisticConfig* TitleConfig::statistic(const std::string& name) const
{
    const int index = statisticIndex(name);
    return index < 0 ? nullptr : &statistics[static_cast<std::size_t>(index)];
}

int TitleConfig::statisticIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < statistics.size(); ++i)
    {
        if (statistics[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Looks at the reset list and not at the statistics, so a fixed and a random reset both count as
// daily.
bool TitleConfig::isDailyStatistic(const std::string& name) const
{
    return std::any_of(dailyReset.values.begin(), dailyReset.values.end(),
                       [&](const ResetValue& v) { return v.statistic == name; });
}

} // namespace titleserver
