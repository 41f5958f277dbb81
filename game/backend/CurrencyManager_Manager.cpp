/*
 * Sends balance reads and currency changes to the PlayFab client and distributes the answers
 * through the other managers' m_Instance pointers, which must be set before an answer arrives. A
 * successful change leads to f_GetCurrency, and OnUpdateCurrencySuccess then overwrites the local
 * balances with what the backend holds. The change turns the loading overlay on and the read that
 * follows turns it off, so the two form one visible operation.
 */
#include "game/backend/CurrencyManager_Manager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/backend/PlayFab_Error.h"
#include "game/presentation/Player_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/progression/Energy_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "services/playfab/Client.h"

namespace
{
void onError(const services::playfab::PlayFabError& p_Error)
{
    PlayFab_Error::m_Instance->f_OnPlayFabError(p_Error);
}

// Gives 0 both when the answer has no currency table and when the table lacks the code: with only
// BE = 12 present, "BE" gives 12 and "BF" gives 0.
int balance(const services::playfab::GetUserInventoryResult& p_Result, const char* p_Code)
{
    if (!p_Result.virtualCurrency)
    {
        return 0;
    }
    const auto found = p_Result.virtualCurrency->find(p_Code);
    return found == p_Result.virtualCurrency->end() ? 0 : found->second;
}
} // namespace

CurrencyManager_Manager* CurrencyManager_Manager::m_Instance = nullptr;

void CurrencyManager_Manager::awake()
{
    m_Instance = this;
}

void CurrencyManager_Manager::f_GetCurrency()
{
    // Counted before sending, because both callbacks subtract one; an answer delivered inside the
    // call would otherwise take the count below zero.
    ++m_ReadsInFlight;
    m_Client->getUserInventory(
        services::playfab::GetUserInventoryRequest{},
        [this](const services::playfab::GetUserInventoryResult& p_Result)
        {
            // Lowered before the answer is processed, so code reached from there, such as
            // f_CheckEnergy, does not see this read as still pending.
            --m_ReadsInFlight;
            OnUpdateCurrencySuccess(p_Result);
        },
        [this](const services::playfab::PlayFabError& p_Error)
        {
            --m_ReadsInFlight;
            // A later success does not reset this moment, so it marks the latest failure and not
            // the state of the latest read.
            m_LastReadFailure = platform().clock->now();
            onError(p_Error);
        });
}

void CurrencyManager_Manager::OnUpdateCurrencySuccess(
    const services::playfab::GetUserInventoryResult& p_Result)
{
    platform().log->info("Currecny");
    Fragment_Manager& fragments = *Fragment_Manager::m_Instance;
    Player_Manager::m_Instance->m_Berry = balance(p_Result, "BE");
    fragments.m_BeginnerFragment = balance(p_Result, "BF");
    fragments.m_MediocoreFragment = balance(p_Result, "MF");
    fragments.m_AdvanceFragment = balance(p_Result, "AF");
    fragments.m_MasterFragment = balance(p_Result, "MA");
    Energy_Manager::m_Instance->m_EnergyAmount = balance(p_Result, "EN");
    // Comes after the energy balance is stored, so f_CheckEnergy works with the new amount. It
    // receives a pointer into the answer, which is valid only as long as the answer itself. With
    // no "EN" record the check is skipped.
    if (p_Result.virtualCurrencyRechargeTimes)
    {
        const auto found = p_Result.virtualCurrencyRechargeTimes->find("EN");
        if (found != p_Result.virtualCurrencyRechargeTimes->end())
        {
            Energy_Manager::m_Instance->f_CheckEnergy(&found->second);
        }
    }
    UIManager_Manager::m_Instance->f_LoadingFinish();
}

void CurrencyManager_Manager::f_AddVirtualCurrencyRequest(const std::string& p_CurrencyCode, int p_Amount)
{
    UIManager_Manager::m_Instance->f_LoadinStart();
    m_Client->addUserVirtualCurrency(
        services::playfab::AddUserVirtualCurrencyRequest{p_CurrencyCode, p_Amount, std::nullopt},
        [this](const services::playfab::ModifyUserVirtualCurrencyResult& p_Result)
        { OnModifiedInGameCurrency(p_Result); },
        onError);
}

// The amount is sent with the sign it came with; the subtract request supplies the direction.
void CurrencyManager_Manager::f_RemoveVirtualCurrencyRequest(const std::string& p_CurrencyCode, int p_Amount)
{
    UIManager_Manager::m_Instance->f_LoadinStart();
    m_Client->subtractUserVirtualCurrency(
        services::playfab::SubtractUserVirtualCurrencyRequest{p_CurrencyCode, p_Amount, std::nullopt},
        [this](const services::playfab::ModifyUserVirtualCurrencyResult& p_Result)
        { OnModifiedInGameCurrency(p_Result); },
        onError);
}

void CurrencyManager_Manager::OnModifiedInGameCurrency(
    const services::playfab::ModifyUserVirtualCurrencyResult&)
{
    // The result's own content is ignored, since the new read brings every balance and its answer
    // ends the loading overlay.
    f_GetCurrency();
}
