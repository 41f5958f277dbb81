/*
 * Reads and writes the player's PlayFab user data. Both writers lead through
 * f_OnUpdatePlayerDataSuccess() back to f_GetPlayerData(), so local state is taken from what the
 * server holds and not from what was sent. f_OnGetPlayerDataSuccess() is the one place where
 * values are handed to the other components, whose instances must all exist by then.
 */
#include "game/backend/PlayerData_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/ads/AdMobBanner_Gameobject.h"
#include "game/backend/LoginManager_Manager.h"
#include "game/backend/MirrorReader.h"
#include "game/backend/PlayFab_Error.h"
#include "game/match/GameManager_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/progression/PowerupUI_Manager.h"
#include "game/progression/Wardobe_Manager.h"
#include "services/playfab/Client.h"

namespace
{
void onError(const services::playfab::PlayFabError& p_Error)
{
    PlayFab_Error::m_Instance->f_OnPlayFabError(p_Error);
}
} // namespace

PlayerData_Manager* PlayerData_Manager::m_Instance = nullptr;

void PlayerData_Manager::awake()
{
    m_Instance = this;
}

void PlayerData_Manager::f_GetPlayerData()
{
    services::playfab::GetUserDataRequest request;
    // The login answer must have been stored already, because the request names the player by this
    // identifier.
    request.playFabId = LoginManager_Manager::m_Instance->m_LoginData.PlayFabId;
    m_Client->getUserData(
        request,
        [this](const services::playfab::GetUserDataResult& p_Result) { f_OnGetPlayerDataSuccess(p_Result); },
        onError);
}

void PlayerData_Manager::f_UpdatePlayerAvatarList(const std::string& p_AvatarKey,
                                                  const std::string& p_AvatarList)
{
    // The overlay stays up across the write and the reload that follows;
    // f_OnGetPlayerDataSuccess() or the error handler takes it down.
    UIManager_Manager::m_Instance->f_LoadinStart();
    services::playfab::UpdateUserDataRequest request;
    // PlayFab changes just the keys that are sent, so the player's other data stays as it is.
    request.data = std::map<std::string, std::optional<std::string>>{{p_AvatarKey, p_AvatarList}};
    request.permission = services::playfab::UserDataPermission::Public;
    m_Client->updateUserData(
        request,
        [this](const services::playfab::UpdateUserDataResult& p_Result)
        { f_OnUpdatePlayerDataSuccess(p_Result); },
        onError);
}

// Sends both keys in one request, so shirt and pants are stored together and trigger a single
// reload. Unlike f_UpdatePlayerAvatarList(), it does not raise the loading overlay.
void PlayerData_Manager::f_UpdatePlayerAvatarData(int p_ShirtID, int p_PantID)
{
    services::playfab::UpdateUserDataRequest request;
    request.data = std::map<std::string, std::optional<std::string>>{{m_ShirtKey, std::to_string(p_ShirtID)},
                                                                     {m_PantKey, std::to_string(p_PantID)}};
    request.permission = services::playfab::UserDataPermission::Public;
    m_Client->updateUserData(
        request,
        [this](const services::playfab::UpdateUserDataResult& p_Result)
        { f_OnUpdatePlayerDataSuccess(p_Result); },
        onError);
}

void PlayerData_Manager::f_OnUpdatePlayerDataSuccess(const services::playfab::UpdateUserDataResult&)
{
    f_GetPlayerData();
}

void PlayerData_Manager::f_OnGetPlayerDataSuccess(const services::playfab::GetUserDataResult& p_Result)
{
    platform().log->info("PlayerDatas");
    // A fresh record keeps keys that are gone from the server from lingering out of the previous
    // load.
    c_PlayerDataList loaded;
    loaded.f_Read(MirrorReader::f_Parse(services::playfab::Client::toJsonText(p_Result)));
    m_PlayerDataList = std::move(loaded);
    // This handler runs again after each successful write, so the list is emptied before the
    // potion values are handed out anew.
    GameManager_Manager::m_Instance->m_ListPotion.clear();
    const c_Data& data = m_PlayerDataList.Data;
    // A key absent from the answer is skipped, which leaves that potion's component state
    // untouched; a new account may have none of them.
    for (const char* key : {"ACCURACY", "BARRIER", "REVIVE", "FEVERGAIN"})
    {
        const auto found = data.find(key);
        if (found != data.end())
        {
            PowerupUI_Manager::m_Instance->f_LoadDataPotion(key, found->second.Value);
        }
    }
    if (const auto found = data.find("EquippedSkin"); found != data.end())
    {
        Wardobe_Manager::m_Instance->f_LoadEquipedSkinData(found->second.Value);
    }
    if (const auto found = data.find("SkinList"); found != data.end())
    {
        Wardobe_Manager::m_Instance->f_LoadSkinData(found->second.Value);
    }
    AdMobBanner_Gameobject::m_Instance->f_ShowBanner();
    // Has to follow the potion loop, so that it works from the values just loaded.
    GameManager_Manager::m_Instance->f_ApplyPotion();
    UIManager_Manager::m_Instance->f_LoadingFinish();
}
