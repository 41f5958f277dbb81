/*
 * Draws one daily mission row and pays its reward. Each frame update first settles which of the
 * claim button, default button and check mark show, then copies the mission's counters from
 * DailyMission_Manager into the bar and labels. The row keeps no progress of its own, so both
 * halves follow the manager's counters, tokens and pending flags. f_Claim marks the mission
 * pending before it grants anything, then queues the statistics and sends them together at the
 * end.
 */
#include "game/progression/DailyMissionButton_Gameobject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/progression/DailyMission_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "game/progression/PopupReward_Manager.h"

#include <string>

namespace
{
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr int kMissionBerries = 10;

// Compares with the object's own flag first because update calls this every frame; setActive runs
// only on a real change.
void setActive(engine::GameObject* p_Object, bool p_Active)
{
    if (p_Object->activeSelf() != p_Active)
    {
        p_Object->setActive(p_Active);
    }
}

// Labels are rewritten only when their text changes, so an open missions screen costs nothing per frame.
void setText(engine::Label* p_Label, const std::string& p_Text)
{
    if (p_Label->text != p_Text)
    {
        p_Label->text = p_Text;
    }
}
} // namespace

void DailyMissionButton_Gameobject::start()
{
    m_Button = m_ClaimButton->getComponent<engine::Button>();
}

void DailyMissionButton_Gameobject::update()
{
    f_CheckValidToClaim();
    const DailyMission_Manager& missions = *DailyMission_Manager::m_Instance;
    switch (m_Id)
    {
    case 1:
        f_ShowProgress(missions.m_CurrentPlayMatch, missions.m_RequiredPlayMatch);
        break;
    case 2:
        f_ShowProgress(missions.m_CurrentDestroyedEnemy, missions.m_RequiredDestroyedEnemy);
        break;
    case 3:
        f_ShowProgress(missions.m_CurrentCombo, missions.m_RequiredCombo);
        break;
    case 4:
        f_ShowProgress(missions.m_CurrentEnemy, missions.m_RequiredEnemy);
        // The parity of m_EnemyID picks the wording: 1 gives inverted, 0 gives normal. The 100 is
        // fixed text and does not follow m_RequiredEnemy.
        setText(m_Line, missions.m_EnemyID % 2 != 0 ? "destroy 100x inverted enemies"
                                                    : "destroy 100x normal enemies");
        break;
    case 5:
        // Each of the four claimed missions fills a quarter: three claims give 3 * 0.25 = 0.75.
        m_Bar->fillAmount = static_cast<float>(missions.m_MissionComplete) * 0.25f;
        setText(m_CurrentAmount, std::to_string(missions.m_MissionComplete));
        setText(m_RequiredAmount, "4");
        break;
    default:
        break;
    }
}

void DailyMissionButton_Gameobject::f_ShowProgress(int p_Current, int p_Required)
{
    // Both sides become floats first: 125 of 500 gives 0.25, where integer division would give 0.
    // p_Required must not be 0.
    m_Bar->fillAmount = static_cast<float>(p_Current) / static_cast<float>(p_Required);
    setText(m_CurrentAmount, std::to_string(p_Current));
    setText(m_RequiredAmount, std::to_string(p_Required));
}

void DailyMissionButton_Gameobject::f_CheckValidToClaim()
{
    const bool claimable = DailyMission_Manager::m_Instance->f_CheckValid(m_Id);
    const bool claimed = DailyMission_Manager::m_Instance->f_Checkmark(m_Id);
    // A claim on its way keeps its button in view, pressed no more, until the reload shows the check mark.
    const bool shownClaim = claimable || claimed || DailyMission_Manager::m_Instance->f_ClaimPending(m_Id);
    setActive(m_ClaimButton, shownClaim);
    m_Button->interactable = claimable;
    setActive(m_DefaultButton, !shownClaim);
    setActive(m_Checkmark, claimed);
    m_AcceptText->color = claimed ? kGrey : kWhite;
}

void DailyMissionButton_Gameobject::f_Claim()
{
    PlayerStatistic_Manager& statistics = *PlayerStatistic_Manager::m_Instance;
    // From here f_CheckValid answers false for this mission until f_ResetToken clears the flag, so
    // update disables the button on its next run.
    DailyMission_Manager::m_Instance->f_ClaimSent(m_Id);
    if (m_Id >= 1 && m_Id <= 4)
    {
        CurrencyManager_Manager::m_Instance->f_AddVirtualCurrencyRequest("BE", kMissionBerries);
        statistics.f_UpdateStatistics("DailyMission" + std::to_string(m_Id), 1);
        PopupReward_Manager::m_Instance->f_ShowPopup(0, kMissionBerries);
    }
    else if (m_Id == 5)
    {
        // f_CalculateGacha adds the fragment and opens the popup itself, so this branch does
        // neither.
        Fragment_Manager::m_Instance->f_CalculateGacha();
        statistics.f_UpdateStatistics("DailyMission5", 1);
    }
    // The count before this claim: the token and the recount arrive with the reload after the send.
    statistics.f_UpdateStatistics("DailyProgress5", DailyMission_Manager::m_Instance->m_MissionComplete);
    statistics.f_UpdatePlayerStatistics();
}
