// One frame of the whole game as the binary runs it headless (the match, the HUD, the core loop, the backend
// components, the ad views, the pointer routing; no drawing), in the middle of a match on the embedded title
// service, and the heap allocations per frame once warm. Taps arrive through the same input routing a
// player's do, at about seven a second.
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "scenes/GameRegistration.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace
{
using State = Enumerator::GAME_STATE;

class Game
{
public:
    Game() : dataDir_(freshFolder()), app_(options(dataDir_))
    {
        registerGame(app_);
        app_.log().setEcho(false);
    }

    ~Game()
    {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    bool begin()
    {
        if (!app_.start() || !settle())
        {
            return false;
        }
        engine::Vec2 point;
        std::string error;
        if (!app_.controlPoint("PlayButton", point, error))
        {
            return false;
        }
        app_.input().press(point);
        app_.input().release(point);
        for (int i = 0; i < 600 && GameManager_Manager::m_Instance->m_GameState != State::GAME; ++i)
        {
            pausedFrame();
        }
        return GameManager_Manager::m_Instance->m_GameState == State::GAME && settle();
    }

    // A frame of play: every eighth frame a tap on the side that strikes; health is kept topped up so the
    // match never ends.
    void play(long long p_Frame)
    {
        Player_GameObject& hero = *Player_GameObject::m_Instance;
        hero.m_BarrierCount = 1000.0f;
        hero.m_ReviveCount = 1000.0f;
        if (p_Frame % 8 == 0 && !GameManager_Manager::m_Instance->m_ListActiveEnemies.empty())
        {
            const Enemy_GameObject* front = GameManager_Manager::m_Instance->m_ListActiveEnemies.front();
            const bool right = front->m_Type == Enumerator::ENEMY_TYPE::NORMAL ? front->m_Right : !front->m_Right;
            const float w = static_cast<float>(app_.input().screenWidth());
            const engine::Vec2 point(right ? w * 0.75f : w * 0.25f, app_.input().screenHeight() * 0.7f);
            app_.input().press(point);
            app_.input().release(point);
        }
        app_.runFrames(1);
    }

    bool inMatch() const { return GameManager_Manager::m_Instance->m_GameState == State::GAME; }
    float score() const { return GameManager_Manager::m_Instance->m_Score; }

private:
    static std::filesystem::path freshFolder()
    {
        std::random_device entropy;
        auto dir = std::filesystem::temp_directory_path() / ("sidestrike-bench-" + std::to_string(entropy()));
        std::filesystem::create_directories(dir);
        // Advertisements load at once so the start-up settles without waiting on the network's timers.
        std::ofstream(dir / "ads.json") << R"({"loadDelayMs": 0})";
        return dir;
    }

    static engine::Options options(const std::filesystem::path& p_Dir)
    {
        engine::Options o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = p_Dir.string();
        return o;
    }

    void pausedFrame()
    {
        app_.runFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }

    bool settle()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int frames = 0; frames < 2 || app_.busy(); ++frames)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            pausedFrame();
        }
        return true;
    }

    std::filesystem::path dataDir_;
    engine::Application app_;
};

void BM_GameFrame(benchmark::State& state)
{
    Game game;
    if (!game.begin())
    {
        state.SkipWithError("the game did not reach a match");
        return;
    }
    long long frame = 1;
    for (; frame <= 6000; ++frame)
    {
        game.play(frame);
    }
    bench::startCountingAllocations();
    for (auto _ : state)
    {
        game.play(frame++);
    }
    const long long allocations = bench::stopCountingAllocations();
    if (!game.inMatch())
    {
        state.SkipWithError("the match ended during the measurement");
        return;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["score"] = game.score();
}
BENCHMARK(BM_GameFrame)->MinTime(2.0);
} // namespace
