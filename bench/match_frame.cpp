// Game logic of one match frame (every component's frame step, routines and tweens; no drawing), and the heap
// allocations per frame once the match is warm, over frames with taps, kills, time-outs, fever and effects.
// The scene is the match part of the main scene as the match tests build it.
#include "tests/match/MatchFixture.cpp"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
// One frame of play: every eighth frame a correct tap (about 7.5 taps a second), every 97th frame the timer
// is let run out so a time-out with its explosion happens; barrier and revive charges keep the match going.
void playFrame(MatchFixture& f, long long frame)
{
    f.player->m_BarrierCount = 1000.0f;
    f.player->m_ReviveCount = 1000.0f;
    if (frame % 97 == 0)
    {
        f.player->m_CurrentTimer = 0.0f;
    }
    f.input.beginFrame();
    if (frame % 8 == 0)
    {
        const float x = f.correctSideIsRight() ? 600.0f : 100.0f;
        f.input.press({x, 900.0f});
        f.input.release({x, 900.0f});
        f.player->f_TapAttack();
    }
    f.scene->step(MatchFixture::kFrame);
}

void warm(MatchFixture& f)
{
    f.log.setCapture(false);
    f.game->f_Initialize();
    for (long long frame = 1; frame <= 6000; ++frame)
    {
        playFrame(f, frame);
    }
}

void BM_MatchFrame(benchmark::State& state)
{
    MatchFixture f(3);
    warm(f);
    long long frame = 6001;
    bench::startCountingAllocations();
    for (auto _ : state)
    {
        playFrame(f, frame++);
    }
    const long long allocations = bench::stopCountingAllocations();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["score"] = f.game->m_Score;
}
BENCHMARK(BM_MatchFrame)->MinTime(2.0);

// The same with the Android skin, whose bombings clear the queue in one frame.
void BM_MatchFrameAndroid(benchmark::State& state)
{
    MatchFixture f(5);
    f.wardrobe->f_WearSkin(MatchFixture::kAndroid);
    warm(f);
    long long frame = 6001;
    bench::startCountingAllocations();
    for (auto _ : state)
    {
        if (frame % 240 == 0)
        {
            f.player->f_BombBeyond();
        }
        playFrame(f, frame++);
    }
    const long long allocations = bench::stopCountingAllocations();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MatchFrameAndroid)->MinTime(2.0);
} // namespace
