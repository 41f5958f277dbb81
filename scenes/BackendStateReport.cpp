/*
 * Turns the live state of the backend and progression singletons into JSON, one function per
 * singleton. A reporter reads m_Instance and copies the fields at the moment of the call, so
 * nothing is cached and no singleton is changed. Several records go through their own f_ToJson,
 * while dates, leaderboard rows and buffs go through the helpers at the top, which turn an unset
 * date or a null pointer into null. No locks are taken, so calls belong on the thread that updates
 * the singletons.
 */
#include "scenes/BackendStateReport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/backend/DataParser.h"
#include "game/backend/LeaderboardManager_Manager.h"
#include "game/backend/Leaderboard_Manager.h"
#include "game/backend/LoginManager_Manager.h"
#include "game/backend/PlayFab_Error.h"
#include "game/backend/PlayerData_Manager.h"
#include "game/backend/PlayerInventory_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/backend/PushNotification_GameObject.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/Energy_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "game/progression/PowerupCheckmark_Gameobject.h"
#include "game/progression/PowerupUI_Manager.h"
#include "game/progression/Timer_Manager.h"

namespace
{
// A default-constructed DateTime counts as not set and becomes null rather than a misleading date.
// Both branches are spelled as json because the conditional operator needs a common type.
nlohmann::json moment(const engine::DateTime& p_Time)
{
    return p_Time == engine::DateTime() ? nlohmann::json(nullptr) : nlohmann::json(p_Time.toIso8601());
}

// Null stands for a row that is not there. For a row that exists, the three text labels must
// already be assigned, since they are read without a test.
nlohmann::json rowJson(const Leaderboard_Gameobject* p_Row)
{
    if (p_Row == nullptr)
    {
        return nullptr;
    }
    return {{"active", p_Row->gameObject()->activeSelf()},
            {"m_PositionText", p_Row->m_PositionText->text},
            {"m_NameText", p_Row->m_NameText->text},
            {"m_ScoreText", p_Row->m_ScoreText->text}};
}

// The upgrade type goes out as its number, so reordering that enumeration changes what readers of
// the report see.
nlohmann::json buffJson(const Buff_GameObject* p_Buff)
{
    if (p_Buff == nullptr)
    {
        return nullptr;
    }
    return {{"m_UpgradeType", static_cast<int>(p_Buff->m_UpgradeType)},
            {"m_Level", p_Buff->m_Level},
            {"m_Bought", p_Buff->m_Bought},
            {"m_Applied", p_Buff->m_Applied}};
}
} // namespace

nlohmann::json BackendStateReport::f_LoginManager()
{
    const LoginManager_Manager* login = LoginManager_Manager::m_Instance;
    if (login == nullptr)
    {
        return nullptr;
    }
    // The doubled braces matter: nlohmann reads a list of pairs that each begin with a string as
    // an object, so m_LoginData holds an object with the one key PlayFabId. For app, only whether
    // the pointer is set goes out.
    return {{"m_LoginData", {{"PlayFabId", login->m_LoginData.PlayFabId}}},
            {"m_Google", login->m_Google},
            {"m_GuestLoggedIn", login->m_GuestLoggedIn},
            {"m_IsLinked", login->m_IsLinked},
            {"m_LoginFailed", login->m_LoginFailed},
            {"app", login->app != nullptr}};
}

nlohmann::json BackendStateReport::f_PlayerStatistic()
{
    const PlayerStatistic_Manager* statistics = PlayerStatistic_Manager::m_Instance;
    if (statistics == nullptr)
    {
        return nullptr;
    }
    return {{"m_ListStatistic", {{"Statistics", statistics->m_ListStatistic.f_ToJson()}}}};
}

nlohmann::json BackendStateReport::f_PlayerData()
{
    const PlayerData_Manager* data = PlayerData_Manager::m_Instance;
    if (data == nullptr)
    {
        return nullptr;
    }
    return {{"m_PlayerDataList", data->m_PlayerDataList.f_ToJson()}};
}

nlohmann::json BackendStateReport::f_DataParser()
{
    const DataParser* parser = DataParser::m_Instance;
    if (parser == nullptr)
    {
        return nullptr;
    }
    return {{"m_PlayerAvatarList", parser->m_PlayerAvatarList},
            {"m_PlayerPantsAvatarList", parser->m_PlayerPantsAvatarList}};
}

nlohmann::json BackendStateReport::f_Currency()
{
    const CurrencyManager_Manager* currency = CurrencyManager_Manager::m_Instance;
    if (currency == nullptr)
    {
        return nullptr;
    }
    return {{"m_ReadsInFlight", currency->m_ReadsInFlight},
            {"m_LastReadFailure", moment(currency->m_LastReadFailure)}};
}

nlohmann::json BackendStateReport::f_PlayerInventory()
{
    const PlayerInventory_Manager* inventory = PlayerInventory_Manager::m_Instance;
    if (inventory == nullptr)
    {
        return nullptr;
    }
    // A plain json value would stay null if no item were pushed; array() makes an empty catalog
    // report as [].
    nlohmann::json items = nlohmann::json::array();
    for (const c_CatalogDetail& item : inventory->m_CatalogList.Catalog)
    {
        // Only these two fields of a catalog item are reported; another one has to be added here
        // to show.
        items.push_back({{"ItemId", item.ItemId}, {"DisplayName", item.DisplayName}});
    }
    return {{"m_CatalogList", {{"Catalog", items}}}};
}

nlohmann::json BackendStateReport::f_LeaderboardManager()
{
    const LeaderboardManager_Manager* boards = LeaderboardManager_Manager::m_Instance;
    if (boards == nullptr)
    {
        return nullptr;
    }
    return {{"m_LeaderboardList", boards->m_LeaderboardList.f_ToJson()},
            {"m_PlayerLeaderboard", boards->m_PlayerLeaderboard.f_ToJson()}};
}

nlohmann::json BackendStateReport::f_Leaderboard()
{
    const Leaderboard_Manager* rows = Leaderboard_Manager::m_Instance;
    if (rows == nullptr)
    {
        return nullptr;
    }
    nlohmann::json pooled = nlohmann::json::array();
    for (const Leaderboard_Gameobject* row : rows->m_PoolingContainer)
    {
        // A null slot is pushed as null instead of being skipped, so index 3 here is still index 3
        // in m_PoolingContainer.
        pooled.push_back(rowJson(row));
    }
    return {{"m_PoolingContainer", pooled},
            {"m_PlayerLeaderboard", rowJson(rows->m_PlayerLeaderboard)},
            {"m_YourBest", rowJson(rows->m_YourBest)}};
}

nlohmann::json BackendStateReport::f_PushNotification()
{
    const PushNotification_GameObject* push = PushNotification_GameObject::m_Instance;
    if (push == nullptr)
    {
        return nullptr;
    }
    return {{"m_PushToken", push->m_PushToken}, {"m_LastMsg", push->m_LastMsg}};
}

nlohmann::json BackendStateReport::f_Energy()
{
    const Energy_Manager* energy = Energy_Manager::m_Instance;
    if (energy == nullptr)
    {
        return nullptr;
    }
    // The timer label may be missing, which gives an empty text, and m_NextFreeTicket is null
    // while its date is unset. A recharge time of 20 minutes goes out as 1200.
    return {{"m_EnergyAmount", energy->m_EnergyAmount},
            {"m_IsStamCapped", energy->m_IsStamCapped},
            {"m_NextFreeTicket", moment(energy->m_NextFreeTicket)},
            {"m_RechargeTime", energy->m_RechargeTime.totalSeconds()},
            {"m_TimerText", energy->m_TimerText != nullptr ? energy->m_TimerText->text : std::string()}};
}

nlohmann::json BackendStateReport::f_Timer()
{
    const Timer_Manager* timer = Timer_Manager::m_Instance;
    if (timer == nullptr)
    {
        return nullptr;
    }
    // m_Time and m_NextTime are moments and may be null; m_Span is a length, so one and a half
    // hours shows as 5400.
    return {{"m_Time", moment(timer->m_Time)},
            {"m_Span", timer->m_Span.totalSeconds()},
            {"m_TrackTimer", timer->m_TrackTimer},
            {"m_NextTime", moment(timer->m_NextTime)}};
}

nlohmann::json BackendStateReport::f_Fragment()
{
    const Fragment_Manager* fragments = Fragment_Manager::m_Instance;
    if (fragments == nullptr)
    {
        return nullptr;
    }
    return {{"m_BeginnerFragment", fragments->m_BeginnerFragment},
            {"m_MediocoreFragment", fragments->m_MediocoreFragment},
            {"m_AdvanceFragment", fragments->m_AdvanceFragment},
            {"m_MasterFragment", fragments->m_MasterFragment},
            {"m_GachaTicket", fragments->m_GachaTicket},
            {"m_DailyShopAvailable", fragments->m_DailyShopAvailable},
            {"m_DailyBoxAvailable", fragments->m_DailyBoxAvailable},
            {"m_DailyShopFrags", fragments->m_DailyShopFrags}};
}

nlohmann::json BackendStateReport::f_PowerupUI()
{
    const PowerupUI_Manager* powerups = PowerupUI_Manager::m_Instance;
    if (powerups == nullptr)
    {
        return nullptr;
    }
    nlohmann::json potions = nlohmann::json::array();
    for (const PowerupCheckmark_Gameobject* row : powerups->m_Potions)
    {
        // A row without a buff gives null here, and [] with a key turns a null json value into an
        // object, so the entry then holds m_CheckMark alone. The row and its check mark must
        // exist, as neither pointer is tested.
        nlohmann::json entry = buffJson(row->m_BuffType);
        entry["m_CheckMark"] = row->m_CheckMark->activeSelf();
        potions.push_back(entry);
    }
    return {{"m_ScoreMultiplierBuff", buffJson(powerups->m_ScoreMultiplierBuff)},
            {"m_HpGainUpBuff", buffJson(powerups->m_HpGainUpBuff)},
            {"m_FeverTimeBuff", buffJson(powerups->m_FeverTimeBuff)},
            {"m_Potions", potions}};
}

nlohmann::json BackendStateReport::f_PlayFabError()
{
    // With no fields to show, an empty object says that the singleton exists. object() is spelled
    // out because an empty brace list would make null.
    return PlayFab_Error::m_Instance == nullptr ? nlohmann::json(nullptr) : nlohmann::json::object();
}
