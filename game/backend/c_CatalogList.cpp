/*
 * Copies a catalog answer into the records member by member, pairing each JSON name with the field
 * of the same name through MirrorReader. The price map differs: its member names are not fixed, so
 * it walks whatever codes the object holds.
 */
#include "game/backend/c_CatalogList.h"

#include "game/backend/MirrorReader.h"

void c_ItemPrices::f_Read(const nlohmann::json& p_Json)
{
    for (const auto& [code, member] : p_Json.items())
    {
        // Declared inside the loop, so each code starts from 0 and cannot inherit the price before
        // it.
        std::int32_t price = 0;
        MirrorReader::f_Read(p_Json, code.c_str(), price);
        // The map is not cleared first: reading {"BB": 10} into a map holding AA = 5 leaves both
        // codes.
        insert_or_assign(code, price);
    }
}

void c_CatalogDetail::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "DisplayName", DisplayName);
    MirrorReader::f_Read(p_Json, "ItemId", ItemId);
    MirrorReader::f_Read(p_Json, "ItemClass", ItemClass);
    MirrorReader::f_Read(p_Json, "CatalogVersion", CatalogVersion);
    MirrorReader::f_Read(p_Json, "VirtualCurrencyPrices", VirtualCurrencyPrices);
    MirrorReader::f_Read(p_Json, "Tags", Tags);
    MirrorReader::f_Read(p_Json, "CustomData", CustomData);
    MirrorReader::f_Read(p_Json, "Consumable", Consumable);
    MirrorReader::f_Read(p_Json, "CanBecomeCharacter", CanBecomeCharacter);
    MirrorReader::f_Read(p_Json, "IsStackable", IsStackable);
    MirrorReader::f_Read(p_Json, "IsTradable", IsTradable);
    MirrorReader::f_Read(p_Json, "IsLimitedEdition", IsLimitedEdition);
    MirrorReader::f_Read(p_Json, "InitialLimitedEditionCount", InitialLimitedEditionCount);
}

void c_CatalogList::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "Catalog", Catalog);
}
