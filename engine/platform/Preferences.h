#pragma once
// The local key/value store for small settings (the player's choices, flags the game keeps between runs).
// Values are strings; the store is one JSON object in the data folder, rewritten atomically on each change.
// A file that cannot be read as such an object is moved aside (never deleted) with an error in the log, and
// the store starts empty. Entries that are not strings (written by hand, or by a later version) are not
// visible as preferences but are written back unchanged.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine
{

class DataFolder;
class Log;

class Preferences
{
public:
    static constexpr std::string_view kFileName = "preferences.json";

    Preferences(const DataFolder* folder, Log* log);

    bool hasKey(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // Keeps the value in memory and saves the file; a failed save is logged and the value stays set.
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);

private:
    void load();
    void save();

    const DataFolder* folder_;
    Log* log_;
    std::map<std::string, std::string, std::less<>> values_;
    nlohmann::json kept_ = nlohmann::json::object();
};

} // namespace engine
