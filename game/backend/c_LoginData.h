#pragma once
// Mirror of a login result and its parts, fields in the answer's order. Only PlayFabId is read by the game;
// the record lives in memory only and is never logged, reported or stored (it holds the session ticket).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct c_EntityKey
{
    std::string Id;
    std::string Type;
    std::string TypeString;

    void f_Read(const nlohmann::json& p_Json);
};

struct c_EntityToken
{
    std::string EntityToken;
    std::string TokenExpiration;
    c_EntityKey Entity;

    void f_Read(const nlohmann::json& p_Json);
};

struct c_UserSetting
{
    bool NeedsAttribution = false;
    bool GatherDeviceInfo = false;
    bool GatherFocusInfo = false;

    void f_Read(const nlohmann::json& p_Json);
};

struct c_TreatmentAssignment
{
    std::vector<std::string> Variants;
    std::vector<std::string> Variables;

    void f_Read(const nlohmann::json& p_Json);
};

struct c_LoginData
{
    std::string SessionTicket;
    std::string PlayFabId;
    std::string NewlyCreated;
    c_UserSetting SettingsForUser;
    std::string LastLoginTime;
    c_EntityToken EntityToken;
    c_TreatmentAssignment TreatmentAssignment;

    void f_Read(const nlohmann::json& p_Json);
};
