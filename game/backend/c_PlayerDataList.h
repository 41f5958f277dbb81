#pragma once
// Mirror of a player-data answer: every key with its record (value, last update, permission) as the backend
// returns it, and the data version as text.
#include "game/backend/SerializableDictionary.h"

#include <nlohmann/json.hpp>
#include <string>

struct c_DataDetails
{
    std::string Value;
    std::string LastUpdated;
    std::string Permission;

    void f_Read(const nlohmann::json& p_Json);
};

// The key-to-record map of the answer, read from its JSON object.
class c_Data : public SerializableDictionary<std::string, c_DataDetails>
{
public:
    void f_Read(const nlohmann::json& p_Json);
};

struct c_PlayerDataList
{
    c_Data Data;
    std::string DataVersion;

    void f_Read(const nlohmann::json& p_Json);
    nlohmann::json f_ToJson() const;
};
