#pragma once
// The player's six virtual currencies, held by the backend only. A read hands each balance to the component
// that shows and uses it (a code missing from the answer counts as 0) and the energy recharge record to the
// energy display; a spend or a gain is one request followed, on success, by a fresh read. Local balances are
// never changed here. It counts its reads in flight and remembers when the last one failed, so the energy
// countdown can keep to one read at a time and wait after a failure.
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "game/backend/SerializableDictionary.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace services::playfab
{
class Client;
struct GetUserInventoryResult;
struct ModifyUserVirtualCurrencyResult;
} // namespace services::playfab

class CurrencyManager_Manager : public engine::Behaviour<CurrencyManager_Manager>
{
public:
    // Mirror of an inventory answer; the game takes the balances from the answer itself.
    class c_VirtualCurrency : public SerializableDictionary<std::string, std::string>
    {
    };
    struct c_Data
    {
        std::vector<std::string> Inventory;
        c_VirtualCurrency VirtualCurrency;
        SerializableDictionary<std::string, std::string> VirtualCurrencyRechargeTimes;
    };

    static CurrencyManager_Manager* m_Instance;

    c_Data m_InventoryData;
    // The backend client, set by the scene builder.
    services::playfab::Client* m_Client = nullptr;
    // Balance reads sent and not yet answered, and the device-clock moment the last one failed.
    int m_ReadsInFlight = 0;
    engine::DateTime m_LastReadFailure;

    void awake() override;

    void f_GetCurrency();
    void OnUpdateCurrencySuccess(const services::playfab::GetUserInventoryResult& p_Result);
    void f_AddVirtualCurrencyRequest(const std::string& p_CurrencyCode, int p_Amount);
    void f_RemoveVirtualCurrencyRequest(const std::string& p_CurrencyCode, int p_Amount);
    void OnModifiedInGameCurrency(const services::playfab::ModifyUserVirtualCurrencyResult& p_Result);
};
