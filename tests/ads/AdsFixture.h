#pragma once
// A house ad network with a quick, seeded setup and a bare scene built on top of it. The network is declared
// first so that it outlives the scene's components, as the application arranges it.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "services/admob/HouseAdNetwork.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace adstest
{

inline services::admob::HouseAdSettings quickSettings()
{
    services::admob::HouseAdSettings settings;
    settings.loadDelay = std::chrono::milliseconds(0);
    settings.retryDelay = std::chrono::milliseconds(2000);
    settings.rewardedSeconds = 0.5;
    return settings;
}

struct AdsFixture
{
    explicit AdsFixture(services::admob::HouseAdSettings settings = quickSettings()) : network(settings)
    {
        log.setCapture(true);
        log.setEcho(false);
        engine::Platform platform;
        platform.log = &log;
        platform.random = &random;
        platform.clock = &clock;
        scene = std::make_unique<engine::Scene>(platform, "Ads");
    }

    // Lets the network's thread finish what is due, then runs one frame of 1/60 s.
    void frame()
    {
        settle();
        scene->step(1.0f / 60.0f);
    }

    void settle() { ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5))); }

    services::admob::HouseAdNetwork network;
    engine::Log log{nullptr};
    engine::Random random{7};
    engine::ManualClock clock;
    std::unique_ptr<engine::Scene> scene;
};

// Waits (polling) until the condition holds; false after the time limit.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace adstest
