#pragma once
// The in-memory player profile for one run: berry balance, best score, display name, equipped skin and
// matches finished since launch. The backend loads refill it; the match, the shops and the results read it.
// Every frame it hands the berry balance to the HUD so the label always shows the current value. It also
// counts finished matches for the rating prompt, shown once per installation at the second match of a run.
#include "engine/core/Component.h"

#include <string>

namespace engine
{
class GameObject;
}

class Player_Manager : public engine::Behaviour<Player_Manager>
{
public:
    static Player_Manager* m_Instance;

    int m_Berry = 0;
    int m_HighScore = 0;
    std::string m_Names;
    int m_EquipedClothes = 0;
    int m_MatchCount = 0;
    engine::GameObject* m_Notice = nullptr;

    void awake() override;
    void update() override;

    // Called at the end of every match.
    void f_OpenRating();
};
