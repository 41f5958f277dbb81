/*
 * Gathers content faults into one list instead of stopping at the first, so a single run can
 * report many. The check methods read libraries that have already been loaded, and each adds its
 * findings through problem(). Application::runContentCheck() then fails if the list is not empty.
 */
#include "engine/app/ContentCheck.h"

#include "engine/animation/ControllerLibrary.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/render/SpriteLibrary.h"

#include <SDL_image.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine
{

// The libraries are held by reference and must outlive this object; only the folder path is its
// own.
ContentCheck::ContentCheck(std::filesystem::path contentDir, const SpriteLibrary& sprites, const ClipLibrary& clips,
                           const ControllerLibrary& controllers)
    : contentDir_(std::move(contentDir)), sprites_(sprites), clips_(clips), controllers_(controllers)
{
}

void ContentCheck::problem(const std::string& where, const std::string& what)
{
    problems_.push_back(where + ": " + what);
}

void ContentCheck::checkSprites()
{
    // The manifest is read here as well as by the library, because the library skips a broken entry and the
    // check must name it.
    const std::filesystem::path manifest = contentDir_ / "sprites.json";
    std::ifstream in(manifest);
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // turns into a problem.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // The order of the tests matters: indexing a const JSON object by an absent key is undefined,
    // so contains() has to come before doc["sprites"].
    if (!in || doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object())
    {
        problem(manifest.string(), "missing, not JSON, or without a \"sprites\" object");
        return;
    }
    for (const auto& [id, entry] : doc["sprites"].items())
    {
        const std::string where = "sprite \"" + id + "\"";
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string())
        {
            problem(where, "has no \"file\"");
            continue;
        }
        const std::string name = entry["file"].get<std::string>();
        const std::filesystem::path file = manifest.parent_path() / name;
        if (!std::filesystem::exists(file))
        {
            problem(where, "file " + name + " is missing");
            continue;
        }
        // At most one problem is reported per sprite from here on: the library is asked only about
        // a picture that did rasterise. The surface is freed on both paths, if there is one.
        SDL_Surface* surface = IMG_Load(file.c_str());
        if (surface == nullptr || surface->w <= 0 || surface->h <= 0)
        {
            problem(where, "file " + name + " does not rasterise: " + IMG_GetError());
        }
        else if (!sprites_.has(id))
        {
            problem(where, "was not accepted by the sprite library (see the log)");
        }
        if (surface != nullptr)
        {
            SDL_FreeSurface(surface);
        }
    }
}

void ContentCheck::checkSounds()
{
    for (const std::string& error : clips_.errors())
    {
        problem("sounds", error);
    }
    // An empty clip is looked for separately from the errors the library recorded, since it can be
    // present under its name and still hold no samples.
    for (const std::string& name : clips_.names())
    {
        const AudioClip* clip = clips_.find(name);
        if (clip->samples.empty())
        {
            problem("sound \"" + name + "\"", "synthesises to silence of length 0");
        }
    }
}

void ContentCheck::checkControllers()
{
    if (!std::filesystem::is_directory(contentDir_ / "animation"))
    {
        problem((contentDir_ / "animation").string(), "the folder of animation controllers is missing");
    }
    // Runs even when the folder is missing, unlike checkSprites(), which gives up without its
    // manifest.
    for (const std::string& error : controllers_.validate(sprites_))
    {
        problem("animation", error);
    }
}

} // namespace engine
