#pragma once
// The player's key/value data: the four potions' bought and worn flags, the equipped skin and the owned
// skins. Each write sends one request; its success reloads every key, and the load hands each known value to
// the component that decodes it, then shows the banner and re-applies the worn potions.
#include "engine/core/Component.h"
#include "game/backend/c_PlayerDataList.h"

#include <string>

namespace services::playfab
{
class Client;
struct GetUserDataResult;
struct UpdateUserDataResult;
} // namespace services::playfab

class PlayerData_Manager : public engine::Behaviour<PlayerData_Manager>
{
public:
    static PlayerData_Manager* m_Instance;

    c_PlayerDataList m_PlayerDataList;
    const std::string m_ShirtKey = "CLOTHES";
    const std::string m_PantKey = "PANTS";
    const std::string m_AvatarListKey = "AVATARLIST";
    // The backend client, set by the scene builder.
    services::playfab::Client* m_Client = nullptr;

    void awake() override;

    void f_GetPlayerData();
    void f_UpdatePlayerAvatarList(const std::string& p_AvatarKey, const std::string& p_AvatarList);
    void f_UpdatePlayerAvatarData(int p_ShirtID, int p_PantID);
    void f_OnUpdatePlayerDataSuccess(const services::playfab::UpdateUserDataResult& p_Result);
    void f_OnGetPlayerDataSuccess(const services::playfab::GetUserDataResult& p_Result);
};
