#pragma once
// The game's command line. parse() accepts "--flag value" and "--flag=value", checks every value (numbers
// must be whole, in range and nothing else) and names the offending flag in its error; usage() is the --help
// text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

class Options
{
public:
    bool headless = false;
    std::string script;                 // a file, or "-" for standard input; empty when none
    std::optional<int> autoplay;        // matches for the bot to play
    std::optional<std::uint64_t> seed;  // random seed; a fresh one when absent
    std::string dataDir;                // empty: $XDG_DATA_HOME/sidestrike or ~/.local/share/sidestrike
    std::string backend;                // URL of a standalone title service
    std::string titleId;                // the hosted title to talk to
    std::string screenshot;             // PNG written when the run ends
    std::optional<int> frames;          // end the run after this many frames
    std::string scene;                  // first scene; empty: the one the game names
    std::string contentDir;             // empty: the source tree's content/
    int width = 0;                      // window or off-screen size; 0: chosen to fit
    int height = 0;
    bool checkContent = false;
    bool help = false;

    // Fills out from the arguments after the program name; false with a message on the first bad one.
    static bool parse(const std::vector<std::string>& args, Options& out, std::string& error);
    static std::string usage(const std::string& program);
};

} // namespace engine
