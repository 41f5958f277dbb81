#pragma once
// Loads the backend's item catalog (version "1.0") on request and keeps it; nothing in the game reads it yet.
#include "engine/core/Component.h"
#include "game/backend/c_CatalogList.h"

namespace services::playfab
{
class Client;
struct GetCatalogItemsResult;
} // namespace services::playfab

class PlayerInventory_Manager : public engine::Behaviour<PlayerInventory_Manager>
{
public:
    static PlayerInventory_Manager* m_Instance;

    c_CatalogList m_CatalogList;
    // The backend client, set by the scene builder.
    services::playfab::Client* m_Client = nullptr;

    void awake() override;

    void f_GetCatalogList();
    void f_OnGetCatalogSuccess(const services::playfab::GetCatalogItemsResult& p_Result);
};
