#pragma once
// The content check (--check-content): loads everything in the content folder and lists what is wrong,
// above all dangling references. Built in: the sprite manifest (every entry's file exists and rasterises),
// the sound recipes (every one synthesises), the animation controllers (each loads, and every sprite its
// clips key exists). The game adds its own checks (records naming sprites, clips, states, other records)
// through Application::addContentCheck; each gets this object and reports with problem().
#include <filesystem>
#include <string>
#include <vector>

namespace engine
{

class ClipLibrary;
class ControllerLibrary;
class Log;
class SpriteLibrary;

class ContentCheck
{
public:
    ContentCheck(std::filesystem::path contentDir, const SpriteLibrary& sprites, const ClipLibrary& clips,
                 const ControllerLibrary& controllers);

    const std::filesystem::path& contentDir() const { return contentDir_; }
    const SpriteLibrary& sprites() const { return sprites_; }
    const ClipLibrary& clips() const { return clips_; }
    const ControllerLibrary& controllers() const { return controllers_; }

    // One problem: where it is (a file, a record) and what is wrong.
    void problem(const std::string& where, const std::string& what);
    const std::vector<std::string>& problems() const { return problems_; }

    // The built-in checks.
    void checkSprites();
    void checkSounds();
    void checkControllers();

private:
    std::filesystem::path contentDir_;
    const SpriteLibrary& sprites_;
    const ClipLibrary& clips_;
    const ControllerLibrary& controllers_;
    std::vector<std::string> problems_;
};

} // namespace engine
