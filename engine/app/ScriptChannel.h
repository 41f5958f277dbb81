#pragma once
// The automation channel: reads one JSON command per line and writes one JSON answer line per command,
// {"ok":true,...} or {"ok":false,"error":"line N: ..."}. Commands: frames, advance, tap, key, click, list,
// object, state, settle, clock, screenshot, quit. A line that is not a JSON object, names an unknown command,
// lacks a field, has a field of the wrong type or a field the command does not take is malformed: it is
// answered with its line number and the run stops with a non-zero exit code. Other failures (a missing
// control, a settle that times out) are answered and the script goes on. Blank lines are skipped.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace engine
{

class Application;

class ScriptChannel
{
public:
    static constexpr int kMalformedExitCode = 2;

    ScriptChannel(Application& app, std::istream& in, std::ostream& out);

    // Runs the script to its end or to "quit"; 0, or kMalformedExitCode after a malformed line.
    int run();
    // One command; malformed is set when the line is refused as such, quit when it asks to end.
    nlohmann::json execute(const std::string& line, int lineNumber, bool& malformed, bool& quit);

    // An answer as one line of JSON with "ok" first.
    static std::string answerLine(const nlohmann::json& answer);
    // The key names "key" accepts (the ones Input reports).
    static bool isKeyName(const std::string& key);

private:
    // Checks the fields against the command's table; an empty string when they are fine.
    static std::string checkFields(const std::string& name, const nlohmann::json& c);
    nlohmann::json perform(const std::string& name, const nlohmann::json& c, bool& quit, std::string& error);
    // Press in one frame, release in the next, at a screen point.
    void tap(float x, float y);

    Application& app_;
    std::istream& in_;
    std::ostream& out_;
};

} // namespace engine
