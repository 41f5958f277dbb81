/*
 * Parses backend answers without throwing and copies a member into a field only when its kind
 * fits. The f_Read() overloads look members up through f_Member(), and text fields and lists
 * convert through f_Text(). Fields are never reset here, so callers pass freshly built records if
 * old values must not survive.
 */
#include "game/backend/MirrorReader.h"

#include <limits>

nlohmann::json MirrorReader::f_Parse(const std::string& p_Text)
{
    // The false argument turns parse exceptions off; bad text then yields a discarded value, which
    // fails the object check below like an array or a number does.
    nlohmann::json json = nlohmann::json::parse(p_Text, nullptr, false);
    if (!json.is_object())
    {
        return nlohmann::json::object();
    }
    return json;
}

// The pointer refers into p_Json, so it is valid only while that value lives unchanged.
const nlohmann::json* MirrorReader::f_Member(const nlohmann::json& p_Json, const char* p_Name)
{
    if (!p_Json.is_object())
    {
        return nullptr;
    }
    const auto found = p_Json.find(p_Name);
    if (found == p_Json.end() || found->is_null())
    {
        return nullptr;
    }
    return &*found;
}

// When it returns false, p_Text is left as it was.
bool MirrorReader::f_Text(const nlohmann::json& p_Value, std::string& p_Text)
{
    if (p_Value.is_string())
    {
        p_Text = p_Value.get<std::string>();
        return true;
    }
    if (p_Value.is_number_integer() || p_Value.is_number_unsigned())
    {
        p_Text = p_Value.dump();
        return true;
    }
    if (p_Value.is_number_float())
    {
        p_Text = p_Value.dump();
        return true;
    }
    if (p_Value.is_boolean())
    {
        p_Text = p_Value.get<bool>() ? "true" : "false";
        return true;
    }
    return false;
}

void MirrorReader::f_Read(const nlohmann::json& p_Json, const char* p_Name, std::string& p_Field)
{
    const nlohmann::json* member = f_Member(p_Json, p_Name);
    if (member != nullptr)
    {
        f_Text(*member, p_Field);
    }
}

void MirrorReader::f_Read(const nlohmann::json& p_Json, const char* p_Name, bool& p_Field)
{
    const nlohmann::json* member = f_Member(p_Json, p_Name);
    if (member != nullptr && member->is_boolean())
    {
        p_Field = member->get<bool>();
    }
}

void MirrorReader::f_Read(const nlohmann::json& p_Json, const char* p_Name, std::int32_t& p_Field)
{
    const nlohmann::json* member = f_Member(p_Json, p_Name);
    if (member == nullptr || !(member->is_number_integer() || member->is_number_unsigned()))
    {
        return;
    }
    // The library stores parsed non-negative integers as unsigned, so they are checked in that
    // type first; a huge one read as signed could wrap into range. 2147483647 is stored, while
    // 2147483648 leaves the field unchanged.
    if (member->is_number_unsigned())
    {
        const auto value = member->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        {
            p_Field = static_cast<std::int32_t>(value);
        }
        return;
    }
    const auto value = member->get<std::int64_t>();
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
    {
        p_Field = static_cast<std::int32_t>(value);
    }
}

void MirrorReader::f_Read(const nlohmann::json& p_Json, const char* p_Name, std::vector<std::string>& p_Field)
{
    const nlohmann::json* member = f_Member(p_Json, p_Name);
    if (member == nullptr || !member->is_array())
    {
        return;
    }
    for (const nlohmann::json& element : *member)
    {
        // An element that is no scalar still adds an empty text, which keeps positions aligned:
        // ["a", null, 3] appends "a", "" and "3".
        std::string text;
        f_Text(element, text);
        p_Field.push_back(std::move(text));
    }
}
