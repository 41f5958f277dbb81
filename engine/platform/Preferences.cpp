/*
 * Holds settings in memory and writes the whole store to disk on each change. load() runs once, in
 * the constructor, and splits the JSON object in two: strings go to values_, which the public
 * methods use, and other entries to kept_. save() merges both again. With no folder the store
 * works in memory only.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

#include <system_error>

namespace engine
{

Preferences::Preferences(const DataFolder* folder, Log* log) : folder_(folder), log_(log)
{
    load();
}

bool Preferences::hasKey(std::string_view key) const
{
    return values_.find(key) != values_.end();
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const
{
    auto it = values_.find(key);
    return it != values_.end() ? it->second : std::string(fallback);
}

void Preferences::setString(std::string_view key, std::string_view value)
{
    auto it = values_.find(key);
    // An unchanged value returns early and so costs no disk write.
    if (it != values_.end() && it->second == value)
    {
        return;
    }
    values_[std::string(key)] = std::string(value);
    // A key lives in one of the two stores. If kept_ holds "volume": 3 and the key is set to "5"
    // and then deleted, a leftover entry would bring the 3 back in the file.
    kept_.erase(std::string(key));
    save();
}

void Preferences::deleteKey(std::string_view key)
{
    // Only string entries are found here, so deleting the key of a kept entry changes nothing.
    auto it = values_.find(key);
    if (it == values_.end())
    {
        return;
    }
    values_.erase(it);
    save();
}

void Preferences::load()
{
    if (folder_ == nullptr)
    {
        return;
    }
    const auto text = folder_->read(kFileName);
    if (!text)
    {
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the same branch as valid JSON of another type, such as an array.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object())
    {
        const auto original = folder_->path(kFileName);
        const auto aside = original.string() + ".unreadable";
        std::error_code ec;
        // Moving the file away matters because the next save() would overwrite it.
        std::filesystem::rename(original, aside, ec);
        if (log_ != nullptr)
        {
            log_->error("preferences: " + original.string() + " is not a JSON object; kept as " + aside +
                        " and starting with no preferences");
        }
        return;
    }
    for (const auto& [key, value] : doc.items())
    {
        if (value.is_string())
        {
            values_[key] = value.get<std::string>();
        }
        else
        {
            kept_[key] = value;
        }
    }
}

void Preferences::save()
{
    if (folder_ == nullptr)
    {
        return;
    }
    nlohmann::json doc = kept_;
    for (const auto& [key, value] : values_)
    {
        doc[key] = value;
    }
    std::string error;
    if (!folder_->writeAtomically(kFileName, doc.dump(2) + "\n", error) && log_ != nullptr)
    {
        log_->error("preferences: " + error);
    }
}

} // namespace engine
