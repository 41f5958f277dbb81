#pragma once
// One daily mission's row: its progress bar and numbers, and a claim button that shows while the reward can
// be taken or has been taken (a check mark then), with a plain default button otherwise. Rows 1 to 4 count
// matches, destroyed enemies, the best combo and enemies of the day's kind; row 5 counts the other four's
// claims. Every frame the row reads the mission counters again. A claim sends the reward and the statistics;
// the row turns to claimed only when the statistics reload after that send; until then its button stays shown
// but cannot be pressed again, so one mission never pays twice.
#include "engine/core/Component.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Label;
} // namespace engine

class DailyMissionButton_Gameobject : public engine::Behaviour<DailyMissionButton_Gameobject>
{
public:
    engine::GameObject* m_ClaimButton = nullptr;
    engine::GameObject* m_DefaultButton = nullptr;
    // Taken from m_ClaimButton when the row starts.
    engine::Button* m_Button = nullptr;
    // The mission, 1 to 5.
    int m_Id = 0;
    engine::Image* m_Bar = nullptr;
    engine::GameObject* m_Checkmark = nullptr;
    engine::Label* m_RequiredAmount = nullptr;
    engine::Label* m_CurrentAmount = nullptr;
    engine::Label* m_Line = nullptr;
    engine::Label* m_AcceptText = nullptr;

    void start() override;
    void update() override;

    void f_CheckValidToClaim();
    void f_Claim();

private:
    void f_ShowProgress(int p_Current, int p_Required);
};
