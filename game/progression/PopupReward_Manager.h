#pragma once
// The popup that announces a reward: the icon of what was received and "+" with the amount. Reward kinds:
// 0 berries, 1 energy, 2 to 5 the fragments of the four tiers (beginner to master). The popup has no timer;
// a scene control closes it, and a second reward while it is up replaces the icon and the amount.
#include "engine/core/Component.h"

#include <vector>

namespace engine
{
class GameObject;
class Label;
} // namespace engine
class StartMenu_Gameobject;

class PopupReward_Manager : public engine::Behaviour<PopupReward_Manager>
{
public:
    static PopupReward_Manager* m_Instance;

    engine::GameObject* m_Popup = nullptr;
    // One icon per reward kind, tagged with the kind.
    std::vector<StartMenu_Gameobject*> m_RewardType;
    engine::Label* m_AddedText = nullptr;

    void awake() override;

    void f_ShowPopup(int p_ID, int p_Amount);
};
