// Start-up cost of sound: loading content/sounds.json, which synthesises every effect before it returns (the
// part the menu waits for) while the tunes render in the background; until everything is ready; and each tune
// alone on one thread.
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{

std::string recipeText()
{
    std::ifstream in(engine::ClipLibrary::defaultPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_LoadUntilEffectsReady(benchmark::State& state)
{
    const std::string text = recipeText();
    for (auto _ : state)
    {
        engine::ClipLibrary library;
        if (!library.loadText(text, "sounds.json"))
        {
            state.SkipWithError("the recipes do not load");
            return;
        }
        state.PauseTiming();
        library.completeSeconds(); // the tunes finish outside the measured part
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadUntilEffectsReady)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadUntilEverythingReady(benchmark::State& state)
{
    const std::string text = recipeText();
    for (auto _ : state)
    {
        engine::ClipLibrary library;
        if (!library.loadText(text, "sounds.json"))
        {
            state.SkipWithError("the recipes do not load");
            return;
        }
        benchmark::DoNotOptimize(library.completeSeconds());
    }
}
BENCHMARK(BM_LoadUntilEverythingReady)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tune(benchmark::State& state, const char* name)
{
    const auto doc = nlohmann::json::parse(recipeText());
    const auto recipe = engine::SoundRecipe::parse(name, doc["clips"][name]);
    const engine::Synth synth;
    for (auto _ : state)
    {
        auto clip = synth.render(recipe);
        benchmark::DoNotOptimize(clip.samples.data());
    }
}
BENCHMARK_CAPTURE(BM_Tune, bgm_normal, "bgm_normal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tune, bgm_fever, "bgm_fever")->Unit(benchmark::kMillisecond);

} // namespace
