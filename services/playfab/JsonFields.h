#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace services::playfab
{

// Helpers for the request and result records: optional members are written only when set, and read only
// when present and not null, so that an unset field never travels and a missing member leaves the default.
class JsonFields
{
public:
    template <typename T>
    static void put(nlohmann::json& json, const char* key, const std::optional<T>& value)
    {
        if (value)
        {
            json[key] = *value;
        }
    }

    template <typename T> static void put(nlohmann::json& json, const char* key, const T& value)
    {
        json[key] = value;
    }

    template <typename T>
    static void get(const nlohmann::json& json, const char* key, std::optional<T>& value)
    {
        const auto found = json.find(key);
        if (found != json.end() && !found->is_null())
        {
            value = found->template get<T>();
        }
    }

    template <typename T> static void get(const nlohmann::json& json, const char* key, T& value)
    {
        const auto found = json.find(key);
        if (found != json.end() && !found->is_null())
        {
            value = found->template get<T>();
        }
    }

    // Visitors for a record's field list: describe(record, visitor) calls visitor(wireName, member) for
    // every member, and these either write the members into JSON or read them from it.
    struct Writer
    {
        nlohmann::json& json;
        template <typename T> void operator()(const char* key, const T& value) { put(json, key, value); }
    };

    struct Reader
    {
        const nlohmann::json& json;
        template <typename T> void operator()(const char* key, T& value) { get(json, key, value); }
    };

    // A record's JSON object; describe() only reads the members through the Writer.
    template <typename T> static void write(nlohmann::json& json, const T& record)
    {
        json = nlohmann::json::object();
        describe(const_cast<T&>(record), Writer{json});
    }

    template <typename T> static void read(const nlohmann::json& json, T& record)
    {
        if (!json.is_object())
        {
            throw nlohmann::json::type_error::create(302, "a record must be a JSON object", &json);
        }
        describe(record, Reader{json});
    }
};

} // namespace services::playfab
