#pragma once
// What the core loop keeps for the life of the application: the house ad network behind the banner, the
// interstitial and the rewarded advertisements, and the rule that the game underneath a full-screen
// advertisement does not run. The network's settings come from an optional ads.json in the data folder
// ({"fillRate": 0..1, "showFailureRate": 0..1, "loadDelayMs": n, "retryDelayMs": n, "rewardedSeconds": s});
// an unreadable file, an unknown key or a value out of range is reported and the defaults are used.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine
{
class Log;
class Scene;
} // namespace engine

namespace services::admob
{
class HouseAdNetwork;
struct HouseAdSettings;
} // namespace services::admob

class CoreLoopServices
{
public:
    static constexpr const char* kAdsFile = "ads.json";
    static constexpr std::chrono::milliseconds kClosingWait{50};

    CoreLoopServices(const std::filesystem::path& p_DataFolder, std::uint64_t p_Seed, engine::Log& p_Log);
    ~CoreLoopServices();
    CoreLoopServices(const CoreLoopServices&) = delete;
    CoreLoopServices& operator=(const CoreLoopServices&) = delete;

    services::admob::HouseAdNetwork& f_Network() const { return *m_Network; }

    // Before every frame: while a full-screen advertisement is up the scene's time scale is held at 0 (so
    // the match's timers, routines, glides and tweens stand still, as on a phone where the advertisement
    // covers the paused game); when it closes, once the network has raised its closing events (at most
    // kClosingWait), the time scale the game had is given back. The card's own countdown runs on unscaled
    // time and is not held.
    void f_HoldGame(engine::Scene* p_Scene);
    bool f_Holding() const { return m_HeldScene != nullptr; }

    // Reads the settings file; p_Error says what is wrong with it (the defaults are kept then).
    static bool f_ReadSettings(const std::filesystem::path& p_File,
                               services::admob::HouseAdSettings& p_Settings, std::string& p_Error);

private:
    std::unique_ptr<services::admob::HouseAdNetwork> m_Network;
    engine::Scene* m_HeldScene = nullptr;
    float m_HeldTimeScale = 1.0f;
};
