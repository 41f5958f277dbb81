/*
 * Owns the house ad network and freezes the game's time scale while a full-screen advertisement
 * shows. The constructor reads the optional settings file, falls back to defaults if it is
 * rejected, and builds the network from the result. After that f_HoldGame does the work once a
 * frame: it compares the network's state with the remembered scene to decide whether to start,
 * keep or end a hold.
 */
#include "scenes/CoreLoopServices.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Scene.h"
#include "services/admob/HouseAdNetwork.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace
{
// A missing file is not an error and gives the defaults without a log line; only a file that
// exists and is rejected is reported.
services::admob::HouseAdSettings settingsFor(const std::filesystem::path& p_DataFolder, std::uint64_t p_Seed,
                                             engine::Log& p_Log)
{
    services::admob::HouseAdSettings settings;
    settings.seed = p_Seed;
    const std::filesystem::path file = p_DataFolder / CoreLoopServices::kAdsFile;
    std::string error;
    if (std::filesystem::exists(file) && !CoreLoopServices::f_ReadSettings(file, settings, error))
    {
        p_Log.error(file.string() + ": " + error + "; the house ads use their defaults");
        settings = services::admob::HouseAdSettings{};
        // The reset above also wiped the seed, which comes from the caller and not from the file,
        // so it is set again.
        settings.seed = p_Seed;
    }
    return settings;
}

// An absent key counts as success and leaves p_Value as it was, which is how a partial file keeps
// the defaults for the rest. Both ends of the range are accepted.
bool readRate(const nlohmann::json& p_Root, const char* p_Key, double& p_Value, std::string& p_Error)
{
    if (!p_Root.contains(p_Key))
    {
        return true;
    }
    const nlohmann::json& value = p_Root[p_Key];
    // The type test must come first, because get<double>() throws on a value that is not a number,
    // such as a string.
    if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0)
    {
        p_Error = std::string("\"") + p_Key + "\" must be a number from 0 to 1";
        return false;
    }
    p_Value = value.get<double>();
    return true;
}

bool readNonNegative(const nlohmann::json& p_Root, const char* p_Key, double p_Max, double& p_Value,
                     std::string& p_Error)
{
    if (!p_Root.contains(p_Key))
    {
        return true;
    }
    const nlohmann::json& value = p_Root[p_Key];
    if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > p_Max)
    {
        p_Error = std::string("\"") + p_Key + "\" must be a number from 0 to " +
                  engine::NumberFormat::general(p_Max);
        return false;
    }
    p_Value = value.get<double>();
    return true;
}
} // namespace

CoreLoopServices::CoreLoopServices(const std::filesystem::path& p_DataFolder, std::uint64_t p_Seed,
                                   engine::Log& p_Log)
    : m_Network(std::make_unique<services::admob::HouseAdNetwork>(settingsFor(p_DataFolder, p_Seed, p_Log)))
{
}

// Defined here because the header only forward-declares HouseAdNetwork, and unique_ptr needs the
// complete type to delete it.
CoreLoopServices::~CoreLoopServices() = default;

bool CoreLoopServices::f_ReadSettings(const std::filesystem::path& p_File,
                                      services::admob::HouseAdSettings& p_Settings, std::string& p_Error)
{
    std::ifstream in(p_File);
    // With exceptions turned off, bad JSON comes back as a discarded value. A file that cannot be
    // opened gives empty input and ends the same way.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        p_Error = "expected a JSON object";
        return false;
    }
    // A misspelt key would otherwise be dropped without a word.
    static constexpr const char* kKeys[] = {"fillRate", "showFailureRate", "loadDelayMs", "retryDelayMs",
                                            "rewardedSeconds"};
    for (const auto& [key, value] : root.items())
    {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
        {
            p_Error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    // Values go into a copy, so a file whose third key is bad leaves p_Settings untouched instead
    // of half changed.
    services::admob::HouseAdSettings read = p_Settings;
    double loadDelay = static_cast<double>(read.loadDelay.count());
    double retryDelay = static_cast<double>(read.retryDelay.count());
    // The chain stops at the first failure, so p_Error names the first bad key in this order.
    const bool ok = readRate(root, "fillRate", read.fillRate, p_Error) &&
                    readRate(root, "showFailureRate", read.showFailureRate, p_Error) &&
                    readNonNegative(root, "loadDelayMs", 60000.0, loadDelay, p_Error) &&
                    readNonNegative(root, "retryDelayMs", 600000.0, retryDelay, p_Error) &&
                    readNonNegative(root, "rewardedSeconds", 600.0, read.rewardedSeconds, p_Error);
    if (!ok)
    {
        return false;
    }
    // The cast drops any fraction: 1500.9 in the file becomes 1500 ms.
    read.loadDelay = std::chrono::milliseconds(static_cast<long long>(loadDelay));
    read.retryDelay = std::chrono::milliseconds(static_cast<long long>(retryDelay));
    p_Settings = read;
    return true;
}

void CoreLoopServices::f_HoldGame(engine::Scene* p_Scene)
{
    // The old pointer is only compared, never followed, since that scene may already be gone.
    if (m_HeldScene != nullptr && m_HeldScene != p_Scene)
    {
        // The held scene was replaced; the new one starts with its own time scale.
        m_HeldScene = nullptr;
    }
    if (p_Scene == nullptr)
    {
        return;
    }
    if (m_Network->fullScreenShowing())
    {
        // The time scale is saved only on the first frame of a hold. Saving it again on the next
        // frame would store the 0 set below, and the game would stay frozen after the close.
        if (m_HeldScene == nullptr)
        {
            m_HeldScene = p_Scene;
            m_HeldTimeScale = p_Scene->time().timeScale;
        }
        // Written on every held frame, so a change made to the time scale during the advertisement
        // does not last.
        p_Scene->time().timeScale = 0.0f;
    }
    else if (m_HeldScene != nullptr)
    {
        // The closing events run on the network's thread; letting them land first (they take microseconds;
        // the wait is bounded) puts the outcome in the game before its timers move again, so a continue offer
        // with a frame left cannot run out between the close and the reward.
        m_Network->waitIdle(kClosingWait);
        p_Scene->time().timeScale = m_HeldTimeScale;
        m_HeldScene = nullptr;
    }
}
