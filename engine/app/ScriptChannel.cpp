/*
 * Turns lines of text into actions on the running game. run() feeds each line to execute(), which
 * parses it, has checkFields() vet it against the command table and only then lets perform() act,
 * so perform() can read members without testing them again. Frames run inside perform(), so an
 * answer goes out after the command's effects. Failure has two routes: a refused line sets
 * malformed and ends the run, while a message left by perform() becomes an answer and the loop
 * goes on.
 */
#include "engine/app/ScriptChannel.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <thread>
#include <vector>

namespace engine
{

namespace
{

enum class Kind
{
    Integer,
    Number,
    String
};

struct Field
{
    const char* name;
    Kind kind;
    bool required;
};

struct CommandSpec
{
    const char* name;
    std::vector<Field> fields;
};

// Built on the first call and constant afterwards, so checkFields() can keep pointers into it. A
// new command needs both an entry here and a branch in perform(); with the entry alone it would be
// answered as a success that did nothing.
const std::vector<CommandSpec>& commandTable()
{
    static const std::vector<CommandSpec> table = {
        {"frames", {{"n", Kind::Integer, true}}},
        {"advance", {{"seconds", Kind::Number, true}}},
        {"tap", {{"side", Kind::String, false}, {"x", Kind::Number, false}, {"y", Kind::Number, false}}},
        {"key", {{"key", Kind::String, true}}},
        {"click", {{"name", Kind::String, true}}},
        {"list", {}},
        {"object", {{"name", Kind::String, true}}},
        {"state", {}},
        {"settle", {{"timeout", Kind::Number, false}}},
        {"clock", {{"advance", Kind::Number, true}}},
        {"screenshot", {{"path", Kind::String, true}}},
        {"quit", {}},
    };
    return table;
}

const char* kindName(Kind kind)
{
    switch (kind)
    {
    case Kind::Integer:
        return "a whole number";
    case Kind::Number:
        return "a number";
    case Kind::String:
        return "a string";
    }
    // Reached only by a value outside the enumerators; it gives each path a return.
    return "";
}

// The JSON library keeps how a number was written, so 5 passes as Integer and 5.0 does not, while
// Number takes both.
bool hasKind(const nlohmann::json& value, Kind kind)
{
    switch (kind)
    {
    case Kind::Integer:
        return value.is_number_integer();
    case Kind::Number:
        return value.is_number() && std::isfinite(value.get<double>());
    case Kind::String:
        return value.is_string();
    }
    return false;
}

constexpr long long kMaxFrames = 1'000'000;
// At 60 frames a second this is 5,184,000 frames, which still fits the int that perform() casts
// to. The limit on "frames" is separate and lower.
constexpr double kMaxSeconds = 86'400.0;
constexpr double kDefaultSettleTimeout = 10.0;

nlohmann::json ok()
{
    return nlohmann::json{{"ok", true}};
}

} // namespace

// Builds the line in an insertion-ordered object, since the plain json type sorts its keys and
// would put "error" before "ok".
std::string ScriptChannel::answerLine(const nlohmann::json& answer)
{
    // "ok" leads, as readers of the channel expect; the other members follow in their sorted order.
    nlohmann::ordered_json line;
    // An answer without "ok" is reported as a failure.
    line["ok"] = answer.value("ok", false);
    for (const auto& [key, value] : answer.items())
    {
        if (key != "ok")
        {
            // The trip through text converts the value to the ordered type. The replace handler
            // swaps invalid UTF-8, for instance in an object's name, for a replacement character;
            // the default handler would throw.
            const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            line[key] = nlohmann::ordered_json::parse(text);
        }
    }
    // The values are clean by now, but keys were copied as they came, so the handler is needed
    // here too.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Holds references only; the application and both streams must outlive the channel.
ScriptChannel::ScriptChannel(Application& app, std::istream& in, std::ostream& out) : app_(app), in_(in), out_(out)
{
}

int ScriptChannel::run()
{
    std::string line;
    int number = 0;
    while (std::getline(in_, line))
    {
        ++number;
        // getline() removes only the newline, so a blank line with Windows line endings still
        // holds a carriage return.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
        {
            continue;
        }
        bool malformed = false;
        bool quit = false;
        const nlohmann::json answer = execute(line, number, malformed, quit);
        out_ << answerLine(answer) << '\n';
        // Flushed for each answer, so a program that waits for it before sending its next command
        // does not hang. This also comes before the malformed exit, so the refusal is delivered.
        out_.flush();
        if (malformed)
        {
            app_.log().error("script: " + answer.value("error", std::string()));
            return kMalformedExitCode;
        }
        // The game itself may ask to quit during a command's frames; the remaining lines are then
        // left unread and the result is still 0.
        if (quit || app_.quitRequested())
        {
            break;
        }
    }
    return 0;
}

// Both flags are only ever set to true here, so the caller must pass them in as false.
nlohmann::json ScriptChannel::execute(const std::string& line, int lineNumber, bool& malformed, bool& quit)
{
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const auto refuse = [&](const std::string& why) {
        malformed = true;
        return nlohmann::json{{"ok", false}, {"error", where + why}};
    };
    // With exceptions turned off, a syntax error yields a discarded value to test for.
    const nlohmann::json c = nlohmann::json::parse(line, nullptr, false);
    if (c.is_discarded())
    {
        return refuse("not JSON");
    }
    if (!c.is_object())
    {
        return refuse("a command is a JSON object");
    }
    const auto cmd = c.find("cmd");
    if (cmd == c.end() || !cmd->is_string())
    {
        return refuse("\"cmd\" must be a string naming the command");
    }
    const std::string name = cmd->get<std::string>();
    if (const std::string problem = checkFields(name, c); !problem.empty())
    {
        return refuse(problem);
    }
    std::string error;
    nlohmann::json answer = perform(name, c, quit, error);
    // The error text, not the returned value, decides whether perform() failed. malformed stays
    // false here, which lets the script continue.
    if (!error.empty())
    {
        return nlohmann::json{{"ok", false}, {"error", where + error}};
    }
    return answer;
}

// The order of the checks matters: names and types first, then missing fields, then values. By the
// last stage get() cannot meet a wrong type, and indexing the const object is valid because
// required members are known to exist; optional ones are tested with contains() first.
std::string ScriptChannel::checkFields(const std::string& name, const nlohmann::json& c)
{
    const CommandSpec* spec = nullptr;
    for (const CommandSpec& s : commandTable())
    {
        if (name == s.name)
        {
            spec = &s;
        }
    }
    if (spec == nullptr)
    {
        return "unknown cmd \"" + name + "\"";
    }
    for (const auto& [key, value] : c.items())
    {
        // Already checked by execute() and not listed in the table, where it would count as an
        // unknown field.
        if (key == "cmd")
        {
            continue;
        }
        const Field* field = nullptr;
        for (const Field& f : spec->fields)
        {
            if (key == f.name)
            {
                field = &f;
            }
        }
        if (field == nullptr)
        {
            return name + " takes no field \"" + key + "\"";
        }
        if (!hasKind(value, field->kind))
        {
            return name + ": \"" + key + "\" must be " + kindName(field->kind);
        }
    }
    for (const Field& f : spec->fields)
    {
        if (f.required && !c.contains(f.name))
        {
            return name + " needs \"" + f.name + "\"";
        }
    }
    // Values the types allow but the commands do not.
    if (name == "frames" && (c["n"].get<long long>() < 0 || c["n"].get<long long>() > kMaxFrames))
    {
        return "frames: \"n\" must be from 0 to " + std::to_string(kMaxFrames);
    }
    if (name == "advance" && (c["seconds"].get<double>() < 0 || c["seconds"].get<double>() > kMaxSeconds))
    {
        // The limit is spelled out in this text and the one for settle, so both must follow a
        // change of kMaxSeconds.
        return "advance: \"seconds\" must be from 0 to 86400";
    }
    if (name == "settle" && c.contains("timeout") &&
        (c["timeout"].get<double>() <= 0 || c["timeout"].get<double>() > kMaxSeconds))
    {
        return "settle: \"timeout\" must be more than 0 and at most 86400";
    }
    if (name == "tap")
    {
        const bool side = c.contains("side");
        const bool x = c.contains("x");
        const bool y = c.contains("y");
        // The first test catches both forms together (true == true) and neither (false == false).
        // With only "x" it passes, as false differs from true, and x != y then refuses the half
        // point.
        if (side == (x || y) || x != y)
        {
            return "tap needs either \"side\" or both \"x\" and \"y\"";
        }
        if (side && c["side"] != "left" && c["side"] != "right")
        {
            return "tap: \"side\" must be \"left\" or \"right\"";
        }
    }
    if (name == "key" && !isKeyName(c["key"].get<std::string>()))
    {
        return "key: unknown key name \"" + c["key"].get<std::string>() + "\"";
    }
    if ((name == "screenshot" && c["path"].get<std::string>().empty()) ||
        ((name == "click" || name == "object") && c["name"].get<std::string>().empty()))
    {
        return name + ": the name must not be empty";
    }
    return {};
}

// Case matters: "A" is a key name and "a" is not. A lone "F" is the letter, handled by the first
// test.
bool ScriptChannel::isKeyName(const std::string& key)
{
    if (key.size() == 1)
    {
        return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
    }
    static const char* const kNamed[] = {"Escape", "Space", "Return", "Left", "Right", "Up", "Down", "Backspace",
                                         "Tab"};
    for (const char* n : kNamed)
    {
        if (key == n)
        {
            return true;
        }
    }
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F')
    {
        // atoi() stops at the first non-digit and ignores leading zeros, so the number is written
        // back and compared: "F12" matches, while "F1x" and "F01" both read as 1 and fail against
        // "1x" and "01".
        const int number = std::atoi(key.c_str() + 1);
        return number >= 1 && number <= 12 && std::to_string(number) == key.substr(1);
    }
    return false;
}

// Expects a command that checkFields() accepted. A branch that fails must leave a message in
// error; the empty value it returns is then discarded.
nlohmann::json ScriptChannel::perform(const std::string& name, const nlohmann::json& c, bool& quit,
                                      std::string& error)
{
    nlohmann::json answer = ok();
    if (name == "frames")
    {
        app_.runFrames(static_cast<int>(c["n"].get<long long>()));
    }
    else if (name == "advance")
    {
        // Whole frames of 1/60 s; a fraction of a frame is rounded up so that at least S seconds pass.
        const double frames = c["seconds"].get<double>() / Application::kFrameStep;
        // Division can leave a whole count a hair too high, and ceil() would turn 60.0000003 into
        // 61; taking off 1e-6 first keeps it at 60. A real fraction still rounds up: 0.01 s is 0.6
        // of a frame and runs one.
        app_.runFrames(static_cast<int>(std::ceil(frames - 1e-6)));
    }
    else if (name == "tap")
    {
        const float w = static_cast<float>(app_.input().screenWidth());
        const float h = static_cast<float>(app_.input().screenHeight());
        float x = 0;
        float y = h * 0.5f;
        if (c.contains("side"))
        {
            // Aims at the middle of a half: on a 450 by 800 screen, left is (112.5, 400) and right
            // is (337.5, 400).
            x = c["side"] == "left" ? w * 0.25f : w * 0.75f;
        }
        else
        {
            x = c["x"].get<float>();
            y = c["y"].get<float>();
            // The right and bottom edges are excluded: at width 450, x may be 449.5 but not 450.
            // This is checked here because the screen size can change between commands.
            if (x < 0 || y < 0 || x >= w || y >= h)
            {
                error = "tap: the point is outside the " + std::to_string(static_cast<int>(w)) + "x" +
                        std::to_string(static_cast<int>(h)) + " screen";
                return {};
            }
        }
        tap(x, y);
    }
    else if (name == "key")
    {
        const std::string key = c["key"].get<std::string>();
        app_.input().pressKey(key);
        // Runs with the key down; without a frame between press and release, no step would run
        // while it is held. The second frame follows the release.
        app_.frame(Application::kFrameStep);
        app_.input().releaseKey(key);
        app_.frame(Application::kFrameStep);
    }
    else if (name == "click")
    {
        Vec2 point;
        // controlPoint() has to supply the message when it returns false, since execute() looks
        // only at the text.
        if (!app_.controlPoint(c["name"].get<std::string>(), point, error))
        {
            return {};
        }
        tap(point.x, point.y);
    }
    else if (name == "list")
    {
        // Starts as an empty array, so without a scene the answer holds [] and not null.
        nlohmann::json objects = nlohmann::json::array();
        if (Scene* scene = app_.scene())
        {
            for (const auto& object : scene->objects())
            {
                objects.push_back({{"name", object->name()},
                                   {"activeSelf", object->activeSelf()},
                                   {"activeInHierarchy", object->activeInHierarchy()}});
            }
        }
        answer["objects"] = std::move(objects);
    }
    else if (name == "object")
    {
        const std::string wanted = c["name"].get<std::string>();
        GameObject* object = app_.scene() != nullptr ? app_.scene()->find(wanted) : nullptr;
        if (object == nullptr)
        {
            error = "no object named \"" + wanted + "\"";
            return {};
        }
        answer["object"] = app_.describe(*object);
    }
    else if (name == "state")
    {
        answer["state"] = app_.state();
    }
    else if (name == "settle")
    {
        // What keeps the game busy (a request, an advertisement's load) runs on outside threads in real time,
        // so the limit is wall-clock time, and busy frames leave those threads a moment between them.
        const double timeout = c.value("timeout", kDefaultSettleTimeout);
        // A steady clock keeps the limit right when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        int frames = 0;
        while (app_.busy() && std::chrono::steady_clock::now() < deadline)
        {
            app_.frame(Application::kFrameStep);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks the game again and not the clock, so work that finished during the last frame
        // counts as settled even past the deadline. A game that was idle from the start answers
        // with 0 frames.
        if (app_.busy())
        {
            // JSON formatting gives the short form, 0.5 where std::to_string() would give
            // 0.500000.
            error = "settle: still busy after " + nlohmann::json(timeout).dump() + " s";
            return {};
        }
        answer["frames"] = frames;
    }
    else if (name == "clock")
    {
        // Moves the application's clock without running a frame, unlike "advance". No range is
        // checked for this field, so negative numbers arrive here as well.
        app_.clock().advance(TimeSpan::fromSeconds(c["advance"].get<double>()));
        answer["now"] = app_.clock().now().toIso8601();
    }
    else if (name == "screenshot")
    {
        const std::string path = c["path"].get<std::string>();
        if (!app_.screenshot(path, error))
        {
            return {};
        }
        answer["path"] = path;
    }
    else if (name == "quit")
    {
        // Only raises the flag; run() still writes the answer before it leaves the loop.
        quit = true;
    }
    // Names the commands whose answers carry no frame count; a new command gets one unless it is
    // added here.
    if (name != "list" && name != "object" && name != "state" && name != "screenshot" && name != "quit")
    {
        answer["frame"] = app_.frameCount();
    }
    return answer;
}

// Shared by "tap" and "click". The pointer is moved first, so it is already at the point when the
// press arrives.
void ScriptChannel::tap(float x, float y)
{
    app_.input().move({x, y});
    app_.input().press({x, y});
    app_.frame(Application::kFrameStep);
    app_.input().release({x, y});
    app_.frame(Application::kFrameStep);
}

} // namespace engine
