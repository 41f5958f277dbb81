#pragma once
// The running game: owns every facility a scene reaches through Platform (log, random numbers, device clock,
// input, audio, the content libraries, haptics, preferences, device, scene loader), the window or headless
// backend and the frame loop. The game fills its hook table before run():
//   scenes()           register scene builders by name; setStartScene() names the first one
//   addStateReporter() one function per singleton name, reported by the automation channel's "state"
//   addBusyPredicate() what "settle" waits for (a backend request in flight, ...)
//   addPreFrameHook() / addPostFrameHook()   run around every frame (e.g. a network client's poll())
//   setAutoplayBot()   the --autoplay bot, called every frame before the scene steps
//   addContentCheck()  extra checks for --check-content
//   addObjectReporter() extra fields for the automation channel's "object"
// One frame: pre-frame hooks, the bot, pointer routing to the UI, the scene's step (components, routines,
// tweens), post-frame hooks, then a pending scene load is swapped in and the input's edges are consumed.
#include "engine/app/Options.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/SceneLoader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine
{

class AudioSystem;
class Backend;
class ClipLibrary;
class ContentCheck;
class ControllerLibrary;
class DataFolder;
class Device;
class FontLibrary;
class GameObject;
class Haptics;
class Preferences;
class Scene;
class SpriteLibrary;
class UiEvents;

class Application
{
public:
    static constexpr float kFrameStep = 1.0f / 60.0f;

    using StateReporter = std::function<nlohmann::json()>; // null: the singleton does not exist now
    using BusyPredicate = std::function<bool()>;
    using FrameHook = std::function<void()>;
    using AutoplayBot = std::function<bool(Application&)>; // false once every match is played
    using ContentCheckHook = std::function<void(ContentCheck&)>;
    using ObjectReporter = std::function<void(const GameObject&, nlohmann::json&)>;

    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The hook table.
    SceneLoader& scenes() { return sceneLoader_; }
    void setStartScene(std::string name) { startScene_ = std::move(name); }
    void addStateReporter(std::string name, StateReporter reporter);
    void addBusyPredicate(BusyPredicate predicate) { busy_.push_back(std::move(predicate)); }
    void addPreFrameHook(FrameHook hook) { preFrame_.push_back(std::move(hook)); }
    void addPostFrameHook(FrameHook hook) { postFrame_.push_back(std::move(hook)); }
    void setAutoplayBot(AutoplayBot bot) { bot_ = std::move(bot); }
    void addContentCheck(ContentCheckHook hook) { contentChecks_.push_back(std::move(hook)); }
    void addObjectReporter(ObjectReporter reporter) { objectReporters_.push_back(std::move(reporter)); }

    // Runs what the options ask for (--help, --check-content, a script, autoplay, the window) and returns the
    // process's exit code.
    int run();
    // Data folder, content, backend and the first scene; false with the reason in the log. run() calls it;
    // tests call it to drive frames themselves.
    bool start();
    // Asks the loop to end after the current frame.
    // Ends the run after this frame; a non-zero code (the highest asked for wins) becomes the exit code.
    void quit(int code = 0)
    {
        quitRequested_ = true;
        exitCode_ = code > exitCode_ ? code : exitCode_;
    }
    bool quitRequested() const { return quitRequested_; }

    // Frames. Input fed through input() before a frame is seen by that frame.
    void frame(float deltaTime);
    void runFrames(int count);
    // Draws the current scene and writes it as PNG.
    bool screenshot(const std::string& path, std::string& error);
    // What the automation channel reports.
    nlohmann::json state() const;
    bool busy() const;
    nlohmann::json describe(const GameObject& object) const;
    // The screen point at the centre of a named control, checked to be there, shown and interactable.
    bool controlPoint(const std::string& name, Vec2& point, std::string& error);

    // Facilities.
    const Options& options() const { return options_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    DeviceClock& clock() { return clock_; }
    Input& input() { return input_; }
    Platform& platform() { return platform_; }
    Scene* scene() const { return sceneLoader_.current(); }
    Backend* backend() const { return backend_.get(); }
    long long frameCount() const { return frameCount_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    const std::vector<ContentCheckHook>& contentChecks() const { return contentChecks_; }

private:
    bool openFacilities();
    bool loadContent();
    int runContentCheck();
    int runScript();
    int runHeadless();
    int runWindow();
    int finish(int code);
    UiEvents& ui();

    Options options_;
    Log log_;
    Random random_;
    DeviceClock clock_;
    Input input_;
    std::filesystem::path contentDir_;
    std::unique_ptr<DataFolder> dataFolder_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<ClipLibrary> clips_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<ControllerLibrary> controllers_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<UiEvents> uiEvents_;
    Scene* uiScene_ = nullptr;
    SceneLoader sceneLoader_;
    Platform platform_;
    std::unique_ptr<Backend> backend_;

    std::string startScene_;
    std::map<std::string, StateReporter> reporters_;
    std::vector<BusyPredicate> busy_;
    std::vector<FrameHook> preFrame_;
    std::vector<FrameHook> postFrame_;
    AutoplayBot bot_;
    std::vector<ContentCheckHook> contentChecks_;
    std::vector<ObjectReporter> objectReporters_;
    bool started_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    long long frameCount_ = 0;
};

} // namespace engine
