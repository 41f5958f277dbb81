#pragma once
// What the automation channel's "state" shows of the core loop: the countdown, the game-over hand-off, the
// results panel, the daily missions with their rows, the reward popup, the ad placements and the house ad
// network's card (with whether the game underneath is held). A reporter answers null while its singleton
// does not exist.
#include <nlohmann/json.hpp>

namespace engine
{
class Scene;
}

class CoreLoopServices;

class CoreLoopStateReport
{
public:
    static nlohmann::json f_Start();
    static nlohmann::json f_Gameover();
    static nlohmann::json f_PostGame();
    static nlohmann::json f_DailyMission();
    static nlohmann::json f_PopupReward();
    static nlohmann::json f_Banner();
    static nlohmann::json f_Rewarded(const engine::Scene* p_Scene);
    static nlohmann::json f_HouseAds(const CoreLoopServices& p_Services);
};
