/*
 * Takes parsed options to a process exit code: run() answers help and content checks at once;
 * otherwise start() builds the facilities and the first scene, one of three loops drives the
 * frames, and finish() writes a requested screenshot. The facilities belong to unique_ptr members,
 * while platform_ carries raw pointers to them into the scenes, so it has to be filled before the
 * scene loader receives it. quit() only records a flag and a code, so a frame under way still
 * completes. state(), busy(), describe() and controlPoint() answer questions about the running
 * scene without stepping it.
 */
#include "engine/app/Application.h"

#include "engine/animation/ControllerLibrary.h"
#include "engine/app/ContentCheck.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/ScriptChannel.h"
#include "engine/app/WindowBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"

#include <chrono>
#include <fstream>
#include <iostream>

namespace engine
{

namespace
{

// Headless runs without a script, a frame limit or a bot stop after this many frames.
constexpr int kDefaultHeadlessFrames = 180;

nlohmann::json colorJson(Color c)
{
    // Channels go out as [r, g, b, a], the order describe() uses for sprites, images and labels
    // alike.
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

} // namespace

// Members are built in the order the header declares them, so options_ exists by the time random_
// reads the seed. The test is whether a seed was given, not what it is: --seed 0 is a fixed seed,
// and only a run without one draws from random_device.
Application::Application(Options options)
    : options_(std::move(options)), log_(stderr),
      random_(options_.seed ? *options_.seed : std::random_device{}()), sceneLoader_(&log_)
{
}

// Left to reverse declaration order, backend_ would be destroyed before sceneLoader_, perhaps with
// a scene still loaded; the body turns that round. The destructor is defined here because
// unique_ptr needs the complete facility types, which the header only forward-declares.
Application::~Application()
{
    // Scenes hold sources that play through the audio system and sprites drawn by the backend: they go first.
    sceneLoader_.unload();
    backend_.reset();
}

void Application::addStateReporter(std::string name, StateReporter reporter)
{
    // Registering a name twice replaces the earlier reporter, since the map keeps one per name.
    reporters_[std::move(name)] = std::move(reporter);
}

int Application::run()
{
    // Help and the content check return before start(), so neither creates the data folder, a
    // backend or a scene. Help wins if both are asked for.
    if (options_.help)
    {
        std::cout << Options::usage("sidestrike");
        return 0;
    }
    if (options_.checkContent)
    {
        return runContentCheck();
    }
    const auto begin = std::chrono::steady_clock::now();
    if (!start())
    {
        return 1;
    }
    const double startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The cast drops the fraction: 0.0129 s is logged as 12 ms.
    log_.info("started in " + std::to_string(static_cast<int>(startSeconds * 1000)) + " ms");
    if (options_.autoplay && !bot_)
    {
        log_.info("--autoplay: no autoplay bot is registered (the demo scene has none), so the scene runs "
                  "without one");
    }
    int code = 0;
    if (!options_.headless)
    {
        code = runWindow();
    }
    else if (!options_.script.empty())
    {
        code = runScript();
    }
    else
    {
        code = runHeadless();
    }
    return finish(code);
}

// Builds in dependency order: content before the headless backend, which takes the sprite and font
// libraries, and audio before setPlatform(), so that loadNow() builds the first scene with the
// platform's pointers set. started_ is set only at the very end; after a success, a second call
// (run() after a test has called start()) returns true without rebuilding.
bool Application::start()
{
    if (started_)
    {
        return true;
    }
    if (!openFacilities() || !loadContent())
    {
        return false;
    }
    if (options_.headless)
    {
        const int w = options_.width > 0 ? options_.width : static_cast<int>(Letterbox::kReferenceWidth);
        const int h = options_.height > 0 ? options_.height : static_cast<int>(Letterbox::kReferenceHeight);
        auto headless = std::make_unique<HeadlessBackend>(w, h, *sprites_, *fonts_, &log_);
        if (!headless->valid())
        {
            log_.error("cannot make the off-screen surface");
            return false;
        }
        input_.setScreenSize(w, h);
        backend_ = std::move(headless);
    }
    else
    {
        auto window = std::make_unique<WindowBackend>(*this);
        std::string error;
        if (!window->open(options_.width, options_.height, error))
        {
            log_.error(error + " (try --headless)");
            return false;
        }
        backend_ = std::move(window);
    }
    audio_ = std::make_unique<AudioSystem>(&log_, !options_.headless);
    audio_->prepare(*clips_);
    platform_.audio = audio_.get();
    sceneLoader_.setPlatform(platform_);

    // A scene named in the options takes precedence over the one the game gave to setStartScene().
    const std::string first = !options_.scene.empty() ? options_.scene : startScene_;
    if (first.empty())
    {
        log_.error("no scene to start: the game names none");
        return false;
    }
    if (!sceneLoader_.has(first))
    {
        log_.error("no scene named \"" + first + "\"");
        return false;
    }
    if (!sceneLoader_.loadNow(first))
    {
        return false;
    }
    started_ = true;
    return true;
}

// The data folder comes first because preferences_ and device_ are handed a pointer to it; the
// header also declares it ahead of them, so it is destroyed after them. The pointers stored in
// platform_ here are those that need no content: loadContent() adds the libraries and start() the
// audio system.
bool Application::openFacilities()
{
    dataFolder_ = std::make_unique<DataFolder>(options_.dataDir.empty() ? DataFolder::defaultRoot()
                                                                        : std::filesystem::path(options_.dataDir));
    std::string error;
    if (!dataFolder_->create(error))
    {
        log_.error(error);
        return false;
    }
    preferences_ = std::make_unique<Preferences>(dataFolder_.get(), &log_);
    device_ = std::make_unique<Device>(dataFolder_.get(), &log_);
    haptics_ = std::make_unique<Haptics>(&log_);
    platform_.log = &log_;
    platform_.random = &random_;
    platform_.clock = &clock_;
    platform_.input = &input_;
    platform_.haptics = haptics_.get();
    platform_.preferences = preferences_.get();
    platform_.device = device_.get();
    platform_.sceneLoader = &sceneLoader_;
    return true;
}

// Fails only when the content folder itself is absent; a bad file inside it does not change the
// result. It needs nothing from openFacilities(), which lets runContentCheck() call it alone.
bool Application::loadContent()
{
    contentDir_ = options_.contentDir.empty() ? std::filesystem::path(SIDESTRIKE_SOURCE_DIR) / "content"
                                              : std::filesystem::path(options_.contentDir);
    if (!std::filesystem::is_directory(contentDir_))
    {
        log_.error("no content folder at " + contentDir_.string());
        return false;
    }
    // A broken piece of content is reported and left out; the game still starts (--check-content is the
    // strict gate).
    sprites_ = std::make_unique<SpriteLibrary>(&log_);
    sprites_->load((contentDir_ / "sprites.json").string());
    clips_ = std::make_unique<ClipLibrary>(&log_);
    clips_->load((contentDir_ / "sounds.json").string());
    controllers_ = std::make_unique<ControllerLibrary>(&log_);
    controllers_->load((contentDir_ / "animation").string());
    fonts_ = std::make_unique<FontLibrary>(&log_);
    platform_.sprites = sprites_.get();
    platform_.clips = clips_.get();
    platform_.controllers = controllers_.get();
    platform_.fonts = fonts_.get();
    return true;
}

int Application::runContentCheck()
{
    log_.setEcho(false);
    log_.setCapture(true);
    if (!loadContent())
    {
        std::cout << "content check failed: no content folder at " << contentDir_.string() << "\n";
        return 1;
    }
    // The built-in checks run before the game's hooks, so their problems are listed first. A
    // single problem is enough for exit code 1.
    ContentCheck check(contentDir_, *sprites_, *clips_, *controllers_);
    check.checkSprites();
    check.checkSounds();
    check.checkControllers();
    for (const ContentCheckHook& hook : contentChecks_)
    {
        hook(check);
    }
    if (!check.problems().empty())
    {
        std::cout << "content check failed: " << check.problems().size() << " problem(s)\n";
        for (const std::string& p : check.problems())
        {
            std::cout << "  " << p << "\n";
        }
        return 1;
    }
    std::cout << "content check passed: " << sprites_->ids().size() << " sprites, " << clips_->names().size()
              << " sounds, " << controllers_->names().size() << " animation controllers, "
              << contentChecks_.size() << " game check(s)\n";
    return 0;
}

int Application::runScript()
{
    if (options_.script == "-")
    {
        return ScriptChannel(*this, std::cin, std::cout).run();
    }
    std::ifstream in(options_.script);
    if (!in)
    {
        log_.error("cannot read the script " + options_.script);
        return 1;
    }
    return ScriptChannel(*this, in, std::cout).run();
}

int Application::runHeadless()
{
    // A bounded run has another way to end: frame() calls quit() at the --frames count or when the
    // bot returns false. The default limit is then ignored, so a long autoplay is not cut off at
    // 180 frames. With neither, a fresh run steps while frameCount_ is 0 to 179 and stops at 180.
    const bool bounded = options_.frames.has_value() || (options_.autoplay && bot_);
    const long long limit = options_.frames ? *options_.frames : kDefaultHeadlessFrames;
    while (!quitRequested_ && (bounded || frameCount_ < limit))
    {
        frame(kFrameStep);
    }
    return exitCode_;
}

int Application::runWindow()
{
    // The cast is unchecked. It holds because run() comes here only when options_.headless is
    // false, the same condition under which start() made a WindowBackend.
    auto* window = static_cast<WindowBackend*>(backend_.get());
    while (window->loopIteration())
    {
    }
    return exitCode_;
}

// A failed screenshot must not hide an earlier failure: code 0 becomes 1, but 3 stays 3.
int Application::finish(int code)
{
    if (!options_.screenshot.empty())
    {
        std::string error;
        if (!screenshot(options_.screenshot, error))
        {
            log_.error(error);
            return code != 0 ? code : 1;
        }
        log_.info("screenshot written to " + options_.screenshot);
    }
    return code;
}

void Application::frame(float deltaTime)
{
    for (const FrameHook& hook : preFrame_)
    {
        hook();
    }
    // A bot that returns false asks for the end here, yet the rest of the frame still runs: the
    // scene takes its step and the post-frame hooks are called.
    if (options_.autoplay && bot_ && !bot_(*this))
    {
        quit();
    }
    if (Scene* current = scene())
    {
        ui().process();
        current->step(deltaTime);
    }
    if (audio_)
    {
        audio_->advance(deltaTime);
    }
    for (const FrameHook& hook : postFrame_)
    {
        hook();
    }
    // Comes after the post-frame hooks, so they still see the scene that was just stepped and not
    // its replacement.
    sceneLoader_.endFrame();
    // Edges are consumed by the frame that saw them; events fed from now on belong to the next one.
    input_.beginFrame();
    // Counted once the work is done: with --frames 3, the third frame raises the count from 2 to 3
    // and calls quit().
    ++frameCount_;
    if (options_.frames && frameCount_ >= *options_.frames)
    {
        quit();
    }
}

void Application::runFrames(int count)
{
    // Runs the full count: quitRequested_ is not tested between frames, unlike in runHeadless().
    for (int i = 0; i < count; ++i)
    {
        frame(kFrameStep);
    }
}

bool Application::screenshot(const std::string& path, std::string& error)
{
    if (scene() == nullptr || !backend_)
    {
        error = "no scene to draw";
        return false;
    }
    return backend_->screenshot(*scene(), path, error);
}

nlohmann::json Application::state() const
{
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, reporter] : reporters_)
    {
        nlohmann::json value = reporter();
        // A null report leaves the name out altogether, so a reader finds a missing key and not a
        // null value.
        if (!value.is_null())
        {
            out[name] = std::move(value);
        }
    }
    return out;
}

bool Application::busy() const
{
    if (sceneLoader_.isLoading())
    {
        return true;
    }
    // Stops at the first predicate that returns true, so later ones may not be called; a predicate
    // cannot count on being polled.
    for (const BusyPredicate& predicate : busy_)
    {
        if (predicate())
        {
            return true;
        }
    }
    return false;
}

// Components are read in a fixed order and share keys, so a later one overwrites an earlier one:
// on an object with both an Image and a Label, "color" is the label's. Object reporters run last
// and can replace what is already there.
nlohmann::json Application::describe(const GameObject& object) const
{
    nlohmann::json out{{"name", object.name()},
                       {"activeSelf", object.activeSelf()},
                       {"activeInHierarchy", object.activeInHierarchy()}};
    if (const auto* sprite = object.getComponent<SpriteRenderer>())
    {
        out["sprite"] = sprite->sprite;
        out["color"] = colorJson(sprite->color);
    }
    if (const auto* image = object.getComponent<Image>())
    {
        out["sprite"] = image->sprite;
        out["color"] = colorJson(image->color);
        out["fill"] = image->fillAmount;
    }
    if (const auto* label = object.getComponent<Label>())
    {
        out["text"] = label->text;
        out["color"] = colorJson(label->color);
    }
    if (const auto* button = object.getComponent<Button>())
    {
        out["interactable"] = button->interactable;
    }
    if (const auto* slider = object.getComponent<Slider>())
    {
        out["value"] = slider->value;
        out["max"] = slider->maxValue;
        out["interactable"] = slider->interactable;
    }
    if (const auto* field = object.getComponent<InputField>())
    {
        out["text"] = field->text;
        out["interactable"] = field->interactable;
    }
    for (const ObjectReporter& reporter : objectReporters_)
    {
        reporter(object, out);
    }
    return out;
}

// Needs a current scene, because it dereferences scene(); frame() and controlPoint() both make
// sure of one before calling.
UiEvents& Application::ui()
{
    // Pointer routing keeps per-scene state (what is pressed, what has focus): a new scene starts afresh.
    if (!uiEvents_ || uiScene_ != scene())
    {
        uiEvents_ = std::make_unique<UiEvents>(*scene());
        uiScene_ = scene();
    }
    return *uiEvents_;
}

// The checks stop at the first failure, which error describes. point is written before the last
// check, so it may have changed even when the result is false; rely on it only after true.
bool Application::controlPoint(const std::string& name, Vec2& point, std::string& error)
{
    GameObject* object = scene() != nullptr ? scene()->find(name) : nullptr;
    if (object == nullptr)
    {
        error = "no object named \"" + name + "\"";
        return false;
    }
    if (!object->activeInHierarchy())
    {
        error = "\"" + name + "\" is hidden";
        return false;
    }
    const auto* button = object->getComponent<Button>();
    const auto* rect = object->getComponent<UiRect>();
    if (button == nullptr || rect == nullptr)
    {
        error = "\"" + name + "\" is not a button";
        return false;
    }
    if (!button->interactable || !button->isActiveAndEnabled())
    {
        error = "\"" + name + "\" is not interactable";
        return false;
    }
    point = rect->screenRect(Letterbox::forPlatform(scene()->platform())).centre();
    // Hit-testing the centre catches a button that is shown and enabled but lies beneath another.
    // With no button found there, no name is available, hence the vaguer wording in the message.
    const Button* top = ui().findButtonAt(point);
    if (top != button)
    {
        error = "\"" + name + "\" is covered by " +
                (top != nullptr ? "\"" + top->gameObject()->name() + "\"" : std::string("another control"));
        return false;
    }
    return true;
}

} // namespace engine
