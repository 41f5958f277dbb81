// Loading controllers: faults are refused with the file and the field named; extension with sprite swaps;
// a folder with a faulty file still loads the rest.
#include "engine/animation/ControllerLoader.h"

#include "AnimationFixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
using animationtest::AnimationFixture;

namespace
{
// One refused document: the controller text and a piece of the error it has to produce. The piece
// is matched as a substring, so a row can stop before the end of a longer message.
struct BadCase
{
    const char* json;
    const char* fragment; // must appear in the message
};

// Each row should hold a single fault, because the test accepts exactly one error per document. A
// new row therefore needs everything else in it to be valid: the row for an unknown clip 'nope'
// still has a matching defaultState and a non-empty states object. Array positions in the expected
// paths count from zero, so keys[1] is the second key, as in the row where a key at 0.6 follows
// one at 0 in a clip of 0.5.
const BadCase kBadCases[] = {
    {R"({"states": {"A": {}}})", "defaultState: missing"},
    {R"({"defaultState": "B", "states": {"A": {}}})", "defaultState: unknown state 'B'"},
    {R"({"defaultState": "A", "states": {}})", "states: a controller needs at least one state"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "nope"}}})", "states.A.clip: unknown clip 'nope'"},
    {R"({"defaultState": "A", "states": {"A": {"loops": true}}})", "states.A.loops: unknown key"},
    {R"({"defaultState": "A", "states": {"A": {"speed": -1}}})", "states.A.speed: must not be negative"},
    {R"({"defaultState": "A", "statez": {}})", "statez: unknown key"},
    {R"({"parameters": {"P": "float"}, "defaultState": "A", "states": {"A": {}}})",
     "parameters.P: unknown parameter type 'float'"},
    {R"({"parameters": {"P": {"type": "trigger", "default": 1}}, "defaultState": "A", "states": {"A": {}}})",
     "parameters.P.default: a trigger has no default"},
    {R"({"defaultState": "A", "states": {"A": {}},
         "transitions": [{"from": "A", "to": "Z"}]})",
     "transitions[0].to: unknown state 'Z'"},
    {R"({"defaultState": "A", "states": {"A": {}},
         "transitions": [{"from": "A", "to": "A", "conditions": [{"trigger": "Go"}]}]})",
     "transitions[0].conditions[0].trigger: unknown parameter 'Go'"},
    {R"({"parameters": {"Hit": "int"}, "defaultState": "A", "states": {"A": {}},
         "transitions": [{"from": "A", "to": "A", "conditions": [{"trigger": "Hit"}]}]})",
     "transitions[0].conditions[0].trigger: parameter 'Hit' is not a trigger"},
    {R"({"parameters": {"Hit": "int"}, "defaultState": "A", "states": {"A": {}},
         "transitions": [{"from": "A", "to": "A", "conditions": [{"int": "Hit"}]}]})",
     "transitions[0].conditions[0]: an int condition needs exactly one of"},
    {R"({"parameters": {"Hit": "int"}, "defaultState": "A", "states": {"A": {}},
         "transitions": [{"from": "A", "to": "A", "conditions": [{"int": "Hit", "equals": 1.5}]}]})",
     "transitions[0].conditions[0].equals: expected a whole number"},
    {R"({"defaultState": "A", "states": {"A": {}}, "transitions": [{"from": "Any State", "to": "A"}]})",
     "transitions[0]: a transition from \"Any State\" needs a condition"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "curves": [{"property": "localPosition.w", "keys": [[0, 1]]}]}}})",
     "clips.c.curves[0].property: 'w' is not a run of the components xyz"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "curves": [{"property": "opacity", "keys": [[0, 1]]}]}}})",
     "clips.c.curves[0].property: unknown property 'opacity'"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "curves": [{"property": "localScale", "keys": [[0, 1], [0.6, 2]]}]}}})",
     "clips.c.curves[0].keys[1]: time 0.6 lies outside the clip (0 to 0.5)"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "curves": [{"property": "localScale", "keys": [[0.3, 1], [0.1, 2]]}]}}})",
     "clips.c.curves[0].keys[1]: time 0.1 comes before the previous key's"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "curves": [{"property": "localScale", "keys": [[0, [1, 2]]]}]}}})",
     "clips.c.curves[0].keys[0][1]: expected a number or an array of 3 numbers"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "curves": [{"property": "color", "keys": [[0, "#12345"]]}]}}})",
     "clips.c.curves[0].keys[0][1]: expected a colour as #RRGGBB"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "curves": [{"property": "sprite", "keys": [[0, 3]]}]}}})",
     "clips.c.curves[0].keys[0][1]: expected a non-empty string"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "curves": [{"property": "color", "additive": true, "keys": [[0, 1]]}]}}})",
     "clips.c.curves[0].additive: only localPosition, localScale and localEuler"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "curves": [{"property": "localScale", "keys": []}]}}})",
     "clips.c.curves[0].keys: a curve needs at least one key"},
    {R"({"defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "events": [{"time": 0.1, "name": "f_Hit"}]}}})",
     "clips.c.events[0].name: event 'f_Hit' is not in the controller's \"events\" list"},
    {R"({"events": ["e"], "defaultState": "A", "states": {"A": {"clip": "c"}},
         "clips": {"c": {"duration": 0.5, "events": [{"time": 0.7, "name": "e"}]}}})",
     "clips.c.events[0].time: lies outside the clip"},
    {R"({"defaultState": "A", "states": {"Any State": {}}})", "states.Any State: \"Any State\" is reserved"},
    {R"([1, 2])", "expected an object"},
    {R"({"defaultState": "A", "states": {"A": {}})", "is not valid JSON"},
    {R"({"extends": "missing"})", "extends: 'missing' is not loaded"},
};
} // namespace

// Runs every row through addFromText and checks four things: the call fails, one message is
// stored, no controller is registered, and the same text reaches the log.
TEST(ControllerLoaderTest, FaultsNameTheFileAndTheField)
{
    for (const BadCase& c : kBadCases)
    {
        // A fresh fixture per row keeps the error count at one and the log free of earlier
        // messages. With a shared one, the size check would depend on the rows before it, and the
        // log check could be met by an older fault.
        AnimationFixture f;
        EXPECT_FALSE(f.library.addFromText("broken", c.json)) << c.json;
        // This has to be an ASSERT because front() on an empty vector is undefined. A failure here
        // leaves the whole test, so the remaining rows are not run.
        ASSERT_EQ(f.library.errors().size(), 1u) << c.json;
        const std::string& message = f.library.errors().front();
        // The name is passed in as "broken" without an extension, yet the message has to show
        // "broken.json: ", the form a reader can match to a file.
        EXPECT_NE(message.find("broken.json: "), std::string::npos) << message;
        EXPECT_NE(message.find(c.fragment), std::string::npos) << "got: " << message;
        // A refused document must leave nothing behind under its name, not even a partly built
        // controller.
        EXPECT_EQ(f.library.find("broken"), nullptr);
        EXPECT_TRUE(f.log.contains(c.fragment)) << "faults are logged as errors too";
    }
}

// The child takes states, parameters and clips from its base and changes only the sprite ids that
// start with the given prefix. The test also checks that the base is untouched and that a child
// can't bring its own states.
TEST(ControllerLoaderTest, ExtensionCopiesTheMachineAndSwapsSpritesByPrefix)
{
    AnimationFixture f;
    // The clip holds one id with the prefix and one without, so a single load covers both outcomes
    // of the swap.
    f.controller("hero_plain", R"({
      "parameters": {"Hit": {"type": "int", "default": 1}}, "events": ["f_PlayFXAudio"],
      "defaultState": "Idle", "states": {"Idle": {"clip": "idle"}},
      "clips": {"idle": {"duration": 0.5, "curves": [
        {"property": "sprite", "keys": [[0, "hero_plain_idle"], [0.25, "fx_shared"]]}]}}})");
    // The prefix is replaced and the rest is kept: "hero_plain_idle" loses "hero_plain_", leaving
    // "idle", and becomes "hero_red_idle". The "_about" key shows that a key with a leading
    // underscore does not trip the unknown key check.
    const AnimatorController* red = f.controller("hero_red", R"({"extends": "hero_plain",
      "spriteSwap": {"hero_plain_": "hero_red_"}, "_about": "comments are allowed"})");
    // Stops here on a failed load, since the lines below dereference the pointer.
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->name, "hero_red");
    // findState gives an index, and the base's only state sits at 0.
    EXPECT_EQ(red->findState("Idle"), 0);
    EXPECT_EQ(red->parameters[0].defaultValue, 1);
    const auto& keys = red->clips[0].curves[0].spriteKeys;
    EXPECT_EQ(keys[0].sprite, "hero_red_idle");
    EXPECT_EQ(keys[1].sprite, "fx_shared") << "ids without the prefix stay";
    // The base must still show its own sprite. If the child shared its clips instead of holding a
    // copy, the swap would have changed both.
    EXPECT_EQ(f.library.find("hero_plain")->clips[0].curves[0].spriteKeys[0].sprite, "hero_plain_idle");

    // "states" is a valid key in a full controller but is refused as unknown beside "extends", so
    // a child can't replace part of the machine.
    EXPECT_FALSE(f.library.addFromText("hero_bad", R"({"extends": "hero_plain", "states": {}})"));
    EXPECT_NE(f.library.errors().back().find("hero_bad.json: states: unknown key"), std::string::npos);
}

// One folder holds two loadable files, two faulty ones and one that is not JSON, so the result
// shows that each file is judged on its own.
TEST(ControllerLoaderTest, FolderLoadKeepsGoodFilesAndReportsBadOnes)
{
    AnimationFixture f;
    // The process id keeps test runs going on at the same time from writing into each other's
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sidestrike_anim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before load reads the folder.
    const auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("good.json", R"({"defaultState": "A", "states": {"A": {}}})");
    // By name "child" sorts before its base "good", so both can only load if the result does not
    // depend on reading files in alphabetical order.
    write("child.json", R"({"extends": "good"})");
    // Valid JSON whose base exists nowhere in the folder, so the fault only shows when the
    // extension is resolved.
    write("orphan.json", R"({"extends": "nobody"})");
    write("bad.json", R"({"defaultState": "A"})");
    write("notes.txt", "ignored");

    // False means that at least one file failed, not that the library is empty; the next check
    // finds the good controllers in place.
    EXPECT_FALSE(f.library.load(dir.string()));
    // The names are expected in sorted order, without extension, and notes.txt adds neither a name
    // nor an error.
    EXPECT_EQ(f.library.names(), (std::vector<std::string>{"child", "good"}));
    // The lines below index both entries, so a different count has to stop the test.
    ASSERT_EQ(f.library.errors().size(), 2u);
    EXPECT_NE(f.library.errors()[0].find("bad.json: states: missing"), std::string::npos)
        << f.library.errors()[0];
    EXPECT_NE(f.library.errors()[1].find("orphan.json: extends: 'nobody'"), std::string::npos);

    // A second library, made without a log, shows that a folder that isn't there is reported
    // through errors() and not by an exception.
    ControllerLibrary missing;
    EXPECT_FALSE(missing.load((dir / "absent").string()));
    EXPECT_NE(missing.errors().front().find("animation folder not found"), std::string::npos);
    std::filesystem::remove_all(dir);
}
