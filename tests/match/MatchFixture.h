#pragma once
// Builds the part of the main scene a match needs, with the real engine and game classes: the match controller,
// spawner, hero, enemy templates on the authored line anchors, the HUD elements the match drives, camera rig,
// hit effects, explosion pool, sound, profile, wardrobe, missions and the results panel. A seeded random source makes every draw
// repeatable; frames run at a fixed 1/60 s.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "services/playfab/Client.h"
#include "game/match/MatchTuning.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine
{
class AnimatorController;
} // namespace engine
class Buff_GameObject;
class Clothes_Scriptable;
class Enemy_GameObject;
class GameManager_Manager;
class Player_GameObject;
class SpawnManager_Manager;
class UIManager_Manager;
class DailyMission_Manager;
class PostGameManager_Manager;
class Wardobe_Manager;

class MatchFixture
{
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kDamagePose = 0.5f;
    static constexpr float kHitSequence = 0.4f;
    static constexpr int kCrimson = 1;
    static constexpr int kAndroid = 2;
    static constexpr int kGrandMaster = 3;

    explicit MatchFixture(std::uint64_t seed = 7);
    ~MatchFixture();

    // Runs frames of kFrame seconds (scaled by the scene's time scale).
    void frames(int count);
    void seconds(double seconds);
    // A tap released at a pixel of a screen of the given width, resolved as the tap surface would.
    void tapAt(float x, int screenWidth = 720);
    // A tap on the side that strikes (or misses) the front enemy.
    void tapCorrect();
    void tapWrong();
    bool correctSideIsRight() const;
    Enemy_GameObject* front() const;
    Buff_GameObject* buff(int type) const;

    engine::Log log;
    engine::Random random;
    engine::Input input;
    std::unique_ptr<engine::Haptics> haptics;
    std::unique_ptr<engine::AudioSystem> audio;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::DataFolder> dataFolder;
    std::unique_ptr<engine::Preferences> preferences;
    std::unique_ptr<services::playfab::Client> client;
    std::unique_ptr<engine::Scene> scene;
    MatchTuning tuning;

    GameManager_Manager* game = nullptr;
    Player_GameObject* player = nullptr;
    SpawnManager_Manager* spawner = nullptr;
    UIManager_Manager* hud = nullptr;
    DailyMission_Manager* missions = nullptr;
    PostGameManager_Manager* results = nullptr;
    Wardobe_Manager* wardrobe = nullptr;
    std::vector<Buff_GameObject*> buffs;
    std::vector<Clothes_Scriptable*> skins;

private:
    void build();
};
