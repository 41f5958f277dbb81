/*
 * Reads typed members out of one JSON request body and gathers complaints per member instead of
 * stopping at the first. The readers look a member up through member(), check it, and on a bad
 * value record a problem and hand back an empty result or a placeholder, so a caller can read on
 * and report several bad fields together. What was read counts only after finish() has returned,
 * since that is where recorded problems turn into an exception. The body is kept by reference and
 * must outlive this object and the pointers it returns.
 */
#include "titleserver/RequestFields.h"

#include <fmt/format.h>

namespace titleserver
{

RequestFields::RequestFields(const nlohmann::json& body) : body_(body) {}

// An explicit null counts as absent. find() on a body that is not a JSON object gives end(), so
// such a body reads as one without members.
const nlohmann::json* RequestFields::member(const char* name) const
{
    const auto found = body_.find(name);
    if (found == body_.end() || found->is_null())
    {
        return nullptr;
    }
    return &*found;
}

std::optional<std::string> RequestFields::optionalString(const char* name, std::size_t maxLength)
{
    const nlohmann::json* value = member(name);
    if (!value)
    {
        return std::nullopt;
    }
    if (!value->is_string())
    {
        problem(name, fmt::format("The {} field must be a string.", name));
        return std::nullopt;
    }
    const std::string& text = value->get_ref<const std::string&>();
    if (text.size() > maxLength)
    {
        problem(name, fmt::format("The {} field may have at most {} characters.", name, maxLength));
        return std::nullopt;
    }
    return text;
}

std::string RequestFields::requiredString(const char* name, std::size_t maxLength)
{
    // optionalString() gives nullopt both for an absent member and for a rejected one, so presence
    // is looked up separately. A value of 5 then gets the string complaint alone, while an absent,
    // null or empty one gets the required complaint.
    const bool present = member(name) != nullptr;
    auto text = optionalString(name, maxLength);
    if (!present || (text && text->empty()))
    {
        problem(name, fmt::format("The {} field is required.", name));
    }
    return text.value_or("");
}

std::optional<bool> RequestFields::optionalBool(const char* name)
{
    const nlohmann::json* value = member(name);
    if (!value)
    {
        return std::nullopt;
    }
    if (!value->is_boolean())
    {
        problem(name, fmt::format("The {} field must be true or false.", name));
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::int64_t> RequestFields::optionalInteger(const char* name, std::int64_t minimum,
                                                           std::int64_t maximum)
{
    const nlohmann::json* value = member(name);
    if (!value)
    {
        return std::nullopt;
    }
    // is_number_integer() is true for signed and unsigned numbers alike, so unsigned values above
    // INT64_MAX are refused here: 9223372036854775808 would turn negative in the conversion below.
    // A number written as 1.0 is parsed as floating point and refused too.
    if (!value->is_number_integer() ||
        (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)))
    {
        problem(name, fmt::format("The {} field must be an integer.", name));
        return std::nullopt;
    }
    const std::int64_t number = value->get<std::int64_t>();
    if (number < minimum || number > maximum)
    {
        problem(name, fmt::format("The {} field must be between {} and {}.", name, minimum, maximum));
        return std::nullopt;
    }
    return number;
}

std::int64_t RequestFields::requiredInteger(const char* name, std::int64_t minimum, std::int64_t maximum)
{
    // The 0 returned after a problem may lie outside the range (with a minimum of 1, say), so it
    // must not be used before the problems are checked.
    if (!member(name))
    {
        problem(name, fmt::format("The {} field is required.", name));
        return 0;
    }
    return optionalInteger(name, minimum, maximum).value_or(0);
}

std::optional<std::vector<std::string>>
RequestFields::optionalStringList(const char* name, std::size_t maxItems, std::size_t maxLength)
{
    const nlohmann::json* value = optionalArray(name);
    if (!value)
    {
        return std::nullopt;
    }
    if (value->size() > maxItems)
    {
        problem(name, fmt::format("The {} field may hold at most {} entries.", name, maxItems));
        return std::nullopt;
    }
    std::vector<std::string> list;
    for (const nlohmann::json& item : *value)
    {
        // The type test has to come first, because get_ref() throws on an entry that is not a
        // string. One bad entry rejects the whole list.
        if (!item.is_string() || item.get_ref<const std::string&>().size() > maxLength)
        {
            problem(name, fmt::format("Every entry of {} must be a string of at most {} characters.", name,
                                      maxLength));
            return std::nullopt;
        }
        list.push_back(item.get<std::string>());
    }
    return list;
}

const nlohmann::json* RequestFields::optionalArray(const char* name)
{
    const nlohmann::json* value = member(name);
    if (value && !value->is_array())
    {
        problem(name, fmt::format("The {} field must be a list.", name));
        return nullptr;
    }
    return value;
}

const nlohmann::json* RequestFields::optionalObject(const char* name)
{
    const nlohmann::json* value = member(name);
    if (value && !value->is_object())
    {
        problem(name, fmt::format("The {} field must be an object.", name));
        return nullptr;
    }
    return value;
}

void RequestFields::problem(const std::string& name, const std::string& message)
{
    details_[name].push_back(message);
}

void RequestFields::finish() const
{
    if (!details_.empty())
    {
        throw ApiError("InvalidParams", "Invalid input parameters", details_);
    }
}

std::string RequestFields::trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        return "";
    }
    // The text holds at least one other character here, so the second search cannot fail. For "
    // ab " first is 2 and the last is 3, giving length 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace titleserver
