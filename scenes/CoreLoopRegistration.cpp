/*
 * Hooks the core loop into the application by creating its services once and hanging them on the
 * frame, busy and state-report callbacks. The callbacks that use the services each hold a shared
 * pointer to them, so the services live as long as the application keeps those callbacks, even if
 * the caller drops the returned pointer.
 */
#include "scenes/CoreLoopRegistration.h"

#include "engine/app/Application.h"
#include "scenes/BackendServices.h"
#include "scenes/CoreLoopServices.h"
#include "scenes/CoreLoopStateReport.h"
#include "services/admob/HouseAdNetwork.h"

#include <chrono>

std::shared_ptr<CoreLoopServices> registerCoreLoop(engine::Application& p_App)
{
    // With no seed in the options the network gets seed 1, a fixed value rather than a random one.
    auto services = std::make_shared<CoreLoopServices>(BackendServices::f_DataFolder(p_App.options()),
                                                       p_App.options().seed.value_or(1), p_App.log());
    p_App.addPreFrameHook([services, &p_App] { services->f_HoldGame(p_App.scene()); });
    // Busy while the ad network has work due now (a load, a show, an outcome on its way to the main loop).
    p_App.addBusyPredicate([services] { return !services->f_Network().waitIdle(std::chrono::milliseconds(0)); });
    p_App.addStateReporter("Start_Gameobject", &CoreLoopStateReport::f_Start);
    p_App.addStateReporter("Gameover_Gameobject", &CoreLoopStateReport::f_Gameover);
    p_App.addStateReporter("PostGameManager_Manager", &CoreLoopStateReport::f_PostGame);
    p_App.addStateReporter("DailyMission_Manager", &CoreLoopStateReport::f_DailyMission);
    p_App.addStateReporter("PopupReward_Manager", &CoreLoopStateReport::f_PopupReward);
    p_App.addStateReporter("AdMobBanner_Gameobject", &CoreLoopStateReport::f_Banner);
    // This reporter needs a scene, and it asks for the current one at each call because the scene
    // can be replaced while the application runs.
    p_App.addStateReporter("AdMobRewardedInter_Gameobject",
                           [&p_App] { return CoreLoopStateReport::f_Rewarded(p_App.scene()); });
    p_App.addStateReporter("HouseAdNetwork",
                           [services] { return CoreLoopStateReport::f_HouseAds(*services); });
    return services;
}
