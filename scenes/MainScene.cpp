/*
 * Assembles the playable scene by creating objects, attaching components and filling in the
 * pointers between them. The managers come first, because the world builder writes lanes and enemy
 * templates straight into them; the effects then need the world's camera rig and hero, and the
 * screen layout supplies the nodes that the HUD, the menu and the control bindings look up by
 * name. A missing node, controller or library ends the build with a ContentError. Only when
 * everything is linked does the scene finish building, and the equipped skin goes on last.
 */
#include "scenes/MainScene.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ControllerLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/match/ContentError.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/MatchCatalog.h"
#include "game/match/Player_GameObject.h"
#include "game/match/ShadowPlayer_GameObject.h"
#include "game/match/SpawnManager_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/CameraGameObject_GameObject.h"
#include "game/presentation/FX_Manager.h"
#include "game/presentation/MainMenuManager_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/presentation/objectpooler/Explosion_Manager.h"
#include "game/presentation/objectpooler/Tap_Manager.h"
#include "game/progression/BuffCatalog.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/DailyMission_Manager.h"
#include "game/progression/SkinCatalog.h"
#include "game/progression/Wardobe_Manager.h"
#include "scenes/EffectsBuilder.h"
#include "scenes/UiLayout.h"

namespace
{
// Lanes count down from -50 to -55, so all six keep a higher order than the backdrops at -100,
// while enemies and hero stay higher than the lanes.
constexpr int kBackdropOrder = -100;
constexpr int kLaneOrder = -50;
constexpr int kEnemyOrder = 10;
constexpr int kHeroOrder = 20;
// wireHud looks up HPIcon0 to HPIcon4 from this count; kWiredNodes in SceneContentCheck lists the
// same names and has to change along with it.
constexpr int kHealthIcons = 5;

// The clip library and controller library the app provides; a scene without them is misconfigured.
const engine::ClipLibrary& clips(engine::Scene& p_Scene)
{
    if (p_Scene.platform().clips == nullptr)
    {
        throw ContentError("the main scene needs the clip library");
    }
    return *p_Scene.platform().clips;
}

const engine::ControllerLibrary& controllers(engine::Scene& p_Scene)
{
    if (p_Scene.platform().controllers == nullptr)
    {
        throw ContentError("the main scene needs the animation controller library");
    }
    return *p_Scene.platform().controllers;
}

// Never returns null: an unknown name throws, so callers can pass the result straight to
// setController. The controller itself stays in the library, and the pointer is valid only as long
// as the library keeps it.
const engine::AnimatorController* controller(engine::Scene& p_Scene, const std::string& p_Name)
{
    const engine::AnimatorController* found = controllers(p_Scene).find(p_Name);
    if (found == nullptr)
    {
        throw ContentError("content/animation: no controller named \"" + p_Name + "\"");
    }
    return found;
}

// The renderer sits on a new child called "Picture", not on p_Parent. Code that needs the renderer
// must therefore keep the returned pointer rather than ask the parent for the component.
engine::SpriteRenderer* picture(engine::Scene& p_Scene, engine::GameObject* p_Parent,
                                const std::string& p_Sprite, int p_Order)
{
    auto* sprite = p_Scene.createObject("Picture", p_Parent)->addComponent<engine::SpriteRenderer>();
    sprite->sprite = p_Sprite;
    sprite->order = p_Order;
    return sprite;
}

engine::GameObject* anchor(engine::Scene& p_Scene, const std::string& p_Name, engine::GameObject* p_Parent,
                           engine::Vec3 p_Position)
{
    engine::GameObject* object = p_Scene.createObject(p_Name, p_Parent);
    object->transform().setPosition(p_Position);
    return object;
}

// Carries the pointers that later build steps need out of buildWorld. It holds plain pointers to
// objects created in the scene, so copying or dropping a World neither copies nor destroys
// anything there.
struct World
{
    engine::Camera* camera = nullptr;
    CameraGameObject_GameObject* rig = nullptr;
    Player_GameObject* hero = nullptr;
    engine::GameObject* normal = nullptr;
    engine::GameObject* fever = nullptr;
};

// Besides returning the World, it fills the lane lists of p_Match and the spawn points, parent
// object and templates of p_Spawner. Lists are appended to, so it expects them to be empty and to
// be called once per scene.
World buildWorld(engine::Scene& p_Scene, const MatchTuning& p_Tuning, GameManager_Manager& p_Match,
                 SpawnManager_Manager& p_Spawner)
{
    World world;
    engine::GameObject* rigObject = anchor(p_Scene, "CameraRig", nullptr, engine::Vec3(0.0f, 0.0f, -45.0f));
    engine::GameObject* cameraObject = p_Scene.createObject("MainCamera", rigObject);
    world.camera = cameraObject->addComponent<engine::Camera>();
    world.camera->background = engine::Color{0.106f, 0.078f, 0.125f, 1.0f};
    world.rig = cameraObject->addComponent<CameraGameObject_GameObject>();
    world.rig->m_Parent = rigObject;

    world.normal = p_Scene.createObject("NormalEnviorment");
    picture(p_Scene, world.normal, "bg_normal", kBackdropOrder);
    world.fever = p_Scene.createObject("FeverEnviorment");
    picture(p_Scene, world.fever, "bg_fever", kBackdropOrder);
    world.fever->setActive(false);

    engine::GameObject* lines = p_Scene.createObject("Lines");
    // The tuning must supply six positions per side. Index 0 is the front lane: it gets its own
    // marker and order -50, while lane 3, for example, gets -53. Both lists are pushed in step, so
    // one index names the same lane on the left and the right.
    for (int i = 0; i < 6; ++i)
    {
        const std::string n = std::to_string(i);
        const std::string ledge = i == 0 ? "lane_marker_front" : "lane_marker";
        p_Match.m_LeftGrids.push_back(anchor(p_Scene, "LeftGrid" + n, lines, p_Tuning.m_LeftGrids[i]));
        picture(p_Scene, p_Match.m_LeftGrids.back(), ledge, kLaneOrder - i);
        p_Match.m_RightGrids.push_back(anchor(p_Scene, "RightGrid" + n, lines, p_Tuning.m_RightGrids[i]));
        picture(p_Scene, p_Match.m_RightGrids.back(), ledge, kLaneOrder - i);
    }
    // Index 0 is the right side and index 1 the left, matching the order of the positions in the
    // tuning.
    p_Spawner.m_SpawnPosition = {anchor(p_Scene, "SpawnRight", lines, p_Tuning.m_SpawnPosition[0]),
                                 anchor(p_Scene, "SpawnLeft", lines, p_Tuning.m_SpawnPosition[1])};
    p_Spawner.m_Parents = p_Scene.createObject("Enemies");

    // The order matters: the normal template lands at index 0 of m_ListEnemyPrefabs and the
    // inverse one at index 1. The enum value is used directly as the index into the tuning's enemy
    // table.
    for (Enumerator::ENEMY_TYPE type : {Enumerator::ENEMY_TYPE::NORMAL, Enumerator::ENEMY_TYPE::INVERSE})
    {
        const MatchTuning::EnemyTemplate& values = p_Tuning.m_Enemies[static_cast<std::size_t>(type)];
        // Templates stay inactive; the spawner copies them.
        engine::GameObject* object =
            p_Scene.createObject(type == Enumerator::ENEMY_TYPE::NORMAL ? "EnemyNormal" : "EnemyInverse");
        auto* enemy = object->addComponent<Enemy_GameObject>();
        p_Tuning.f_ApplyEnemy(*enemy, type);
        // The enemy's picture is a child object while its animator sits on the enemy itself,
        // unlike the hero, which carries both on one object.
        enemy->m_Sp = picture(p_Scene, object, values.m_Sprite, kEnemyOrder);
        enemy->m_Animator = object->addComponent<engine::Animator>();
        enemy->m_Animator->setController(controller(p_Scene, values.m_Controller));
        object->setActive(false);
        p_Spawner.m_ListEnemyPrefabs.push_back(enemy);
    }

    engine::GameObject* heroObject = anchor(p_Scene, "Hero", nullptr, p_Tuning.m_HeroPosition);
    world.hero = heroObject->addComponent<Player_GameObject>();
    p_Tuning.f_ApplyPlayer(*world.hero, clips(p_Scene));
    // The hero's animation sets key the picture on the hero object itself.
    world.hero->m_SpriteRenderer = heroObject->addComponent<engine::SpriteRenderer>();
    world.hero->m_SpriteRenderer->sprite = "hero_default_idle";
    world.hero->m_SpriteRenderer->order = kHeroOrder;
    world.hero->m_Animator = heroObject->addComponent<engine::Animator>();
    world.hero->m_NormalEnviorment = world.normal;
    world.hero->m_FeverEnviorment = world.fever;

    // The shadow starts at the hero's position at 0.4 of its size, with order 19, between the
    // enemies' 10 and the hero's 20. Its tint is the camera's background colour at 0.6 opacity,
    // and it stays inactive after the build.
    engine::GameObject* shadow = anchor(p_Scene, "ShadowHero", nullptr, p_Tuning.m_HeroPosition);
    shadow->addComponent<ShadowPlayer_GameObject>();
    shadow->transform().setLocalScale(engine::Vec3(0.4f, 0.4f, 1.0f));
    auto* shadowPicture = picture(p_Scene, shadow, "hero_default_idle", kHeroOrder - 1);
    shadowPicture->color = engine::Color{0.106f, 0.078f, 0.125f, 0.6f};
    shadow->setActive(false);
    return world;
}

// The listeners outlive this call. They refer to the components themselves, which must exist for
// as long as the buttons can fire, while the local pausePanel pointer is captured by value because
// the variable is gone once the function returns.
void bindControls(const UiLayout& p_Ui, GameManager_Manager& p_Match, Player_GameObject& p_Hero,
                  MainMenuManager_Manager& p_Menu, Audio_Manager& p_Audio)
{
    engine::GameObject* pausePanel = p_Ui.f_Object("PausePanel");
    // Taps count on release over the play area; the HUD controls above it take their own taps.
    p_Ui.f_Button("TapSurface")->onClick.addListener([&p_Hero] { p_Hero.f_TapAttack(); });
    p_Ui.f_Button("PauseButton")
        ->onClick.addListener(
            [&p_Match, pausePanel]
            {
                p_Match.f_Pause();
                pausePanel->setActive(true);
            });
    p_Ui.f_Button("ResumeButton")
        ->onClick.addListener(
            [&p_Match, pausePanel]
            {
                pausePanel->setActive(false);
                p_Match.f_Unpause();
            });
    // Going home from the pause panel hides the panel first, then lets the match return home, and
    // only then sets up the menu again.
    p_Ui.f_Button("HomeButton")
        ->onClick.addListener(
            [&p_Match, &p_Menu, pausePanel]
            {
                pausePanel->setActive(false);
                p_Match.f_BackToHome();
                p_Menu.f_Initialize();
            });
    // The play control and the continue's accept control are the core loop's: the countdown and the rewarded
    // advertisement stand in front of them (CoreLoopBuilder).
    // Declining is a second game-over call: it hides the offer and ends the match.
    p_Ui.f_Button("ContinueDeclineButton")->onClick.addListener([&p_Match] { p_Match.f_GameOver(); });
    p_Ui.f_Button("MuteButton")->onClick.addListener([&p_Audio] { p_Audio.f_ToggleMute(); });
}

void wireHud(const UiLayout& p_Ui, UIManager_Manager& p_Hud, const World& p_World)
{
    p_Hud.m_FeverFillBar = p_Ui.f_Image("FeverFill");
    p_Hud.m_NormalFillBar = p_Ui.f_Image("NormalFill");
    p_Hud.m_ComboCount = p_Ui.f_Label("ComboText");
    p_Hud.m_Score = p_Ui.f_Label("ScoreText");
    p_Hud.m_BerryPriceText = p_Ui.f_Label("BerryText");
    // Icons are pushed in ascending order, so the position in m_HPIcon equals the number in the
    // node's name. Each node must carry an animator, or the lookup throws.
    for (int i = 0; i < kHealthIcons; ++i)
    {
        p_Hud.m_HPIcon.push_back(p_Ui.f_Animator("HPIcon" + std::to_string(i)));
    }
    p_Hud.m_ContinueTimerFill = p_Ui.f_Image("ContinueRing");
    p_Hud.m_Combo = p_Ui.f_Object("ComboGroup");
    p_Hud.m_NormalBar = p_Ui.f_Object("NormalBar");
    p_Hud.m_FeverBar = p_Ui.f_Object("FeverBar");
    p_Hud.m_LoadingScreen = p_Ui.f_Object("LoadingScreen");
    // The front enemy draws the attack timer itself, so the HUD's own timer gauge is not laid out; only its
    // sprites and anchors are set.
    p_Hud.m_UICam = p_World.camera;
    p_Hud.m_TimerType = {"ui_timer_fill_0", "ui_timer_fill_1", "ui_timer_fill_2"};
}
} // namespace

// Runs in dependency order: tuning, managers, world, effects, screens, records, bindings, p_More,
// finish, skin. Any ContentError passes through to the caller, and there is no rollback of the
// objects created up to that point.
void MainScene::f_Build(engine::Scene& p_Scene, const std::filesystem::path& p_ContentDir,
                        const std::function<void(engine::Scene&)>& p_More)
{
    auto path = [&p_ContentDir](const char* p_File) { return (p_ContentDir / p_File).string(); };
    // Loading comes before the first createObject call, so a match.json that the loader rejects
    // leaves the scene untouched.
    const MatchTuning tuning = MatchCatalog::f_Load(path("match.json"));

    engine::GameObject* managers = p_Scene.createObject("Managers");
    auto* match = managers->addComponent<GameManager_Manager>();
    auto* spawner = managers->addComponent<SpawnManager_Manager>();
    auto* hud = managers->addComponent<UIManager_Manager>();
    auto* audio = managers->addComponent<Audio_Manager>();
    auto* profile = managers->addComponent<Player_Manager>();
    auto* menu = managers->addComponent<MainMenuManager_Manager>();
    auto* fx = managers->addComponent<FX_Manager>();
    auto* wardrobe = managers->addComponent<Wardobe_Manager>();
    managers->addComponent<DailyMission_Manager>();
    tuning.f_ApplyMatch(*match);

    audio->m_BgmSource = p_Scene.createObject("Music", managers)->addComponent<engine::AudioSource>();
    audio->m_BgmSource->loop = true;
    audio->m_OneShotSource =
        p_Scene.createObject("SoundEffects", managers)->addComponent<engine::AudioSource>();

    // The match and spawner must already exist here, since the world builder pushes its lanes and
    // templates into them. The hero comes back in the World and is linked to the match afterwards.
    World world = buildWorld(p_Scene, tuning, *match, *spawner);
    match->m_Player = world.hero;

    EffectsBuilder effects(p_Scene, path("effects.json"));
    effects.f_SetCamera(*world.rig);
    // The strike effects are given the front lane's positions, index 0 on either side.
    effects.f_BuildStrikeEffects(*fx, tuning.m_LeftGrids[0], tuning.m_RightGrids[0]);
    effects.f_BuildHeroEffects(*world.hero);
    engine::GameObject* pooled = p_Scene.createObject("PooledEffects");
    auto* taps = pooled->addComponent<Tap_Manager>();
    taps->m_UiCam = world.camera;
    effects.f_BuildPools(*taps, *pooled->addComponent<Explosion_Manager>(), pooled);

    // The controller library is dereferenced by the helper, so a scene without one fails here even
    // if the layout names no animator.
    const UiLayout ui = UiLayout::f_Build(p_Scene, path("layout.json"), &controllers(p_Scene));
    wireHud(ui, *hud, world);
    // StateReport::f_GameManager reads these four pointers without a null test. f_Object throws
    // instead of returning null, which guarantees they are set by the time the build succeeds.
    match->m_GamePlayUI = ui.f_Object("GamePlayUI");
    match->m_HpUI = ui.f_Object("HpUI");
    match->m_GameOverUI = ui.f_Object("GameOverUI");
    match->m_ContinueMenu = ui.f_Object("ContinueMenu");
    // The same node also serves as the HUD's m_Combo object, so "ComboGroup" needs an animator in
    // the layout.
    world.hero->m_CombAnim = ui.f_Animator("ComboGroup");
    menu->m_MainMenuObject = ui.f_Object("MainMenu");
    menu->m_HowToPlay = ui.f_Object("HowToPlay");
    menu->m_Upgrade = ui.f_Object("UpgradePanel");
    // The list gets the icon's image, not the "MuteButton" node that takes the tap.
    audio->m_MuteButton = {ui.f_Image("MuteIcon")};
    audio->m_MuteSprite = "icon_sound_off";
    audio->m_UnmuteSprite = "icon_sound_on";

    engine::GameObject* records = p_Scene.createObject("Records");
    // Every buff record is created under "Records", but only those whose type value is at most
    // FEVERTIME join the match's upgrade list. The test relies on the numeric order of
    // UPGRADE_TYPE, so moving or inserting enum values changes which buffs count as upgrades.
    for (Buff_GameObject* buff : BuffCatalog::f_Load(p_Scene, records, path("buffs.json")))
    {
        if (static_cast<int>(buff->m_UpgradeType) <= static_cast<int>(Enumerator::UPGRADE_TYPE::FEVERTIME))
        {
            match->m_ListUpgrade.push_back(buff);
        }
    }
    wardrobe->m_Clothes =
        SkinCatalog::f_Load(p_Scene, records, path("skins.json"), clips(p_Scene), controllers(p_Scene));

    Player_GameObject* hero = world.hero;
    // Two listeners hang on the same event: this one runs the hero's own revive handling, and the
    // next one triggers the animation. Both copy the hero pointer, because the local variable ends
    // with this function.
    hero->m_OnRevived.addListener([hero] { hero->f_OnRevived(); });
    // The revive beat of the hero's animation set, and its idle voice lines.
    hero->m_OnRevived.addListener([hero] { hero->m_Animator->setTrigger("Revive"); });
    hero->m_Animator->bindEvent("f_PlayFXAudio", [hero] { hero->f_PlayFXAudio(); });
    hero->m_OnAbsoluteHit = [hero](float p_ScaleX) { hero->f_OnAbsoluteHit(p_ScaleX); };
    bindControls(ui, *match, *hero, *menu, *audio);
    // The extra parts come after the screens and bindings, so they can find existing nodes, and
    // before finishBuilding, so their components are linked in time. An empty function is skipped.
    if (p_More)
    {
        p_More(p_Scene);
    }

    p_Scene.finishBuilding();
    // The equipped skin is read from the profile only now, after finishBuilding, and not when the
    // profile component is created.
    wardrobe->f_WearSkin(profile->m_EquipedClothes);
}
