/*
 * Builds scenes from registered functions and owns the current one. A request from loadAsync()
 * waits as a name in pending_ until endFrame() hands it to loadNow(), which builds, swaps and then
 * raises onLoaded. A non-empty pending_ is the only mark of a load in progress.
 */
#include "engine/platform/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <exception>

namespace engine
{

SceneLoader::SceneLoader(Log* log) : log_(log) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::registerScene(std::string name, Builder builder)
{
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
}

bool SceneLoader::has(std::string_view name) const
{
    return builders_.find(name) != builders_.end();
}

std::vector<std::string> SceneLoader::names() const
{
    std::vector<std::string> out;
    for (const auto& entry : builders_)
    {
        out.push_back(entry.first);
    }
    return out;
}

bool SceneLoader::loadNow(std::string_view name)
{
    std::unique_ptr<Scene> scene = build(name);
    if (!scene)
    {
        return false;
    }
    // Cleared after the build but before onLoaded: a request made by the builder is dropped, while
    // one made by an onLoaded handler stays for the next endFrame().
    pending_.clear();
    // The new scene is built before the old one goes, so a failed build leaves the old scene running. A
    // singleton that clears its instance pointer on destruction must only clear it when it still points at
    // itself.
    current_ = std::move(scene);
    onLoaded.invoke();
    return true;
}

bool SceneLoader::loadAsync(std::string_view name)
{
    if (!has(name))
    {
        if (log_ != nullptr)
        {
            log_->error("scene loader: no scene named \"" + std::string(name) + "\"");
        }
        return false;
    }
    // A second request in the same frame replaces the first, so only the last one is built.
    pending_ = std::string(name);
    return true;
}

void SceneLoader::unload()
{
    pending_.clear();
    current_.reset();
}

void SceneLoader::endFrame()
{
    if (pending_.empty())
    {
        return;
    }
    // The name moves to a local because loadNow() takes a view and clears pending_ while still
    // running. Clearing it first also means a failed build is not retried every frame.
    const std::string name = std::move(pending_);
    pending_.clear();
    loadNow(name);
}

std::unique_ptr<Scene> SceneLoader::build(std::string_view name)
{
    auto it = builders_.find(name);
    if (it == builders_.end())
    {
        if (log_ != nullptr)
        {
            log_->error("scene loader: no scene named \"" + std::string(name) + "\"");
        }
        return nullptr;
    }
    try
    {
        auto scene = std::make_unique<Scene>(platform_, std::string(name));
        it->second(*scene);
        // A builder may have called finishBuilding() itself; this avoids a second call.
        if (!scene->built())
        {
            scene->finishBuilding();
        }
        return scene;
    }
    catch (const std::exception& e)
    {
        if (log_ != nullptr)
        {
            log_->error("scene loader: building \"" + std::string(name) + "\" failed: " + e.what());
        }
        return nullptr;
    }
}

} // namespace engine
