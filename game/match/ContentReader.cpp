/*
 * Checks authored JSON while reading it, so that a bad field stops the load with a message saying
 * where it is. Each typed getter goes through f_Member, which rejects a missing key, then tests
 * the type before converting and reports through f_Fail. f_Object and f_Objects hand out child
 * readers that carry the file name and a longer path. Readers refer to the parsed document without
 * owning it, so the document must outlive them all.
 */
#include "game/match/ContentReader.h"

#include "game/match/ContentError.h"

#include <cmath>
#include <fstream>
#include <limits>

ContentReader::ContentReader(const nlohmann::json& p_Object, std::string p_File, std::string p_Path)
    : m_Object(p_Object), m_File(std::move(p_File)), m_Path(std::move(p_Path))
{
    if (!m_Object.is_object())
    {
        // An empty path marks the document's root, which is named "root" here because there is no
        // key to show.
        throw ContentError(m_File + ": " + (m_Path.empty() ? std::string("root") : m_Path) + ": expected an object");
    }
}

nlohmann::json ContentReader::f_ReadFile(const std::string& p_File)
{
    std::ifstream in(p_File);
    if (!in)
    {
        throw ContentError(p_File + ": cannot be read");
    }
    try
    {
        // The document is returned by value; the caller has to keep it in a variable while readers
        // use it.
        return nlohmann::json::parse(in);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw ContentError(p_File + ": not valid JSON: " + error.what());
    }
}

std::string ContentReader::f_PathOf(const char* p_Key) const
{
    // With path "a[0]" and key "b" this gives "a[0].b"; at the root it gives just "b".
    return m_Path.empty() ? std::string(p_Key) : m_Path + "." + p_Key;
}

void ContentReader::f_Fail(const char* p_Key, const std::string& p_What) const
{
    throw ContentError(m_File + ": " + f_PathOf(p_Key) + ": " + p_What);
}

bool ContentReader::f_Has(const char* p_Key) const
{
    // A member whose value is null counts as present, and the typed getters then reject it as the
    // wrong type.
    return m_Object.contains(p_Key);
}

const nlohmann::json& ContentReader::f_Member(const char* p_Key) const
{
    const auto found = m_Object.find(p_Key);
    // f_Fail always throws, so the dereference below is reached only with a found member.
    if (found == m_Object.end())
    {
        f_Fail(p_Key, "missing");
    }
    return *found;
}

float ContentReader::f_Float(const char* p_Key) const
{
    const nlohmann::json& value = f_Member(p_Key);
    // Whole numbers are accepted too: 3 reads as 3.0f.
    if (!value.is_number() || !std::isfinite(value.get<double>()))
    {
        f_Fail(p_Key, "expected a number");
    }
    return value.get<float>();
}

int ContentReader::f_Int(const char* p_Key) const
{
    const nlohmann::json& value = f_Member(p_Key);
    // The range is tested on the wide type before narrowing: 3000000000 is above 2147483647 and
    // fails. A number written as 3.0 is not an integer to the parser and fails as well.
    if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
        value.get<long long>() > std::numeric_limits<int>::max())
    {
        f_Fail(p_Key, "expected a whole number");
    }
    return value.get<int>();
}

bool ContentReader::f_Bool(const char* p_Key) const
{
    const nlohmann::json& value = f_Member(p_Key);
    if (!value.is_boolean())
    {
        f_Fail(p_Key, "expected true or false");
    }
    return value.get<bool>();
}

std::string ContentReader::f_String(const char* p_Key) const
{
    const nlohmann::json& value = f_Member(p_Key);
    if (!value.is_string())
    {
        f_Fail(p_Key, "expected a string");
    }
    return value.get<std::string>();
}

std::vector<float> ContentReader::f_Floats(const char* p_Key) const
{
    const nlohmann::json& value = f_Member(p_Key);
    std::vector<float> numbers;
    if (value.is_array())
    {
        for (const nlohmann::json& item : value)
        {
            // One bad element rejects the whole array, and the error names the field, not the
            // index. An empty array is valid and gives an empty vector.
            if (!item.is_number() || !std::isfinite(item.get<double>()))
            {
                f_Fail(p_Key, "expected an array of numbers");
            }
            numbers.push_back(item.get<float>());
        }
        return numbers;
    }
    f_Fail(p_Key, "expected an array of numbers");
}

std::vector<std::string> ContentReader::f_Strings(const char* p_Key) const
{
    const nlohmann::json& value = f_Member(p_Key);
    std::vector<std::string> texts;
    if (value.is_array())
    {
        for (const nlohmann::json& item : value)
        {
            if (!item.is_string())
            {
                f_Fail(p_Key, "expected an array of strings");
            }
            texts.push_back(item.get<std::string>());
        }
        return texts;
    }
    f_Fail(p_Key, "expected an array of strings");
}

engine::Vec3 ContentReader::f_Vec3(const char* p_Key) const
{
    const std::vector<float> numbers = f_Floats(p_Key);
    // The count is checked before indexing; [1, 2] becomes (1, 2, 0).
    if (numbers.size() != 2 && numbers.size() != 3)
    {
        f_Fail(p_Key, "expected [x, y] or [x, y, z]");
    }
    return {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0.0f};
}

ContentReader ContentReader::f_Object(const char* p_Key) const
{
    const nlohmann::json& value = f_Member(p_Key);
    if (!value.is_object())
    {
        f_Fail(p_Key, "expected an object");
    }
    return ContentReader(value, m_File, f_PathOf(p_Key));
}

std::vector<ContentReader> ContentReader::f_Objects(const char* p_Key) const
{
    const nlohmann::json& value = f_Member(p_Key);
    if (!value.is_array())
    {
        f_Fail(p_Key, "expected an array of objects");
    }
    std::vector<ContentReader> readers;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        // The index goes into the path here, so the error is thrown directly: f_Fail would name
        // only the key. If the second item of "enemies" is no object, the message says
        // "enemies[1]".
        const std::string path = f_PathOf(p_Key) + "[" + std::to_string(i) + "]";
        if (!value[i].is_object())
        {
            throw ContentError(m_File + ": " + path + ": expected an object");
        }
        readers.emplace_back(value[i], m_File, path);
    }
    return readers;
}
