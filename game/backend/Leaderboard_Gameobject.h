#pragma once
// One leaderboard row: place ("#" and the position counted from 1), name and score.
#include "engine/core/Component.h"

#include <string>

namespace engine
{
class Label;
}

class Leaderboard_Gameobject : public engine::Behaviour<Leaderboard_Gameobject>
{
public:
    engine::Label* m_PositionText = nullptr;
    engine::Label* m_NameText = nullptr;
    engine::Label* m_ScoreText = nullptr;

    // p_Pos is the backend's position counted from 0; text that is not a whole number shows as "#".
    void f_Init(const std::string& p_Pos, const std::string& p_Name, const std::string& p_Score);

    void remapReferences(const engine::CloneMap& p_Map) override;
};
