/*
 * Fills one row's three labels from text and passes the label pointers through the clone map when
 * the row is cloned.
 */
#include "game/backend/Leaderboard_Gameobject.h"

#include "engine/ui/Label.h"

#include <charconv>

void Leaderboard_Gameobject::f_Init(const std::string& p_Pos, const std::string& p_Name,
                                    const std::string& p_Score)
{
    long long position = 0;
    const auto [end, error] = std::from_chars(p_Pos.data(), p_Pos.data() + p_Pos.size(), position);
    // std::from_chars stops at the first character it cannot use, so "12a" yields 12 without an
    // error; comparing the end rejects it.
    const bool whole = error == std::errc() && end == p_Pos.data() + p_Pos.size() && !p_Pos.empty();
    // "0" becomes "#1".
    m_PositionText->text = whole ? "#" + std::to_string(position + 1) : std::string("#");
    m_NameText->text = p_Name;
    m_ScoreText->text = p_Score;
}

void Leaderboard_Gameobject::remapReferences(const engine::CloneMap& p_Map)
{
    m_PositionText = p_Map.remap(m_PositionText);
    m_NameText = p_Map.remap(m_NameText);
    m_ScoreText = p_Map.remap(m_ScoreText);
}
