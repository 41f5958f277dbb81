#pragma once
// What the automation channel's "state" shows of the backend side: each backend singleton's fields under
// their names in the code (records as their fields, date-times as ISO 8601 text, spans in seconds). Nothing
// of a login result beyond the player identifier is shown: the session ticket stays out. A reporter answers
// null while its singleton does not exist.
#include <nlohmann/json.hpp>

class BackendStateReport
{
public:
    static nlohmann::json f_LoginManager();
    static nlohmann::json f_PlayerStatistic();
    static nlohmann::json f_PlayerData();
    static nlohmann::json f_DataParser();
    static nlohmann::json f_Currency();
    static nlohmann::json f_PlayerInventory();
    static nlohmann::json f_LeaderboardManager();
    static nlohmann::json f_Leaderboard();
    static nlohmann::json f_PushNotification();
    static nlohmann::json f_Energy();
    static nlohmann::json f_Timer();
    static nlohmann::json f_Fragment();
    static nlohmann::json f_PowerupUI();
    static nlohmann::json f_PlayFabError();
};
