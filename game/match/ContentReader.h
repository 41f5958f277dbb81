#pragma once
// Reads typed fields out of one JSON object of a content file, turning every missing or mistyped member into a
// ContentError that names the file and the field's path ("enemies[1].m_ScoreValue").
#include "engine/core/Vec.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class ContentReader
{
public:
    ContentReader(const nlohmann::json& p_Object, std::string p_File, std::string p_Path);

    // Parses a whole file; the reader covers its root, which must be an object.
    static nlohmann::json f_ReadFile(const std::string& p_File);

    float f_Float(const char* p_Key) const;
    int f_Int(const char* p_Key) const;
    bool f_Bool(const char* p_Key) const;
    std::string f_String(const char* p_Key) const;
    std::vector<float> f_Floats(const char* p_Key) const;
    std::vector<std::string> f_Strings(const char* p_Key) const;
    // [x, y] or [x, y, z].
    engine::Vec3 f_Vec3(const char* p_Key) const;
    // A member that must be an object, or an array of objects.
    ContentReader f_Object(const char* p_Key) const;
    std::vector<ContentReader> f_Objects(const char* p_Key) const;
    bool f_Has(const char* p_Key) const;

    [[noreturn]] void f_Fail(const char* p_Key, const std::string& p_What) const;
    const std::string& f_File() const { return m_File; }
    std::string f_PathOf(const char* p_Key) const;

private:
    const nlohmann::json& f_Member(const char* p_Key) const;

    const nlohmann::json& m_Object;
    std::string m_File;
    std::string m_Path;
};
