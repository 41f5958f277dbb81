#pragma once
// Scenes by name. The game registers a builder per scene (a function that creates the scene's objects and
// components); the loader builds a fresh Scene with it, calls finishBuilding() and makes it current.
// loadAsync() only asks: the current scene finishes its frame, then the new one is built and swapped in at
// the end of that frame (endFrame()), the old one is destroyed and onLoaded fires. So a button's click can
// load a scene without tearing down the objects that are still running its handler.
#include "engine/core/Event.h"
#include "engine/core/Platform.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene;

class SceneLoader
{
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneLoader(Log* log);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // The facilities every new scene receives (the application sets them once, before the first load).
    void setPlatform(const Platform& platform) { platform_ = platform; }

    void registerScene(std::string name, Builder builder);
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;

    // Builds and swaps at once (start-up); false, with a log line, for an unknown name or a failed build.
    bool loadNow(std::string_view name);
    // Asks for a load at the end of this frame; false for an unknown name.
    bool loadAsync(std::string_view name);
    bool isLoading() const { return !pending_.empty(); }
    // Runs a pending load; called by the application after each frame.
    void endFrame();

    Scene* current() const { return current_.get(); }
    // Destroys the current scene (shutting down) and drops a pending load.
    void unload();
    Event onLoaded;

private:
    std::unique_ptr<Scene> build(std::string_view name);

    Log* log_;
    Platform platform_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> current_;
    std::string pending_;
};

} // namespace engine
