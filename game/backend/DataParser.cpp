/*
 * Converts between digit text and m_PlayerAvatarList, whose existing size limits what is read and
 * sets the length of what is written.
 */
#include "game/backend/DataParser.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

#include <algorithm>

DataParser* DataParser::m_Instance = nullptr;

void DataParser::awake()
{
    m_Instance = this;
}

void DataParser::f_AvatarListStringToData(const std::string& p_List)
{
    // The list is not resized: with three flags, "1021" stores true, false, true and the fourth
    // character is reported.
    const std::size_t count = std::min(p_List.size(), m_PlayerAvatarList.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        const char c = p_List[i];
        // A character that is not a digit counts as false.
        m_PlayerAvatarList[i] = c > '0' && c <= '9';
    }
    if (p_List.size() > m_PlayerAvatarList.size())
    {
        platform().log->error("avatar list: \"" + p_List + "\" has " + std::to_string(p_List.size()) +
                              " entries but the list holds " + std::to_string(m_PlayerAvatarList.size()) +
                              "; the extra entries are ignored");
    }
}

std::string DataParser::f_AvatarListDataToString() const
{
    std::string text;
    for (const bool owned : m_PlayerAvatarList)
    {
        // Only the flag survives, so a "2" that was read is written back as "1".
        text += owned ? '1' : '0';
    }
    return text;
}
