#pragma once
// Every sound of the game by name, synthesised from the recipes of content/sounds.json when the library
// loads. The file holds "clips" (name -> recipe) and "templates" (name -> recipe) that a clip can start from:
// {"template": "strike", "set": {"/layers/2/filter/freq": 1500}, "transpose": 2} copies the template, sets
// values at JSON pointers, then replaces the other keys given. A bad recipe is reported with the clip and key
// it concerns and skipped; the others still load.
//
// Effects are ready when load() returns. Tunes take far longer and are not needed before a match, so they
// render on background threads meanwhile; find() of a tune that is not finished yet waits for it. Clips live
// as long as the library.
#include "engine/audio/AudioClip.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Log;

class ClipLibrary
{
public:
    explicit ClipLibrary(Log* log = nullptr, int sampleRate = 44100);
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Reads and synthesises a recipe file; false when the file cannot be read or parsed, or any recipe is
    // bad.
    bool load(const std::string& path);
    // The same from JSON text; source names it in errors.
    bool loadText(std::string_view text, std::string_view source);
    // content/sounds.json of the source tree.
    static std::string defaultPath();

    // The clip, waiting for it if it is a tune still being synthesised; nullptr for an unknown name.
    const AudioClip* find(std::string_view name) const;
    bool has(std::string_view name) const { return clips_.count(name) != 0; }
    // Whether the clip is synthesised already (find() would not wait).
    bool ready(std::string_view name) const;
    // Every clip name, sorted.
    std::vector<std::string> names() const;

    // What went wrong in the loads so far, one line per problem.
    const std::vector<std::string>& errors() const { return errors_; }
    // Seconds the last load took (the effects), and seconds from its start until the tunes were done too
    // (waits for them).
    double synthesisSeconds() const { return synthesisSeconds_; }
    double completeSeconds() const;

private:
    struct Entry
    {
        std::unique_ptr<AudioClip> clip;
        std::shared_future<double> done; // valid while a tune renders: seconds from the load's start
    };
    void fail(std::string message);

    Log* log_;
    int sampleRate_;
    std::map<std::string, Entry, std::less<>> clips_;
    std::vector<std::string> errors_;
    double synthesisSeconds_ = 0.0;
};

} // namespace engine
