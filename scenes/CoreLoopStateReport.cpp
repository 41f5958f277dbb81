/*
 * Turns the live core loop into JSON snapshots without changing it. The singletons' functions go
 * through m_Instance at each call, so they follow a replaced scene without being registered again.
 * The rewarded placements are looked up by object name in the given scene, and the house ads are
 * read from the services. The nodes a singleton points to are followed directly, so they must be
 * assigned before its first report.
 */
#include "scenes/CoreLoopStateReport.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdMobBanner_Gameobject.h"
#include "game/ads/AdMobRewardedInter_Gameobject.h"
#include "game/match/Gameover_Gameobject.h"
#include "game/match/Start_Gameobject.h"
#include "game/presentation/PostGameManager_Manager.h"
#include "game/progression/DailyMissionButton_Gameobject.h"
#include "game/progression/DailyMission_Manager.h"
#include "game/progression/PopupReward_Manager.h"
#include "game/progression/StartMenu_Gameobject.h"
#include "scenes/CoreLoopBuilder.h"
#include "scenes/CoreLoopServices.h"
#include "services/admob/HouseAdNetwork.h"

namespace
{
// A clip that is not set is reported as JSON null, which keeps it distinct from a clip whose name
// is empty. Both arms are spelled as json because the conditional operator needs one common type.
nlohmann::json clipName(const engine::AudioClip* p_Clip)
{
    return p_Clip != nullptr ? nlohmann::json(p_Clip->name) : nlohmann::json(nullptr);
}

// Shows one row as the player sees it. The row's claim button, default button and checkmark are
// reported separately, so a wrong combination of them is visible in the state.
nlohmann::json missionRow(const DailyMissionButton_Gameobject& p_Row)
{
    return {{"m_Id", p_Row.m_Id},
            {"claimable",
             p_Row.m_ClaimButton->activeSelf() && p_Row.m_Button != nullptr && p_Row.m_Button->interactable},
            {"m_ClaimButton", p_Row.m_ClaimButton->activeSelf()},
            {"m_DefaultButton", p_Row.m_DefaultButton->activeSelf()},
            {"m_Checkmark", p_Row.m_Checkmark->activeSelf()},
            {"m_Bar", p_Row.m_Bar->fillAmount},
            {"m_CurrentAmount", p_Row.m_CurrentAmount->text},
            {"m_RequiredAmount", p_Row.m_RequiredAmount->text},
            {"m_Line", p_Row.m_Line->text}};
}
} // namespace

nlohmann::json CoreLoopStateReport::f_Start()
{
    const Start_Gameobject* start = Start_Gameobject::m_Instance;
    if (start == nullptr)
    {
        return nullptr;
    }
    return {{"m_Parent", start->m_Parent->activeSelf()},
            {"m_CountdownClip", clipName(start->m_CountdownClip)},
            {"m_StartClip", clipName(start->m_StartClip)}};
}

nlohmann::json CoreLoopStateReport::f_Gameover()
{
    // There are no fields to report, so an empty object means that the singleton exists and null
    // means that it does not.
    return Gameover_Gameobject::m_Instance != nullptr ? nlohmann::json::object() : nlohmann::json(nullptr);
}

nlohmann::json CoreLoopStateReport::f_PostGame()
{
    const PostGameManager_Manager* results = PostGameManager_Manager::m_Instance;
    if (results == nullptr)
    {
        return nullptr;
    }
    return {{"m_EndGameUI", results->m_EndGameUI->activeSelf()},
            {"m_TotalScore", results->m_TotalScore->text},
            {"m_BerryScore", results->m_BerryScore->text},
            {"m_Highscore", results->m_Highscore->activeSelf()},
            {"m_HighScoreClip", clipName(results->m_HighScoreClip)},
            {"m_2XButton", results->m_2XButton->interactable}};
}

nlohmann::json CoreLoopStateReport::f_DailyMission()
{
    const DailyMission_Manager* m = DailyMission_Manager::m_Instance;
    if (m == nullptr)
    {
        return nullptr;
    }
    // Created as an array so that a scene without rows reports [] and not null.
    nlohmann::json rows = nlohmann::json::array();
    // The manager's own scene is searched for rows, which therefore appear in the order of the
    // scene's objects. Use m_Id to tell them apart, not the position in the array.
    for (const auto& object : m->scene()->objects())
    {
        if (const auto* row = object->getComponent<DailyMissionButton_Gameobject>())
        {
            rows.push_back(missionRow(*row));
        }
    }
    return {{"m_RequiredPlayMatch", m->m_RequiredPlayMatch},
            {"m_CurrentPlayMatch", m->m_CurrentPlayMatch},
            {"m_DMToken1", m->m_DMToken1},
            {"m_RequiredDestroyedEnemy", m->m_RequiredDestroyedEnemy},
            {"m_CurrentDestroyedEnemy", m->m_CurrentDestroyedEnemy},
            {"m_DMToken2", m->m_DMToken2},
            {"m_RequiredCombo", m->m_RequiredCombo},
            {"m_CurrentCombo", m->m_CurrentCombo},
            {"m_DMToken3", m->m_DMToken3},
            {"m_RequiredEnemy", m->m_RequiredEnemy},
            {"m_CurrentEnemy", m->m_CurrentEnemy},
            {"m_EnemyID", m->m_EnemyID},
            {"m_DMToken4", m->m_DMToken4},
            {"m_MissionComplete", m->m_MissionComplete},
            {"m_DMToken5", m->m_DMToken5},
            {"m_ClaimPending", m->m_ClaimPending},
            {"rows", rows}};
}

nlohmann::json CoreLoopStateReport::f_PopupReward()
{
    const PopupReward_Manager* popup = PopupReward_Manager::m_Instance;
    if (popup == nullptr)
    {
        return nullptr;
    }
    // Lists the m_ID of each icon that is switched on. Hidden icons are left out, so an empty
    // array means that none is on.
    nlohmann::json shown = nlohmann::json::array();
    for (const StartMenu_Gameobject* icon : popup->m_RewardType)
    {
        if (icon->gameObject()->activeSelf())
        {
            shown.push_back(icon->m_ID);
        }
    }
    return {{"m_Popup", popup->m_Popup->activeSelf()},
            {"m_AddedText", popup->m_AddedText->text},
            {"icons", shown}};
}

nlohmann::json CoreLoopStateReport::f_Banner()
{
    const AdMobBanner_Gameobject* banner = AdMobBanner_Gameobject::m_Instance;
    if (banner == nullptr)
    {
        return nullptr;
    }
    return {{"m_AppId", banner->m_AppId}, {"m_Shown", banner->m_Shown}};
}

// Needs the scene because the two placements share one component type and are told apart by their
// object names, which are the builder's constants.
nlohmann::json CoreLoopStateReport::f_Rewarded(const engine::Scene* p_Scene)
{
    if (p_Scene == nullptr)
    {
        return nullptr;
    }
    nlohmann::json placements = nlohmann::json::object();
    for (const char* name : {CoreLoopBuilder::kContinueAd, CoreLoopBuilder::kDoubleAd})
    {
        const engine::GameObject* object = p_Scene->find(name);
        const auto* ad = object != nullptr ? object->getComponent<AdMobRewardedInter_Gameobject>() : nullptr;
        if (ad != nullptr)
        {
            // The double braces make an object with one key; single braces would make an array of
            // two strings.
            placements[name] = {{"m_AdUnitID", ad->m_AdUnitID}};
        }
    }
    // A scene with neither placement gives null instead of an empty object, in line with the
    // singletons' reporters. With just one of them, only that name appears.
    return placements.empty() ? nlohmann::json(nullptr) : placements;
}

nlohmann::json CoreLoopStateReport::f_HouseAds(const CoreLoopServices& p_Services)
{
    // The card is copied once, so the five fields taken from it belong to the same moment. The
    // load count comes from a separate call and can already be newer, as the network works on its
    // own thread.
    const services::admob::HouseAdCard card = p_Services.f_Network().card();
    return {{"showing", card.showing},
            {"rewarded", card.rewarded},
            {"secondsLeft", card.secondsLeft},
            {"rewardEarned", card.rewardEarned},
            {"bannerShowing", card.bannerShowing},
            {"loadsStarted", p_Services.f_Network().loadsStarted()},
            {"holdingGame", p_Services.f_Holding()}};
}
