/*
 * Hands the game's parts to an engine application: shared backend and core-loop services, the main
 * scene's builder, state reporters, an optional bot and a content check. Only the service
 * registrations produce objects up front; scene building and content checking are passed on as
 * callbacks. Both service objects are shared with the scene callback, which gives them to the
 * builders once the match and its screens are in place.
 */
#include "scenes/GameRegistration.h"

#include "engine/app/Application.h"
#include "engine/app/ContentCheck.h"
#include "game/match/MatchCatalog.h"
#include "game/progression/BuffCatalog.h"
#include "game/progression/SkinCatalog.h"
#include "scenes/AutoplayBot.h"
#include "scenes/BackendRegistration.h"
#include "scenes/CoreLoopBuilder.h"
#include "scenes/CoreLoopRegistration.h"
#include "scenes/MainScene.h"
#include "scenes/SceneContentCheck.h"
#include "scenes/StateReport.h"

#include <memory>

void registerGame(engine::Application& p_App)
{
    // The scene callback copies both pointers, so the services stay alive after this function
    // returns, and every build of the scene works with the same two objects.
    std::shared_ptr<BackendServices> backend = registerBackend(p_App);
    std::shared_ptr<CoreLoopServices> coreLoop = registerCoreLoop(p_App);
    // The match and its screens first; the core loop then finds their controls and adds the results (with
    // the retry control) and the banner, which the backend side needs.
    p_App.scenes().registerScene(MainScene::kName,
                                 [&p_App, backend, coreLoop](engine::Scene& p_Scene)
                                 {
                                     // The inner callback refers to the pointers held by the outer
                                     // one. That is enough because f_Build calls it before
                                     // returning and does not keep it.
                                     MainScene::f_Build(p_Scene, p_App.contentDir(),
                                                        [&p_App, &backend, &coreLoop](engine::Scene& p_Built)
                                                        {
                                                            CoreLoopBuilder::f_Build(p_Built, *coreLoop);
                                                            buildBackend(p_App, *backend, p_Built);
                                                        });
                                 });
    p_App.setStartScene(MainScene::kName);

    p_App.addStateReporter("GameManager_Manager", &StateReport::f_GameManager);
    p_App.addStateReporter("Player_GameObject", &StateReport::f_Player);
    p_App.addStateReporter("SpawnManager_Manager", &StateReport::f_SpawnManager);
    p_App.addStateReporter("queue", &StateReport::f_Queue);
    p_App.addStateReporter("Player_Manager", &StateReport::f_PlayerManager);
    p_App.addStateReporter("Audio_Manager", &StateReport::f_AudioManager);

    if (p_App.options().autoplay)
    {
        // Without a seed option the bot gets seed 1. The callback holds the shared pointer, so one
        // bot keeps its state from step to step.
        auto bot = std::make_shared<AutoplayBot>(*p_App.options().autoplay, p_App.options().seed.value_or(1));
        p_App.setAutoplayBot([bot](engine::Application& p_Running) { return bot->f_Step(p_Running); });
    }

    p_App.addContentCheck(
        [](engine::ContentCheck& p_Check)
        {
            // Every string in a list becomes a problem of its own under the file's name; an empty
            // list reports nothing.
            const auto report = [&p_Check](const char* p_File, const std::vector<std::string>& p_Problems)
            {
                for (const std::string& problem : p_Problems)
                {
                    p_Check.problem(p_File, problem);
                }
            };
            const auto path = [&p_Check](const char* p_File)
            { return (p_Check.contentDir() / p_File).string(); };
            report("match.json", MatchCatalog::f_Check(path("match.json"), p_Check.sprites(), p_Check.clips(),
                                                       p_Check.controllers()));
            report("buffs.json", BuffCatalog::f_Check(path("buffs.json"), p_Check.sprites()));
            report("skins.json",
                   SkinCatalog::f_Check(path("skins.json"), p_Check.clips(), p_Check.controllers()));
            SceneContentCheck::f_Check(p_Check);
        });
}
