#pragma once
// Mirror of a catalog answer: the items with their prices by currency code. The game keeps it and reads
// nothing from it.
#include "game/backend/SerializableDictionary.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Currency code to whole price.
class c_ItemPrices : public SerializableDictionary<std::string, std::int32_t>
{
public:
    void f_Read(const nlohmann::json& p_Json);
};

// The consumable part of an item; the game keeps none of its fields.
struct c_Consumables
{
    void f_Read(const nlohmann::json&) {}
};

struct c_CatalogDetail
{
    std::string DisplayName;
    std::string ItemId;
    std::string ItemClass;
    std::string CatalogVersion;
    c_ItemPrices VirtualCurrencyPrices;
    std::vector<std::string> Tags;
    std::string CustomData;
    c_Consumables Consumable;
    bool CanBecomeCharacter = false;
    bool IsStackable = false;
    bool IsTradable = false;
    bool IsLimitedEdition = false;
    std::int32_t InitialLimitedEditionCount = 0;

    void f_Read(const nlohmann::json& p_Json);
};

struct c_CatalogList
{
    std::vector<c_CatalogDetail> Catalog;

    void f_Read(const nlohmann::json& p_Json);
};
