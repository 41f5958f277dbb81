/*
 * Ties the backend services to the application in two steps. registerBackend creates the services
 * and hands the application its per-frame poll, busy test and state reporters; buildBackend later
 * opens those same services and builds the scene objects that use them. The second step needs the
 * object returned by the first.
 */
#include "scenes/BackendRegistration.h"

#include "engine/app/Application.h"
#include "game/backend/LoginManager_Manager.h"
#include "scenes/BackendScene.h"
#include "scenes/BackendServices.h"
#include "scenes/BackendStateReport.h"

std::shared_ptr<BackendServices> registerBackend(engine::Application& p_App)
{
    auto services = std::make_shared<BackendServices>();
    // Both lambdas hold a shared_ptr copy, so the services live as long as the application keeps
    // the hooks, even if the caller drops its own pointer.
    p_App.addPreFrameHook([services] { services->f_Poll(); });
    p_App.addBusyPredicate(
        [services]
        {
            // Looked up on each call, since the login component does not exist until a scene has
            // been built.
            const LoginManager_Manager* login = LoginManager_Manager::m_Instance;
            return services->f_Busy() || (login != nullptr && login->m_SigningIn);
        });
    p_App.addStateReporter("PlayFab_Error", &BackendStateReport::f_PlayFabError);
    p_App.addStateReporter("LoginManager_Manager", &BackendStateReport::f_LoginManager);
    p_App.addStateReporter("PlayerStatistic_Manager", &BackendStateReport::f_PlayerStatistic);
    p_App.addStateReporter("PlayerData_Manager", &BackendStateReport::f_PlayerData);
    p_App.addStateReporter("DataParser", &BackendStateReport::f_DataParser);
    p_App.addStateReporter("CurrencyManager_Manager", &BackendStateReport::f_Currency);
    p_App.addStateReporter("PlayerInventory_Manager", &BackendStateReport::f_PlayerInventory);
    p_App.addStateReporter("LeaderboardManager_Manager", &BackendStateReport::f_LeaderboardManager);
    p_App.addStateReporter("Leaderboard_Manager", &BackendStateReport::f_Leaderboard);
    p_App.addStateReporter("PushNotification_GameObject", &BackendStateReport::f_PushNotification);
    p_App.addStateReporter("Energy_Manager", &BackendStateReport::f_Energy);
    p_App.addStateReporter("Timer_Manager", &BackendStateReport::f_Timer);
    p_App.addStateReporter("Fragment_Manager", &BackendStateReport::f_Fragment);
    p_App.addStateReporter("PowerupUI_Manager", &BackendStateReport::f_PowerupUI);
    return services;
}

void buildBackend(engine::Application& p_App, BackendServices& p_Services, engine::Scene& p_Scene)
{
    // Opened first, because f_Build takes the client and the other service pointers from
    // p_Services and stores them in the components.
    p_Services.f_Open(p_App.options(), BackendServices::f_DataFolder(p_App.options()), p_App.log());
    BackendScene::f_Build(p_Scene, p_Services);
}
