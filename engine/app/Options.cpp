/*
 * Turns command-line arguments into an Options value, or into one error message at the first
 * argument it cannot accept. parse() walks the list once, letting two small lambdas settle whether
 * a flag has a value, and checks combinations of flags after the walk. Numbers go through strict
 * helpers that write their result only on success.
 */
#include "engine/app/Options.h"

#include <charconv>

namespace engine
{

namespace
{

// from_chars skips no spaces and accepts no plus sign, and the end test refuses trailing text:
// "12" passes, while " 12", "+12" and "12x" fail. A number too large for T is reported through ec
// and refused too.
template <class T> bool parseNumber(const std::string& text, T minimum, T& out)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < minimum)
    {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first 'x': "450x800" gives 450 and 800, while "450x800x2" fails because "800x2" is
// not a number. Each side must lie between 1 and 16384. Both outputs stay untouched unless both
// halves pass.
bool parseSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find('x');
    if (x == std::string::npos)
    {
        return false;
    }
    int w = 0;
    int h = 0;
    if (!parseNumber(text.substr(0, x), 1, w) || !parseNumber(text.substr(x + 1), 1, h) || w > 16384 ||
        h > 16384)
    {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

bool Options::parse(const std::vector<std::string>& args, Options& out, std::string& error)
{
    // Starting from defaults means nothing survives from an earlier parse. After a failure, out
    // may hold the flags read so far, so it is meaningful only when the result is true. When a
    // flag is repeated, the last value stands.
    out = Options{};
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments that begin with "--" are split, and only at the first '=', so a value may
        // contain more of them: "--scene=a=b" gives the value "a=b".
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos)
        {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        const auto value = [&](std::string& into) -> bool {
            if (inlineValue)
            {
                into = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size())
            {
                error = flag + " needs a value";
                return false;
            }
            // Moves the outer loop's index on, so the value is not read again as a flag. It is
            // taken as it stands, which is how "--script -" works.
            into = args[++i];
            return true;
        };
        const auto noValue = [&]() -> bool {
            if (inlineValue)
            {
                error = flag + " takes no value";
                return false;
            }
            return true;
        };
        std::string text;
        if (flag == "--headless")
        {
            if (!noValue())
                return false;
            out.headless = true;
        }
        else if (flag == "--check-content")
        {
            if (!noValue())
                return false;
            out.checkContent = true;
        }
        else if (flag == "--help" || flag == "-h")
        {
            if (!noValue())
                return false;
            out.help = true;
        }
        else if (flag == "--script" || flag == "--data-dir" || flag == "--backend" || flag == "--title-id" ||
                 flag == "--screenshot" || flag == "--scene" || flag == "--content")
        {
            if (!value(text))
                return false;
            if (text.empty())
            {
                error = flag + " needs a non-empty value";
                return false;
            }
            // The last branch has no test of its own and relies on the condition above admitting
            // nothing else but --content. A flag added to that condition also needs a branch here,
            // or its value would land in contentDir.
            std::string& field = flag == "--script"       ? out.script
                                 : flag == "--data-dir"   ? out.dataDir
                                 : flag == "--backend"    ? out.backend
                                 : flag == "--title-id"   ? out.titleId
                                 : flag == "--screenshot" ? out.screenshot
                                 : flag == "--scene"      ? out.scene
                                                          : out.contentDir;
            field = text;
        }
        else if (flag == "--autoplay" || flag == "--frames")
        {
            if (!value(text))
                return false;
            int n = 0;
            // The two flags share this code but not their minimum: "--frames 0" is accepted,
            // "--autoplay 0" is not.
            if (!parseNumber(text, flag == "--autoplay" ? 1 : 0, n))
            {
                error = flag + " needs a whole number" + (flag == "--autoplay" ? " of 1 or more" : " of 0 or more") +
                        ", not \"" + text + "\"";
                return false;
            }
            (flag == "--autoplay" ? out.autoplay : out.frames) = n;
        }
        else if (flag == "--seed")
        {
            if (!value(text))
                return false;
            std::uint64_t n = 0;
            // The type is spelled out because the literal 0 is an int and n is not, so T could not
            // be deduced from both.
            if (!parseNumber<std::uint64_t>(text, 0, n))
            {
                error = "--seed needs a whole number of 0 or more, not \"" + text + "\"";
                return false;
            }
            out.seed = n;
        }
        else if (flag == "--size")
        {
            if (!value(text))
                return false;
            if (!parseSize(text, out.width, out.height))
            {
                error = "--size needs WIDTHxHEIGHT in pixels (e.g. 450x800), not \"" + text + "\"";
                return false;
            }
        }
        else
        {
            // Quotes the argument as it was typed, including any "=value" that was split off flag.
            error = "unknown option \"" + args[i] + "\" (see --help)";
            return false;
        }
    }
    // Checked after the loop so that the order of the flags does not matter: --script may come
    // before --headless.
    if (!out.script.empty() && !out.headless)
    {
        error = "--script runs in headless mode only: add --headless";
        return false;
    }
    if (!out.script.empty() && out.autoplay)
    {
        error = "--script and --autoplay cannot be combined";
        return false;
    }
    return true;
}

std::string Options::usage(const std::string& program)
{
    // Only the program's name is filled in. The rest is fixed text, so a flag or default changed
    // elsewhere has to be changed here by hand.
    return "Usage: " + program + R"( [options]

Plays Sidestrike in a window; with --headless, runs without a window or sound device.

Options:
  --headless            fixed 1/60 s frames, no window, no audio device
  --script FILE|-       with --headless: read one JSON command per line from FILE (or standard input),
                        answer one JSON line per command on standard output
  --autoplay N          let the game's bot play N matches, one summary line per match
  --seed N              seed the random numbers (a replayable run)
  --data-dir DIR        where preferences and local stores live
                        (default $XDG_DATA_HOME/sidestrike or ~/.local/share/sidestrike)
  --backend URL         use a standalone title service at URL instead of the embedded one
  --title-id ID         use the hosted title service of this title
  --screenshot FILE     write the last frame to FILE (PNG) when the run ends
  --frames N            end the run after N frames
  --scene NAME          start in scene NAME
  --size WxH            window (or off-screen) size in pixels
  --content DIR         the content folder (default: the one in the source tree)
  --check-content       load everything in the content folder, list dangling references, exit
  --help                this text

Logs go to standard error; standard output carries only the automation channel's answers.
)";
}

} // namespace engine
