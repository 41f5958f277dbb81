/*
 * Builds a playable match scene in code and moves it forward in fixed steps for the tests. The
 * constructor prepares the log, the data folder and the services, then build() creates the
 * objects, wires their fields, applies the tuning values and runs one frame so that the components
 * start. After that a test passes time through frames() or seconds() and strikes through the tap
 * helpers, which look at the front enemy to choose a side. The scene works with plain pointers to
 * the fixture's members, so it has to be destroyed before them.
 */
#include "tests/match/MatchFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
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
#include "game/presentation/PostGameManager_Manager.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/backend/PlayerData_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "engine/ui/Button.h"
#include "game/progression/PowerupUI_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/presentation/objectpooler/CasualParticle_Gameobject.h"
#include "game/presentation/objectpooler/Explosion_Manager.h"
#include "game/presentation/objectpooler/PrefabParticle_Gameobject.h"
#include "game/progression/BuffCatalog.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/Clothes_Scriptable.h"
#include "game/progression/DailyMission_Manager.h"
#include "game/progression/Wardobe_Manager.h"

#include <random>
#include <string>

namespace
{
// Sounds are synthesised once per test run; every fixture shares them.
engine::ClipLibrary& sharedClips()
{
    // Created on the first call and never deleted, so clip pointers taken from it stay usable
    // until the process ends, whatever the order of static destruction.
    static engine::ClipLibrary* clips = [] {
        auto* library = new engine::ClipLibrary();
        library->load(engine::ClipLibrary::defaultPath());
        return library;
    }();
    return *clips;
}

// Small controllers with the states, triggers and events the rules rely on, so the tests do not depend on the
// authored animation timings: the hero's "Damage" pose lasts kDamagePose seconds, an enemy's hit sequence
// pushes at once and ends after kHitSequence seconds.
engine::AnimatorController makeController(const std::string& name, const std::string& trigger,
                                          const std::string& state, float duration,
                                          std::vector<engine::AnimationEvent> events)
{
    engine::AnimatorController controller;
    controller.name = name;
    // The order matters: the condition further down names its parameter by index, and this trigger
    // has to stay at index 0.
    controller.parameters.push_back({trigger, engine::ParameterType::Trigger, 0});
    // These three parameters exist so that game code can set them, but no transition uses them and
    // the state does not change.
    controller.parameters.push_back({"Punch", engine::ParameterType::Trigger, 0});
    controller.parameters.push_back({"Combo", engine::ParameterType::Trigger, 0});
    controller.parameters.push_back({"Hit", engine::ParameterType::Int, 0});
    // State 0 has no clip, marked by -1. The state added below becomes number 1 and plays clip 0,
    // and both transitions rely on these numbers.
    controller.states.push_back({"Idle", -1, 1.0f, false});
    engine::AnimationClip clip;
    clip.name = state;
    clip.duration = duration;
    clip.events = std::move(events);
    // The event names are collected before the clip is moved into the controller, since its event
    // list could not be relied on afterwards.
    for (const engine::AnimationEvent& event : clip.events)
    {
        controller.events.push_back(event.name);
    }
    controller.clips.push_back(std::move(clip));
    controller.states.push_back({state, 0, 1.0f, false});
    engine::AnimatorTransition in;
    // The trigger is accepted from any state, but not while the target state is already playing,
    // so a second "Damage" cannot restart the pose.
    in.from = engine::AnimatorTransition::kAnyState;
    in.to = 1;
    in.conditions.push_back({0, engine::ConditionMode::If, 0});
    in.canTransitionToSelf = false;
    engine::AnimatorTransition out;
    out.from = 1;
    out.to = 0;
    // Leaves at exit time 1, the full length of the clip, so the hero's pose is back in Idle after
    // 0.5 s without another trigger.
    out.hasExitTime = true;
    out.exitTime = 1.0f;
    controller.transitions = {in, out};
    // Comes last, once parameters, states, clips, events and transitions are all in place.
    controller.finalize();
    return controller;
}

const engine::AnimatorController& heroController()
{
    // Static because the animators are given its address: one controller serves every fixture and
    // must outlive them all.
    static const engine::AnimatorController controller =
        makeController("test_hero", "Damage", "Damage", MatchFixture::kDamagePose, {});
    return controller;
}

const engine::AnimatorController& enemyController()
{
    // The trigger is "Damage" but the state is "Hit". f_Knockback fires at time 0 and f_getHit at
    // 0.4 s, so a struck enemy stays busy for 24 frames.
    static const engine::AnimatorController controller = makeController(
        "test_enemy", "Damage", "Hit", MatchFixture::kHitSequence,
        {{0.0f, "f_Knockback", -1}, {MatchFixture::kHitSequence, "f_getHit", -1}});
    return controller;
}

// Creates an object that starts switched off, so a test that finds it active knows the game turned
// it on. It also serves for menus and enemy templates; a null parent is used for objects without
// one.
engine::GameObject* effect(engine::Scene& scene, const std::string& name, engine::GameObject* parent)
{
    engine::GameObject* object = scene.createObject(name, parent);
    object->setActive(false);
    return object;
}
} // namespace

MatchFixture::MatchFixture(std::uint64_t seed) : random(seed), tuning(MatchCatalog::f_Load(MatchCatalog::f_DefaultPath()))
{
    // Captured entries let a test search the log after the fact, as the HUD check for "-1" does;
    // with echo off they are only recorded.
    log.setCapture(true);
    log.setEcho(false);
    haptics = std::make_unique<engine::Haptics>(&log);
    audio = std::make_unique<engine::AudioSystem>(&log, false);
    // The same size that tapAt uses by default, so the middle of the screen is at x = 360.
    input.setScreenSize(720, 1280);
    // Real entropy goes only into the folder name, which keeps test processes running side by side
    // apart. Every draw of the match comes from the seeded source instead.
    std::random_device entropy;
    dataDir = std::filesystem::temp_directory_path() / ("sidestrike-match-" + std::to_string(entropy()));
    std::filesystem::create_directories(dataDir);
    // The folder comes before the preferences, which take a pointer to it.
    dataFolder = std::make_unique<engine::DataFolder>(dataDir);
    preferences = std::make_unique<engine::Preferences>(dataFolder.get(), &log);
    services::playfab::ClientSettings settings;
    settings.titleId = "5151";
    // A loopback address, so even a request that was sent would stay on this machine.
    settings.baseUrl = "http://127.0.0.1:9";
    client = std::make_unique<services::playfab::Client>(settings);
    // Last, because the scene is handed pointers to everything created above.
    build();
}

MatchFixture::~MatchFixture()
{
    // The scene goes first, while the log, input, services and tuning still exist. Left to member
    // order, tuning would be destroyed before it, being declared after it.
    scene.reset();
    // The overload with an error code does not report a failed delete by throwing, which matters
    // in a destructor, where an escaping exception ends the process. A folder that cannot be
    // removed simply stays behind.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void MatchFixture::build()
{
    // A bundle of plain pointers without ownership; apart from the shared clips, what they point
    // to belongs to the fixture.
    engine::Platform platform;
    platform.log = &log;
    platform.random = &random;
    platform.input = &input;
    platform.audio = audio.get();
    platform.clips = &sharedClips();
    platform.haptics = haptics.get();
    platform.preferences = preferences.get();
    scene = std::make_unique<engine::Scene>(platform, "KTZ_Composite");
    engine::Scene& s = *scene;

    // Profile, sound, missions.
    s.createObject("Player_Manager")->addComponent<Player_Manager>()->m_Notice = effect(s, "RatingNotice", nullptr);
    engine::GameObject* sound = s.createObject("Audio_Manager");
    auto* audioManager = sound->addComponent<Audio_Manager>();
    audioManager->m_BgmSource = s.createObject("Bgm", sound)->addComponent<engine::AudioSource>();
    audioManager->m_OneShotSource = s.createObject("OneShot", sound)->addComponent<engine::AudioSource>();
    missions = s.createObject("DailyMission_Manager")->addComponent<DailyMission_Manager>();

    // HUD elements the match drives.
    engine::GameObject* canvas = s.createObject("Canvas");
    hud = canvas->addComponent<UIManager_Manager>();
    hud->m_Score = s.createObject("ScoreText", canvas)->addComponent<engine::Label>();
    hud->m_Combo = s.createObject("Combo", canvas);
    hud->m_ComboCount = s.createObject("ComboText", hud->m_Combo)->addComponent<engine::Label>();
    hud->m_NormalBar = s.createObject("NormalBar", canvas);
    hud->m_NormalFillBar = s.createObject("NormalFill", hud->m_NormalBar)->addComponent<engine::Image>();
    hud->m_FeverBar = s.createObject("FeverBar", canvas);
    hud->m_FeverFillBar = s.createObject("FeverFill", hud->m_FeverBar)->addComponent<engine::Image>();
    hud->m_BerryPriceText = s.createObject("BerryText", canvas)->addComponent<engine::Label>();
    hud->m_LoadingScreen = effect(s, "Loading", canvas);
    engine::GameObject* hpUi = s.createObject("HpUI", canvas);
    // Five icons, one for each point of the full health of 5 that the tests expect.
    for (int i = 0; i < 5; ++i)
    {
        auto* icon = s.createObject("Heart" + std::to_string(i), hpUi)->addComponent<engine::Animator>();
        hud->m_HPIcon.push_back(icon);
    }
    engine::GameObject* gamePlay = s.createObject("GamePlayUI", canvas);
    engine::GameObject* gameOver = effect(s, "GameOverUI", canvas);
    engine::GameObject* continueMenu = effect(s, "ContinueMenu", canvas);
    hud->m_ContinueTimerFill = s.createObject("ContinueRing", continueMenu)->addComponent<engine::Image>();
    engine::GameObject* menu = s.createObject("MainMenu", canvas);
    auto* mainMenu = menu->addComponent<MainMenuManager_Manager>();
    mainMenu->m_MainMenuObject = menu;
    mainMenu->m_HowToPlay = effect(s, "HowToPlay", canvas);
    mainMenu->m_Upgrade = effect(s, "Upgrade", canvas);

    // The results panel and the backend components the end of a match reports to. Their client is never
    // polled: the requests stay queued, and the match rules do not wait for answers.
    engine::GameObject* backend = s.createObject("Backend");
    backend->addComponent<PlayerStatistic_Manager>()->m_Client = client.get();
    backend->addComponent<CurrencyManager_Manager>()->m_Client = client.get();
    backend->addComponent<PlayerData_Manager>()->m_Client = client.get();
    backend->addComponent<PowerupUI_Manager>();
    results = s.createObject("PostGameManager_Manager")->addComponent<PostGameManager_Manager>();
    results->m_EndGameUI = effect(s, "ResultsUI", canvas);
    results->m_TotalScore = s.createObject("Score", results->m_EndGameUI)->addComponent<engine::Label>();
    results->m_BerryScore = s.createObject("Berry", results->m_EndGameUI)->addComponent<engine::Label>();
    results->m_Highscore = effect(s, "HighscoreBadge", results->m_EndGameUI);
    results->m_2XButton = s.createObject("DoubleButton", results->m_EndGameUI)->addComponent<engine::Button>();
    results->m_HighScoreClip = sharedClips().find("highscore");

    // Camera rig.
    engine::GameObject* rig = s.createObject("CameraRig");
    rig->transform().setPosition({0.0f, 0.0f, -45.0f});
    auto* camera = s.createObject("MainCamera", rig)->addComponent<CameraGameObject_GameObject>();
    camera->m_Parent = rig;

    // Hit effects: one strike effect per tap-effect number of the skins, the two skin series of four.
    engine::GameObject* fxRoot = s.createObject("FX");
    auto* fx = fxRoot->addComponent<FX_Manager>();
    // The position in each list is the tap-effect number, so all of these lists must grow
    // together.
    for (std::size_t id = 0; id < 6; ++id)
    {
        const std::string n = std::to_string(id);
        fx->m_LeftAttackHitEffect.push_back(effect(s, "HitL" + n, fxRoot));
        fx->m_RightAttackHitEffect.push_back(effect(s, "HitR" + n, fxRoot));
        fx->m_LeftAttackFeverEffect.push_back(effect(s, "FeverL" + n, fxRoot));
        fx->m_RightAttackFeverEffect.push_back(effect(s, "FeverR" + n, fxRoot));
        // Null entries keep the two Borka lists as long as the others, so the same number can
        // index them without an effect behind it.
        fx->m_BorkaLeftEffect.push_back(nullptr);
        fx->m_BorkaRightEffect.push_back(nullptr);
    }
    // The names count from 1 to 4 while the list positions run from 0 to 3.
    for (int step = 1; step <= 4; ++step)
    {
        const std::string n = std::to_string(step);
        fx->m_LeftAndroid.push_back(effect(s, "AndroidL" + n, fxRoot));
        fx->m_RightAndroid.push_back(effect(s, "AndroidR" + n, fxRoot));
        fx->m_LeftNinja.push_back(effect(s, "NinjaL" + n, fxRoot));
        fx->m_RightNinja.push_back(effect(s, "NinjaR" + n, fxRoot));
    }
    fx->m_WoodLeft = effect(s, "WoodL", fxRoot);
    fx->m_WoodRight = effect(s, "WoodR", fxRoot);
    fx->m_LeftBehind = effect(s, "BehindL", fxRoot);
    fx->m_RightBehind = effect(s, "BehindR", fxRoot);

    // Explosion pool: instances that switch themselves off, each under its own timer tag, as the scene's.
    engine::GameObject* explosions = s.createObject("Explosion_Manager");
    auto* explosionPool = explosions->addComponent<Explosion_Manager>();
    explosionPool->m_PoolingParent = explosions;
    for (int i = 0; i < 10; ++i)
    {
        engine::GameObject* blast = effect(s, "Explosion" + std::to_string(i), explosions);
        auto* particle = blast->addComponent<CasualParticle_Gameobject>();
        particle->m_Timer = 0.6f;
        // Gives the IDs 100 to 109, one per instance, so that switching off one explosion does not
        // share a timer with another.
        particle->m_ID = 100 + i;
        blast->addComponent<PrefabParticle_Gameobject>();
        explosionPool->m_PoolingContainer.push_back(blast->getComponent<PrefabParticle_Gameobject>());
    }
    // The first pooled instance is also the only entry of m_Objects, so the same object stands in
    // both lists.
    explosionPool->m_Objects.push_back(explosionPool->m_PoolingContainer.front());

    // The hero with his effects and backdrops.
    engine::GameObject* heroObject = s.createObject("Player");
    heroObject->transform().setPosition(tuning.m_HeroPosition);
    player = heroObject->addComponent<Player_GameObject>();
    player->m_SpriteRenderer = heroObject->addComponent<engine::SpriteRenderer>();
    player->m_Animator = heroObject->addComponent<engine::Animator>();
    player->m_Animator->setController(&heroController());
    tuning.f_ApplyPlayer(*player, sharedClips());
    player->m_CombAnim = s.createObject("ComboAnim", hud->m_Combo)->addComponent<engine::Animator>();
    // The hero's controller is reused because it knows the "Combo" trigger. No transition listens
    // to it, so setting it leaves the animator in Idle.
    player->m_CombAnim->setController(&heroController());
    player->m_Barrier = effect(s, "Barrier", heroObject);
    player->m_BarrierAfterEffect = effect(s, "BarrierBreak", heroObject);
    player->m_Revive = effect(s, "Revive", heroObject);
    player->m_PrecisionLeft = effect(s, "PrecisionLeft", heroObject);
    player->m_PrecisionRight = effect(s, "PrecisionRight", heroObject);
    player->m_FeverGainEffect = effect(s, "FeverGainAura", heroObject);
    player->m_AndroidEffect = effect(s, "AndroidBomb", heroObject);
    player->m_MasterEffect = effect(s, "MasterDodge", heroObject);
    player->m_FeverEffect = effect(s, "FeverAura", heroObject);
    player->m_NormalEnviorment = s.createObject("NormalBackdrop");
    player->m_FeverEnviorment = effect(s, "FeverBackdrop", nullptr);
    // Both callbacks capture the fixture itself, which therefore has to stay at its address as
    // long as the hero can call them. Resetting the scene first in the destructor ensures that.
    player->m_OnRevived.addListener([this] { player->f_OnRevived(); });
    player->m_OnAbsoluteHit = [this](float scale) { player->f_OnAbsoluteHit(scale); };
    effect(s, "Shadow", heroObject)->addComponent<ShadowPlayer_GameObject>();

    // The field: anchors, spawn points, enemy templates.
    engine::GameObject* field = s.createObject("Field");
    engine::GameObject* queue = s.createObject("Enemies", field);
    engine::GameObject* matchObject = s.createObject("GameManager_Manager");
    game = matchObject->addComponent<GameManager_Manager>();
    tuning.f_ApplyMatch(*game);
    game->m_Player = player;
    game->m_GamePlayUI = gamePlay;
    game->m_HpUI = hpUi;
    game->m_GameOverUI = gameOver;
    game->m_ContinueMenu = continueMenu;
    for (std::size_t line = 0; line < 6; ++line)
    {
        engine::GameObject* left = s.createObject("LineL" + std::to_string(line), field);
        left->transform().setPosition(tuning.m_LeftGrids[line]);
        game->m_LeftGrids.push_back(left);
        engine::GameObject* right = s.createObject("LineR" + std::to_string(line), field);
        right->transform().setPosition(tuning.m_RightGrids[line]);
        game->m_RightGrids.push_back(right);
    }
    spawner = s.createObject("SpawnManager_Manager")->addComponent<SpawnManager_Manager>();
    spawner->m_Parents = queue;
    for (std::size_t side = 0; side < 2; ++side)
    {
        engine::GameObject* point = s.createObject("Spawn" + std::to_string(side), field);
        point->transform().setPosition(tuning.m_SpawnPosition[side]);
        spawner->m_SpawnPosition.push_back(point);
    }
    // The position in the prefab list equals the number of the enemy type, because the same
    // counter selects the tuning values and the type.
    for (int type = 0; type < 2; ++type)
    {
        const MatchTuning::EnemyTemplate& values = tuning.m_Enemies[static_cast<std::size_t>(type)];
        // The template stays inactive and is not part of the queue; the enemies of a match are
        // counted in the spawner's own list.
        engine::GameObject* prefab = effect(s, "EnemyTemplate" + std::to_string(type), field);
        auto* enemy = prefab->addComponent<Enemy_GameObject>();
        tuning.f_ApplyEnemy(*enemy, static_cast<Enumerator::ENEMY_TYPE>(type));
        engine::GameObject* picture = s.createObject("Picture", prefab);
        enemy->m_Sp = picture->addComponent<engine::SpriteRenderer>();
        enemy->m_Sp->sprite = values.m_Sprite;
        enemy->m_Animator = prefab->addComponent<engine::Animator>();
        enemy->m_Animator->setController(&enemyController());
        spawner->m_ListEnemyPrefabs.push_back(enemy);
    }

    // Records: buffs and skins, the wardrobe.
    engine::GameObject* content = s.createObject("Content");
    buffs = BuffCatalog::f_Load(s, content, BuffCatalog::f_DefaultPath());
    for (Buff_GameObject* record : buffs)
    {
        // Only lasting upgrades go to the match here. Potions stay in buffs, and a test that wants
        // one worn adds it to m_ListPotion itself.
        if (!record->f_IsPotion())
        {
            game->m_ListUpgrade.push_back(record);
        }
    }
    // Four skins for the powers: ordinary, Crimson, Android, Grand Master (the loader has its own tests).
    const char* series[4][4] = {{"strike_1", "strike_2", "strike_3", "strike_4"},
                                {"crimson_hit_1", "crimson_hit_2", "crimson_hit_3", "crimson_hit_4"},
                                {"android_hit_1", "android_hit_2", "android_hit_3", "android_hit_4"},
                                {"master_hit_1", "master_hit_2", "master_hit_3", "master_hit_4"}};
    // One number serves as skin ID, tap-effect number and row of the clip table, so the rows must
    // keep the order of kCrimson = 1, kAndroid = 2 and kGrandMaster = 3.
    for (int id = 0; id < 4; ++id)
    {
        auto* skin = s.createObject("Skin" + std::to_string(id), content)->addComponent<Clothes_Scriptable>();
        skin->m_ID = id;
        skin->m_TapFXId = id;
        // Only skin 0 is unlocked, the one worn at the start.
        skin->m_Locked = id != 0;
        skin->m_IsCrimson = id == kCrimson;
        skin->m_IsAndroid = id == kAndroid;
        skin->m_IsGrandMaster = id == kGrandMaster;
        for (const char* clip : series[id])
        {
            skin->m_HitAudio.push_back(sharedClips().find(clip));
        }
        skins.push_back(skin);
    }
    wardrobe = s.createObject("Wardobe_Manager")->addComponent<Wardobe_Manager>();
    wardrobe->m_Clothes = skins;

    // Building ends only when every object and reference is in place. The skin is put on next,
    // before the first frame, so the components start with the hero already dressed.
    s.finishBuilding();
    wardrobe->f_WearSkin(0);
    // The first frame starts every component; the main menu opens, as at launch.
    frames(1);
}

void MatchFixture::frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Input moves on before the scene in each frame, so the components see the input state
        // that belongs to that step.
        input.beginFrame();
        scene->step(kFrame);
    }
}

void MatchFixture::seconds(double seconds)
{
    // Rounds to the nearest frame. The float value of 1/60 is slightly too large, so 0.2 s divides
    // to just under 12 and would be cut to 11 frames without the added half.
    frames(static_cast<int>(seconds / kFrame + 0.5));
}

void MatchFixture::tapAt(float x, int screenWidth)
{
    // Set on each tap, so a test that used another width does not affect the next tap with the
    // default one.
    input.setScreenSize(screenWidth, 1280);
    input.beginFrame();
    input.press({x, 900.0f});
    input.release({x, 900.0f});
    // The attack is called directly after the press and release and no scene step runs, so the
    // strike is resolved before any match time passes.
    player->f_TapAttack();
}

bool MatchFixture::correctSideIsRight() const
{
    const Enemy_GameObject* enemy = front();
    // An enemy exactly above or below the hero counts as standing on the right.
    const bool standsRight =
        enemy->gameObject()->transform().position().x >= player->gameObject()->transform().position().x;
    // A NORMAL enemy is struck on the side where it stands, any other type on the opposite side.
    // An INVERSE enemy on the left therefore needs a tap on the right.
    return enemy->m_Type == Enumerator::ENEMY_TYPE::NORMAL ? standsRight : !standsRight;
}

void MatchFixture::tapCorrect()
{
    // On a 720 pixel screen 600 lies right of the middle at 360 and 100 lies left of it.
    tapAt(correctSideIsRight() ? 600.0f : 100.0f);
}

void MatchFixture::tapWrong()
{
    tapAt(correctSideIsRight() ? 100.0f : 600.0f);
}

Enemy_GameObject* MatchFixture::front() const
{
    // Requires a running match: taking the first element of an empty list is undefined, and the
    // list is empty once a match has ended.
    return game->m_ListActiveEnemies.front();
}

Buff_GameObject* MatchFixture::buff(int type) const
{
    // Looks the record up by its type number, not by list position. The first match wins, and null
    // is returned if no record has that type.
    for (Buff_GameObject* record : buffs)
    {
        if (static_cast<int>(record->m_UpgradeType) == type)
        {
            return record;
        }
    }
    return nullptr;
}
