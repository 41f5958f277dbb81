#pragma once
// What the automation channel's "state" shows of the match: each singleton's fields under their names in the
// code (enumerations as integers), and the queue of active enemies front to back. A reporter answers null
// while its singleton does not exist.
#include <nlohmann/json.hpp>

class StateReport
{
public:
    static nlohmann::json f_GameManager();
    static nlohmann::json f_Player();
    static nlohmann::json f_SpawnManager();
    static nlohmann::json f_Queue();
    static nlohmann::json f_PlayerManager();
    static nlohmann::json f_AudioManager();
};
