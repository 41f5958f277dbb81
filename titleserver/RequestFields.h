#pragma once

#include "titleserver/ApiError.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace titleserver
{

// Reads the members of one request body with their types and limits checked. Problems are collected per
// member, as the hosted service reports them in errorDetails, and finish() refuses the request with
// InvalidParams when there was any. Members the operation does not know are ignored, as the SDKs send
// extra ones.
class RequestFields
{
public:
    explicit RequestFields(const nlohmann::json& body);

    std::optional<std::string> optionalString(const char* name, std::size_t maxLength);
    std::string requiredString(const char* name, std::size_t maxLength);
    std::optional<bool> optionalBool(const char* name);
    std::optional<std::int64_t> optionalInteger(const char* name, std::int64_t minimum, std::int64_t maximum);
    std::int64_t requiredInteger(const char* name, std::int64_t minimum, std::int64_t maximum);
    std::optional<std::vector<std::string>> optionalStringList(const char* name, std::size_t maxItems,
                                                               std::size_t maxLength);
    // The member when it is present and of that kind (an absent or null member gives nullptr).
    const nlohmann::json* optionalArray(const char* name);
    const nlohmann::json* optionalObject(const char* name);

    // Records a problem with a member found by the caller's own checks.
    void problem(const std::string& name, const std::string& message);
    bool hasProblems() const { return !details_.empty(); }
    // Throws InvalidParams with the collected details, if any.
    void finish() const;

    // The text without surrounding whitespace (keys and names are compared trimmed).
    static std::string trim(const std::string& text);

private:
    const nlohmann::json* member(const char* name) const;

    const nlohmann::json& body_;
    ApiError::Details details_;
};

} // namespace titleserver
