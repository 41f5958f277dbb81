/*
 * Loads animation controllers from a folder or from text and owns them for lookup by name. Both
 * ways in use ControllerLoader to read the JSON, build a stand-alone controller or derive one from
 * a base found here, and then store it through add(). Faults in the content are caught one
 * controller at a time and collected in errors_ by fail(), so one bad file does not stop the
 * others. validate() repeats those errors and adds the sprite ids that the sprite library lacks.
 */
#include "engine/animation/ControllerLibrary.h"

#include "engine/animation/AnimationError.h"
#include "engine/animation/ControllerLoader.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

namespace engine
{

ControllerLibrary::ControllerLibrary(Log* log) : log_(log) {}

// The root comes from a build-time macro; pass another folder to load() to read content from
// elsewhere.
std::string ControllerLibrary::defaultDirectory()
{
    return std::string(SIDESTRIKE_SOURCE_DIR) + "/content/animation";
}

// The message is logged before it is moved into errors_. Without a log it is still collected.
void ControllerLibrary::fail(std::string message)
{
    if (log_ != nullptr)
    {
        log_->error(message);
    }
    errors_.push_back(std::move(message));
}

// A controller of a known name is overwritten in place, so a pointer from find() keeps pointing at
// the entry for that name. New ones get their own allocation, so growth of the vector does not
// move them.
void ControllerLibrary::add(AnimatorController controller)
{
    auto it = std::find_if(controllers_.begin(), controllers_.end(),
                           [&](const auto& c) { return c->name == controller.name; });
    if (it != controllers_.end())
    {
        **it = std::move(controller);
        return;
    }
    controllers_.push_back(std::make_unique<AnimatorController>(std::move(controller)));
}

bool ControllerLibrary::load(const std::string& directory)
{
    namespace fs = std::filesystem;
    // Errors pile up over calls, so the result compares counts and reflects this call alone.
    const std::size_t errorsBefore = errors_.size();
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    if (!fs::is_directory(directory, ec))
    {
        fail(directory + ": animation folder not found");
        return false;
    }
    // name -> (file, json); parsed first so that files extending others can find their base.
    std::map<std::string, std::pair<std::string, nlohmann::json>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec))
    {
        if (entry.path().extension() != ".json")
        {
            continue;
        }
        const std::string file = entry.path().string();
        try
        {
            // The file name without its extension becomes the controller's name, which is also
            // what other files extend.
            files[entry.path().stem().string()] = {file, ControllerLoader::readFile(file)};
        }
        catch (const AnimationError& error)
        {
            fail(error.what());
        }
    }
    // Stand-alone controllers first, then those that extend one.
    std::vector<std::string> derived;
    for (auto& [name, entry] : files)
    {
        try
        {
            if (!ControllerLoader::baseOf(entry.second, entry.first).empty())
            {
                derived.push_back(name);
                continue;
            }
            add(ControllerLoader::parse(entry.second, name, entry.first));
        }
        catch (const AnimationError& error)
        {
            fail(error.what());
        }
    }
    for (const std::string& name : derived)
    {
        const auto& [file, root] = files[name];
        const std::string baseName = ControllerLoader::baseOf(root, file);
        // The search covers everything in the library, including controllers added before this
        // call.
        const AnimatorController* base = find(baseName);
        if (base == nullptr)
        {
            fail(AnimationError(file, "extends",
                                "'" + baseName + "' is not a loaded stand-alone controller of this folder")
                     .what());
            continue;
        }
        try
        {
            add(ControllerLoader::derive(root, *base, name, file));
        }
        catch (const AnimationError& error)
        {
            fail(error.what());
        }
    }
    return errors_.size() == errorsBefore;
}

// The file name made here only labels error messages; nothing is read from disk. A base named by
// the text must already be in the library.
bool ControllerLibrary::addFromText(const std::string& name, std::string_view jsonText)
{
    const std::string file = name + ".json";
    try
    {
        nlohmann::json root;
        try
        {
            root = nlohmann::json::parse(jsonText);
        }
        catch (const nlohmann::json::parse_error& error)
        {
            // Turned into an AnimationError so that the outer handler records syntax and content
            // faults alike.
            throw AnimationError(file, "", std::string("is not valid JSON: ") + error.what());
        }
        const std::string baseName = ControllerLoader::baseOf(root, file);
        if (baseName.empty())
        {
            add(ControllerLoader::parse(root, name, file));
            return true;
        }
        const AnimatorController* base = find(baseName);
        if (base == nullptr)
        {
            throw AnimationError(file, "extends", "'" + baseName + "' is not loaded");
        }
        add(ControllerLoader::derive(root, *base, name, file));
        return true;
    }
    catch (const AnimationError& error)
    {
        fail(error.what());
        return false;
    }
}

// Returns null for an unknown name. The library keeps ownership, so the pointer must not outlive
// it.
const AnimatorController* ControllerLibrary::find(std::string_view name) const
{
    for (const auto& controller : controllers_)
    {
        if (controller->name == name)
        {
            return controller.get();
        }
    }
    return nullptr;
}

std::vector<std::string> ControllerLibrary::names() const
{
    std::vector<std::string> out;
    for (const auto& controller : controllers_)
    {
        out.push_back(controller->name);
    }
    // The stored order is the order of adding, with derived controllers after the stand-alone ones
    // of a load, hence the sort.
    std::sort(out.begin(), out.end());
    return out;
}

// An empty result means that no load error was recorded and every sprite key names a known sprite.
// A sprite missing from several keys is listed once for each.
std::vector<std::string> ControllerLibrary::validate(const SpriteLibrary& sprites) const
{
    std::vector<std::string> problems = errors_;
    for (const auto& controller : controllers_)
    {
        for (const AnimationClip& clip : controller->clips)
        {
            for (std::size_t c = 0; c < clip.curves.size(); ++c)
            {
                for (const SpriteKeyframe& key : clip.curves[c].spriteKeys)
                {
                    if (!sprites.has(key.sprite))
                    {
                        problems.push_back(controller->file + ": clips." + clip.name + ".curves[" +
                                           std::to_string(c) + "]: unknown sprite '" + key.sprite + "'");
                    }
                }
            }
        }
    }
    return problems;
}

} // namespace engine
