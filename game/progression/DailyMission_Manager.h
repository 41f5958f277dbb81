#pragma once
// The daily missions' counters and claim tokens. The match feeds the counters on every destroyed enemy, the
// results count every match and put the progress into the statistics, and the mission rows ask what can be
// claimed. Counters only grow during a day, capped at their targets; the backend's daily reset zeroes them.
#include "engine/core/Component.h"

#include <array>

class DailyMission_Manager : public engine::Behaviour<DailyMission_Manager>
{
public:
    static DailyMission_Manager* m_Instance;

    int m_RequiredPlayMatch = 5;
    int m_CurrentPlayMatch = 0;
    int m_DMToken1 = 0;
    int m_RequiredDestroyedEnemy = 500;
    int m_CurrentDestroyedEnemy = 0;
    int m_DMToken2 = 0;
    int m_RequiredCombo = 250;
    int m_CurrentCombo = 0;
    int m_DMToken3 = 0;
    int m_RequiredEnemy = 100;
    int m_CurrentEnemy = 0;
    // Mission 4's enemy kind: 0 NORMAL, 1 INVERSE.
    int m_EnemyID = 0;
    int m_DMToken4 = 0;
    int m_MissionComplete = 0;
    int m_DMToken5 = 0;
    // Claims sent and not yet settled by a statistics load, missions 1 to 5. A pending mission is not
    // claimable, so a second tap before the reload cannot pay its reward twice.
    std::array<bool, 5> m_ClaimPending{};

    void awake() override;

    void f_AddDestroyedEnemy(int p_Amount);
    void f_CompareCombo(int p_ComboAmount);
    void f_AddCertainEnemy();
    // A claim of the mission has been sent; any other number than 1 to 4 is mission 5, as in f_CheckValid.
    void f_ClaimSent(int p_RewardToken);
    bool f_ClaimPending(int p_RewardToken) const;
    // The statistics load: the pending claims are settled (the loaded tokens tell), the completed-mission
    // count restarts, then each claim token is registered (codes 1 to 4 count towards it when claimed; any
    // other code is mission 5's token).
    void f_ResetToken();
    void f_RegisterToken(int p_TokenCode, int p_Value);
    // Claimable: missions 1 to 4 at exactly their target with token 0; any other number once the four are
    // claimed and mission 5's token is 0; never while a claim of the mission is pending.
    bool f_CheckValid(int p_RewardToken) const;
    // Claimed: the mission's token is 1; false for numbers outside 1 to 5.
    bool f_Checkmark(int p_RewardToken) const;
    void f_AddCurrentMatch();
    // Puts the five progress values into the pending statistics; the results send them.
    void f_Endgame();
};
