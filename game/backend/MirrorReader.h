#pragma once
// Reads a backend answer's JSON text into a mirror record, member by member by name: a JSON member without a
// matching field is ignored, a field without a member (or with a member of another kind) keeps its empty
// value. Numbers read into text fields become their decimal text, as the leaderboard rows show them.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class MirrorReader
{
public:
    // The text as a JSON object; anything else (bad text, an array, a number) reads as an empty object.
    static nlohmann::json f_Parse(const std::string& p_Text);

    static void f_Read(const nlohmann::json& p_Json, const char* p_Name, std::string& p_Field);
    static void f_Read(const nlohmann::json& p_Json, const char* p_Name, bool& p_Field);
    static void f_Read(const nlohmann::json& p_Json, const char* p_Name, std::int32_t& p_Field);
    static void f_Read(const nlohmann::json& p_Json, const char* p_Name, std::vector<std::string>& p_Field);

    // A nested record: any type with f_Read(const nlohmann::json&).
    template <typename Record>
    static void f_Read(const nlohmann::json& p_Json, const char* p_Name, Record& p_Field)
    {
        const nlohmann::json* member = f_Member(p_Json, p_Name);
        if (member != nullptr && member->is_object())
        {
            p_Field.f_Read(*member);
        }
    }

    // An array of nested records, in the order of the answer.
    template <typename Record>
    static void f_Read(const nlohmann::json& p_Json, const char* p_Name, std::vector<Record>& p_Field)
    {
        const nlohmann::json* member = f_Member(p_Json, p_Name);
        if (member == nullptr || !member->is_array())
        {
            return;
        }
        for (const nlohmann::json& element : *member)
        {
            Record record;
            if (element.is_object())
            {
                record.f_Read(element);
            }
            p_Field.push_back(std::move(record));
        }
    }

    // The member of that exact name (ordinal, case-sensitive), or null when absent or JSON null.
    static const nlohmann::json* f_Member(const nlohmann::json& p_Json, const char* p_Name);
    // A JSON scalar as text: strings as they are, numbers in decimal, true/false; empty for anything else.
    static bool f_Text(const nlohmann::json& p_Value, std::string& p_Text);
};
