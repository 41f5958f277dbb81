/*
 * Requests one catalog version and, on success, replaces m_CatalogList as a whole; a failed
 * request is only reported and leaves the earlier catalog in place.
 */
#include "game/backend/PlayerInventory_Manager.h"

#include "game/backend/MirrorReader.h"
#include "game/backend/PlayFab_Error.h"
#include "services/playfab/Client.h"

PlayerInventory_Manager* PlayerInventory_Manager::m_Instance = nullptr;

void PlayerInventory_Manager::awake()
{
    m_Instance = this;
}

void PlayerInventory_Manager::f_GetCatalogList()
{
    services::playfab::GetCatalogItemsRequest request;
    request.catalogVersion = "1.0";
    m_Client->getCatalogItems(
        request,
        [this](const services::playfab::GetCatalogItemsResult& p_Result) { f_OnGetCatalogSuccess(p_Result); },
        [](const services::playfab::PlayFabError& p_Error)
        { PlayFab_Error::m_Instance->f_OnPlayFabError(p_Error); });
}

void PlayerInventory_Manager::f_OnGetCatalogSuccess(const services::playfab::GetCatalogItemsResult& p_Result)
{
    // Filled separately and then moved in, so nothing from an earlier catalog can mix with this
    // answer.
    c_CatalogList loaded;
    loaded.f_Read(MirrorReader::f_Parse(services::playfab::Client::toJsonText(p_Result)));
    m_CatalogList = std::move(loaded);
}
