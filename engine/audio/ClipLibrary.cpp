/*
 * Parses sound recipes from JSON, applies their templates and renders each into a clip kept by
 * name. loadText() collects the good recipes first, then starts one background task per recipe
 * with tracks and renders the others on a small pool before it returns. A background clip's entry
 * carries a future, which find(), ready(), completeSeconds() and the destructor use to learn when
 * the clip is complete. Problems gather in one error list that lasts across loads.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace engine
{

namespace
{

using nlohmann::json;

// The recipe of one clip with its template, pointer settings and overrides applied.
json resolve(const std::string& name, const json& entry, const json& templates)
{
    if (!entry.is_object())
    {
        throw RecipeError(name + ": must be an object");
    }
    auto base = entry.find("template");
    if (base == entry.end())
    {
        return entry;
    }
    if (!base->is_string() || !templates.contains(base->get<std::string>()))
    {
        throw RecipeError(name + ".template: no template named " + base->dump());
    }
    // This is a copy, so the overrides below do not reach other clips that use the same template.
    json resolved = templates.at(base->get<std::string>());
    // The JSON library walks object keys in sorted order, so a replaced "layers" is already in
    // place when "set" is applied, while "transpose" comes after it.
    for (const auto& [key, value] : entry.items())
    {
        if (key == "template")
        {
            continue;
        }
        if (key != "set")
        {
            resolved[key] = value;
            continue;
        }
        if (!value.is_object())
        {
            throw RecipeError(name + ".set: must map JSON pointers to values");
        }
        for (const auto& [pointer, setting] : value.items())
        {
            try
            {
                const json::json_pointer at(pointer);
                // Writing through a pointer can create missing objects, so a misspelt path would
                // otherwise add a stray branch. For /layers/2/filter/freq, /layers/2/filter must
                // exist already; the last key itself may be new.
                if (!resolved.contains(at.parent_pointer()))
                {
                    throw RecipeError(name + ".set: " + pointer + " is not inside the template");
                }
                resolved[at] = setting;
            }
            catch (const json::exception& e)
            {
                throw RecipeError(name + ".set: " + pointer + ": " + e.what());
            }
        }
    }
    return resolved;
}

} // namespace

ClipLibrary::ClipLibrary(Log* log, int sampleRate) : log_(log), sampleRate_(sampleRate) {}

std::string ClipLibrary::defaultPath()
{
    return std::string(SIDESTRIKE_SOURCE_DIR) + "/content/sounds.json";
}

bool ClipLibrary::load(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        fail("Sound recipes: cannot read " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadText(text.str(), path);
}

bool ClipLibrary::loadText(std::string_view text, std::string_view source)
{
    const auto began = std::chrono::steady_clock::now();
    // The error list is not cleared between loads, so success is judged by whether this load made
    // it longer.
    const std::size_t errorsBefore = errors_.size();
    json doc;
    try
    {
        doc = json::parse(text);
    }
    catch (const json::parse_error& e)
    {
        fail("Sound recipes: " + std::string(source) + " is not valid JSON: " + e.what());
        return false;
    }
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object())
    {
        fail("Sound recipes: " + std::string(source) + " needs a \"clips\" object");
        return false;
    }
    for (const auto& [key, value] : doc.items())
    {
        // An unknown key makes the result false, but the clips are still loaded.
        if (key != "clips" && key != "templates")
        {
            fail("Sound recipes: " + std::string(source) + ": unknown key " + key);
        }
    }
    const json templates = doc.value("templates", json::object());
    if (!templates.is_object())
    {
        fail("Sound recipes: " + std::string(source) + ": \"templates\" must be an object");
        return false;
    }

    std::vector<SoundRecipe> recipes;
    for (const auto& [name, entry] : doc["clips"].items())
    {
        // This finds names from earlier loads. The clip already there is kept, so pointers that
        // find() has returned stay good.
        if (clips_.count(name))
        {
            fail("Sound recipes: " + std::string(source) + ": clip " + name + " is defined twice");
            continue;
        }
        try
        {
            recipes.push_back(SoundRecipe::parse(name, resolve(name, entry, templates)));
        }
        catch (const RecipeError& e)
        {
            fail("Sound recipes: " + std::string(source) + ": " + e.what());
        }
    }

    // Effects are rendered now, shared out over a few workers; each tune gets a thread of its own and is
    // waited for only when asked for.
    const Synth synth(sampleRate_);
    std::vector<std::size_t> effects;
    for (std::size_t i = 0; i < recipes.size(); ++i)
    {
        Entry entry;
        entry.clip = std::make_unique<AudioClip>();
        entry.clip->name = recipes[i].name;
        if (recipes[i].tracks.empty())
        {
            effects.push_back(i);
        }
        else
        {
            // The clip lives on the heap, so this pointer stays right when the entry is moved into
            // the map below.
            AudioClip* target = entry.clip.get();
            // The task owns copies of the synth and the recipe because both locals are gone once
            // loadText() returns. The async policy matters too: a deferred task would not run
            // until waited for, and ready() would keep saying no.
            entry.done =
                std::async(std::launch::async,
                           [synth, recipe = recipes[i], target, began]
                           {
                               *target = synth.render(recipe);
                               return std::chrono::duration<double>(std::chrono::steady_clock::now() - began)
                                   .count();
                           })
                    .share();
        }
        clips_.emplace(recipes[i].name, std::move(entry));
    }
    // The shared counter hands each index to one worker. Each worker writes a different clip, and
    // the map itself no longer changes while they run, so no lock is needed.
    std::atomic<std::size_t> next{0};
    auto work = [&]
    {
        for (std::size_t k = next++; k < effects.size(); k = next++)
        {
            const SoundRecipe& recipe = recipes[effects[k]];
            *clips_.find(recipe.name)->second.clip = synth.render(recipe);
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into one
    // worker.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too. With 4 workers allowed and 2
    // effects, one extra thread is started.
    for (unsigned i = 1; i < workers && i < effects.size(); ++i)
    {
        threads.emplace_back(work);
    }
    work();
    for (auto& t : threads)
    {
        t.join();
    }
    // Taken after the joins, so it covers parsing and effects but not the tunes still rendering.
    synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return errors_.size() == errorsBefore;
}

ClipLibrary::~ClipLibrary()
{
    // Tune tasks write into the clips through plain pointers, so they must all end before the map
    // frees those clips.
    for (auto& [name, entry] : clips_)
    {
        if (entry.done.valid())
        {
            entry.done.wait();
        }
    }
}

const AudioClip* ClipLibrary::find(std::string_view name) const
{
    auto it = clips_.find(name);
    if (it == clips_.end())
    {
        return nullptr;
    }
    // Only tunes have a future. An effect was finished before loadText() returned, so there is
    // nothing to wait for.
    if (it->second.done.valid())
    {
        it->second.done.wait();
    }
    return it->second.clip.get();
}

bool ClipLibrary::ready(std::string_view name) const
{
    auto it = clips_.find(name);
    // Waiting for zero seconds only polls the future and does not block.
    return it != clips_.end() &&
           (!it->second.done.valid() ||
            it->second.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

double ClipLibrary::completeSeconds() const
{
    double latest = synthesisSeconds_;
    for (const auto& [name, entry] : clips_)
    {
        if (entry.done.valid())
        {
            // Each tune's figure counts from the start of its own load, so the largest is taken
            // and not the sum. A shared future can be read again on later calls.
            latest = std::max(latest, entry.done.get());
        }
    }
    return latest;
}

std::vector<std::string> ClipLibrary::names() const
{
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_)
    {
        out.push_back(name);
    }
    return out;
}

void ClipLibrary::fail(std::string message)
{
    if (log_ != nullptr)
    {
        log_->error(message);
    }
    // The message is logged first because it is moved away here.
    errors_.push_back(std::move(message));
}

} // namespace engine
