/*
 * Builds a small scene in code and keeps it moving with two endless routines. build() creates the
 * camera, sprites and labels, ties the play button to a DemoCounter, finishes the scene and then
 * starts the routines under the name "demo". registerWith() hands build() to the application as
 * the start scene and adds a state reporter that reads the counter back out of the current scene.
 */
#include "scenes/demo/DemoScene.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ControllerLibrary.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "scenes/demo/DemoCounter.h"

#include <nlohmann/json.hpp>

namespace demo
{

namespace
{

// Sweeps the enemy between two points, one tween each way.
engine::Routine ie_Patrol(engine::Scene* p_Scene, engine::GameObject* p_Enemy)
{
    const engine::Vec3 left{-2.2f, -2.0f, 0.0f};
    const engine::Vec3 right{2.2f, -2.0f, 0.0f};
    // The enemy is built at the left point, so the first leg goes right.
    bool toRight = true;
    while (true)
    {
        p_Scene->tweens().moveTo(p_Enemy, toRight ? right : left, 1.2f, "patrol");
        // The wait is longer than the 1.2 given to the tween, so a move ends before the next one
        // starts, with a rest of about 0.3 seconds at either end.
        co_await engine::Seconds{1.5};
        toRight = !toRight;
    }
}

// Shows the scene's play time, once a second.
engine::Routine ie_Clock(engine::Scene* p_Scene, engine::Label* p_Label)
{
    while (true)
    {
        // The cast drops the fraction before the split: a time of 125.7 becomes 125, shown as the
        // pair 2 and 5.
        const int seconds = static_cast<int>(p_Scene->time().time);
        p_Label->text = engine::NumberFormat::pair(seconds / 60, seconds % 60);
        co_await engine::Seconds{1.0};
    }
}

// The parent may be any node, not just the canvas: build() also hangs the button's caption on the
// button, with a position relative to it. The box height follows the font size, so size 40 gives
// 64. It returns the object, and callers that need the text fetch the Label from it.
engine::GameObject* makeLabel(engine::Scene& scene, engine::GameObject* canvas, const char* name,
                              engine::Vec3 position, const char* text, int size)
{
    engine::GameObject* object = scene.createObject(name, canvas);
    object->transform().setLocalPosition(position);
    object->addComponent<engine::UiRect>()->size = {680, static_cast<float>(size) * 1.6f};
    auto* label = object->addComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    return object;
}

} // namespace

void DemoScene::build(engine::Scene& scene)
{
    engine::Platform& platform = scene.platform();

    engine::GameObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->transform().setLocalPosition({0.0f, 0.0f, -45.0f});
    cameraObject->addComponent<engine::Camera>()->background = {0.08f, 0.07f, 0.12f, 1.0f};

    auto* backdrop = scene.createObject("Backdrop")->addComponent<engine::SpriteRenderer>();
    backdrop->sprite = "bg_normal";
    backdrop->size = {7.2f, 12.8f};
    backdrop->order = -10;

    engine::GameObject* enemy = scene.createObject("Enemy");
    // This is the left point of ie_Patrol; change both together, or the first sweep starts from
    // somewhere else.
    enemy->transform().setLocalPosition({-2.2f, -2.0f, 0.0f});
    enemy->addComponent<engine::SpriteRenderer>()->sprite = "enemy_normal_idle";

    engine::GameObject* hero = scene.createObject("Hero");
    hero->transform().setLocalPosition({0.0f, -2.0f, 0.0f});
    auto* heroSprite = hero->addComponent<engine::SpriteRenderer>();
    heroSprite->sprite = "hero_default_idle";
    heroSprite->order = 1;
    // The hero's idle loop comes from his animation controller; without it he stands still.
    auto* animator = hero->addComponent<engine::Animator>();
    // A missing library and an unknown name both end in a null controller and take the same path
    // below, which stays silent when there is no log.
    if (const engine::AnimatorController* controller =
            platform.controllers != nullptr ? platform.controllers->find("hero_default") : nullptr)
    {
        animator->setController(controller);
    }
    else if (platform.log != nullptr)
    {
        platform.log->info("demo: no animation controller \"hero_default\" yet; the hero stands still");
    }

    engine::GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    makeLabel(scene, canvas, "TitleLabel", {0, 480, 0}, "SIDESTRIKE", 72);
    engine::GameObject* clock = makeLabel(scene, canvas, "ClockLabel", {0, 390, 0}, "00:00", 40);
    engine::GameObject* clicks = makeLabel(scene, canvas, "ClicksLabel", {0, -330, 0}, "Clicks: 0", 36);

    engine::GameObject* playButton = scene.createObject("PlayButton", canvas);
    playButton->transform().setLocalPosition({0.0f, -470.0f, 0.0f});
    playButton->addComponent<engine::UiRect>()->size = {360, 120};
    playButton->addComponent<engine::Image>()->sprite = "ui_button_primary_normal";
    auto* button = playButton->addComponent<engine::Button>();
    auto* sound = playButton->addComponent<engine::AudioSource>();
    // With no clip library the source keeps its default clip, yet the counter still receives the
    // source and calls play() on it.
    if (platform.clips != nullptr)
    {
        sound->clip = platform.clips->find("click");
    }
    makeLabel(scene, playButton, "PlayButtonLabel", {0, 0, 0}, "PLAY", 48);

    auto* counter = playButton->addComponent<DemoCounter>();
    counter->m_Label = clicks->getComponent<engine::Label>();
    counter->m_Sound = sound;
    button->onClick.addListener([counter] { counter->f_Click(); });

    scene.finishBuilding();
    // Both routines keep raw pointers and never test them, so the scene, the enemy and the clock
    // label must live as long as the routines run.
    scene.scheduler().start(ie_Patrol(&scene, enemy), "demo");
    scene.scheduler().start(ie_Clock(&scene, clock->getComponent<engine::Label>()), "demo");
}

void DemoScene::registerWith(engine::Application& app)
{
    app.scenes().registerScene(std::string(kName), &DemoScene::build);
    app.setStartScene(std::string(kName));
    // The reporter looks up the scene and counter afresh on each call, so it holds no pointer into
    // a scene that has been replaced. It keeps a reference to the application, and gives JSON null
    // when there is no scene or no counter in it.
    app.addStateReporter("DemoScene", [&app]() -> nlohmann::json {
        engine::Scene* scene = app.scene();
        const DemoCounter* counter = scene != nullptr ? scene->findComponent<DemoCounter>() : nullptr;
        if (counter == nullptr)
        {
            return nullptr;
        }
        return {{"m_Clicks", counter->m_Clicks}, {"time", scene->time().time}, {"frameCount", scene->time().frameCount}};
    });
}

} // namespace demo
