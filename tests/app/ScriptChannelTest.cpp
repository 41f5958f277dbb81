/*
 * Feeds JSON command lines to a ScriptChannel that drives a headless Application running the demo
 * scene, and checks the answers. Each call to run() builds a new channel over the same
 * application, so line numbers start again at 1 while the frame count, the scene and the hooks
 * carry over from one script to the next. The tests tell apart two kinds of failure: a well-formed
 * command that cannot be carried out is answered with ok false and the script goes on, while a
 * malformed line ends the run with its own exit code. Some tests also change the scene or add
 * predicates, reporters and hooks directly on the application between runs.
 */
#include "TempFolder.h"
#include "engine/app/Application.h"
#include "engine/app/ScriptChannel.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/demo/DemoScene.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using engine::Application;
using engine::ScriptChannel;
using nlohmann::json;

namespace
{

engine::Options headlessOptions(const std::filesystem::path& dataDir)
{
    engine::Options options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dataDir.string();
    return options;
}

class Channel : public ::testing::Test
{
protected:
    // The folder is declared before the application because its path goes into the options, and so
    // it is also removed after the application is destroyed. Scenes are registered and the log is
    // set up before start(). The check is an EXPECT because a fatal ASSERT returns from the
    // function, which a constructor does not allow.
    Channel() : app(headlessOptions(temp.path()))
    {
        demo::DemoScene::registerWith(app);
        app.log().setEcho(false);
        app.log().setCapture(true);
        EXPECT_TRUE(app.start());
    }

    // Runs a script; returns the answers, one parsed line each, and the exit code.
    std::vector<json> run(const std::string& script, int& code)
    {
        std::istringstream in(script);
        std::ostringstream out;
        code = ScriptChannel(app, in, out).run();
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
        {
            answers.push_back(json::parse(line));
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. It looks at the raw text because key order is lost once the line is
            // parsed.
            EXPECT_EQ(line.rfind("{\"ok\":", 0), 0u) << line;
        }
        return answers;
    }

    apptest::TempFolder temp;
    Application app;
};

} // namespace

TEST_F(Channel, ClickingThePlayButtonCountsAndPlaysTime)
{
    int code = -1;
    const auto answers = run(R"({"cmd":"frames","n":3}
{"cmd":"click","name":"PlayButton"}
{"cmd":"click","name":"PlayButtonLabel"}
{"cmd":"advance","seconds":1}
{"cmd":"object","name":"ClicksLabel"}
{"cmd":"object","name":"PlayButton"}
{"cmd":"state"}
)",
                             code);
    EXPECT_EQ(code, 0);
    // Frames add up across the script: 3 from the first command, 2 for the click, none for the
    // refused click on the label, and 60 for the second advanced, which gives 65. The refused
    // click still gets an answer, so seven commands give seven answers.
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[0], (json{{"ok", true}, {"frame", 3}}));
    EXPECT_EQ(answers[1].at("frame"), 5) << "a click is a press frame and a release frame";
    EXPECT_FALSE(answers[2].at("ok")) << "a label is no button";
    EXPECT_EQ(answers[3].at("frame"), 65) << "one second is sixty frames";
    EXPECT_EQ(answers[4].at("object").at("text"), "Clicks: 1");
    EXPECT_EQ(answers[4].at("object").at("activeInHierarchy"), true);
    EXPECT_EQ(answers[5].at("object").at("interactable"), true);
    EXPECT_EQ(answers[5].at("object").at("sprite"), "ui_button_primary_normal");
    EXPECT_EQ(answers[6].at("state").at("DemoScene").at("m_Clicks"), 1);
}

TEST_F(Channel, ControlsThatCannotBeClickedAreAnsweredAndTheScriptGoesOn)
{
    engine::Scene* scene = app.scene();
    // The test reaches past the script to set up the state, since the channel works on this same
    // scene.
    scene->find("PlayButton")->getComponent<engine::Button>()->interactable = false;
    int code = -1;
    auto answers = run("{\"cmd\":\"click\",\"name\":\"Missing\"}\n{\"cmd\":\"click\",\"name\":\"PlayButton\"}\n"
                       "{\"cmd\":\"object\",\"name\":\"Missing\"}\n",
                       code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].at("error"), "line 1: no object named \"Missing\"");
    EXPECT_EQ(answers[1].at("error"), "line 2: \"PlayButton\" is not interactable");
    EXPECT_FALSE(answers[2].at("ok"));

    scene->find("PlayButton")->getComponent<engine::Button>()->interactable = true;
    scene->find("PlayButton")->setActive(false);
    answers = run("{\"cmd\":\"click\",\"name\":\"PlayButton\"}\n{\"cmd\":\"list\"}\n", code);
    EXPECT_EQ(answers[0].at("error"), "line 1: \"PlayButton\" is hidden");
    // Hiding the button leaves the label's own flag on and clears only its state in the hierarchy.
    // The flag sawChild guards against the loop passing because the label was not listed.
    bool sawChild = false;
    for (const json& object : answers[1].at("objects"))
    {
        if (object.at("name") == "PlayButtonLabel")
        {
            sawChild = true;
            EXPECT_EQ(object.at("activeSelf"), true);
            EXPECT_EQ(object.at("activeInHierarchy"), false);
        }
    }
    EXPECT_TRUE(sawChild);
}

TEST_F(Channel, MalformedLinesStopTheRunWithTheirLineNumber)
{
    struct Case
    {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"not json", "line 2: not JSON"},
        {"[1,2]", "line 2: a command is a JSON object"},
        {R"({"n":3})", "line 2: \"cmd\" must be a string naming the command"},
        {R"({"cmd":"jump"})", "line 2: unknown cmd \"jump\""},
        {R"({"cmd":"frames","n":"3"})", "line 2: frames: \"n\" must be a whole number"},
        {R"({"cmd":"frames","n":1.5})", "line 2: frames: \"n\" must be a whole number"},
        {R"({"cmd":"frames"})", "line 2: frames needs \"n\""},
        {R"({"cmd":"frames","n":-1})", "line 2: frames: \"n\" must be from 0 to 1000000"},
        {R"({"cmd":"frames","n":1,"extra":true})", "line 2: frames takes no field \"extra\""},
        {R"({"cmd":"tap"})", "line 2: tap needs either \"side\" or both \"x\" and \"y\""},
        {R"({"cmd":"tap","side":"left","x":3,"y":4})", "line 2: tap needs either \"side\" or both \"x\" and \"y\""},
        {R"({"cmd":"tap","side":"up"})", "line 2: tap: \"side\" must be \"left\" or \"right\""},
        {R"({"cmd":"key","key":"Banana"})", "line 2: key: unknown key name \"Banana\""},
        {R"({"cmd":"advance","seconds":true})", "line 2: advance: \"seconds\" must be a number"},
        {R"({"cmd":"clock","advance":"soon"})", "line 2: clock: \"advance\" must be a number"},
        {R"({"cmd":"screenshot","path":""})", "line 2: screenshot: the name must not be empty"},
        {R"({"cmd":"settle","timeout":0})", "line 2: settle: \"timeout\" must be more than 0 and at most 86400"},
    };
    for (const Case& c : cases)
    {
        int code = 0;
        const auto answers = run(std::string("{\"cmd\":\"frames\",\"n\":1}\n") + c.line +
                                     "\n{\"cmd\":\"frames\",\"n\":1}\n",
                                 code);
        EXPECT_EQ(code, ScriptChannel::kMalformedExitCode) << c.line;
        // Two answers out of three lines show that the first command ran, the bad line was
        // answered and the last one was not reached.
        ASSERT_EQ(answers.size(), 2u) << c.line << ": nothing runs after a malformed line";
        EXPECT_EQ(answers[1], (json{{"ok", false}, {"error", c.error}})) << c.line;
    }
}

TEST_F(Channel, SettleWaitsForTheBusyPredicate)
{
    // The target is relative to the present frame count, so it holds however many frames have
    // already run. Thirty frames are half a second, well within the 5 s timeout. The second settle
    // finds nothing busy and answers with 0 frames.
    const long long readyAt = app.frameCount() + 30;
    app.addBusyPredicate([&] { return app.frameCount() < readyAt; });
    int code = -1;
    auto answers = run("{\"cmd\":\"settle\",\"timeout\":5}\n{\"cmd\":\"settle\"}\n", code);
    EXPECT_EQ(answers[0].at("frames"), 30);
    EXPECT_EQ(answers[1].at("frames"), 0);

    // This predicate joins the first one, which is already satisfied, and keeps the application
    // busy for good. Running out of time is an answered failure, so the exit code stays 0, and
    // quit gets no error while the command after it gets no answer.
    app.addBusyPredicate([] { return true; });
    answers = run("{\"cmd\":\"settle\",\"timeout\":0.5}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"frames\",\"n\":1}\n", code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(answers.size(), 2u) << "quit ends the script";
    EXPECT_EQ(answers[0].at("error"), "line 1: settle: still busy after 0.5 s");
}

TEST_F(Channel, StateListsOnlyTheSingletonsThatExist)
{
    // A default json value is null, and a reporter that returns null is left out of the state
    // altogether instead of showing up as an empty entry.
    app.addStateReporter("Absent", [] { return json(); });
    app.addStateReporter("Present", [] { return json{{"m_Score", 12}, {"m_Enum", 2}}; });
    int code = -1;
    const auto answers = run("{\"cmd\":\"state\"}\n", code);
    const json& state = answers[0].at("state");
    EXPECT_FALSE(state.contains("Absent"));
    EXPECT_EQ(state.at("Present").at("m_Score"), 12);
    EXPECT_TRUE(state.contains("DemoScene"));
}

TEST_F(Channel, ClockMovesTheDeviceClock)
{
    const auto before = app.clock().now();
    int code = -1;
    run("{\"cmd\":\"clock\",\"advance\":86400}\n", code);
    const double moved = (app.clock().now() - before).totalSeconds();
    EXPECT_GE(moved, 86400.0);
    // The clock may also run on while the script executes, so the upper bound leaves a minute of
    // slack above the one day requested.
    EXPECT_LT(moved, 86400.0 + 60.0);
}

TEST_F(Channel, TapsAndKeysReachInputForOneFrameEach)
{
    std::vector<std::string> seen;
    // The hook samples the input once before each frame, so a press or key edge that lasted two
    // frames would appear twice in the list and break the comparison.
    app.addPreFrameHook([&] {
        const engine::Input& input = app.input();
        if (input.pointerPressed())
        {
            seen.push_back("press@" + std::to_string(static_cast<int>(input.pointerPosition().x)) + "," +
                           std::to_string(static_cast<int>(input.pointerPosition().y)));
        }
        if (input.pointerReleased())
        {
            seen.push_back("release");
        }
        if (input.keyDown("L"))
        {
            seen.push_back("L down");
        }
        if (input.keyUp("L"))
        {
            seen.push_back("L up");
        }
    });
    int code = -1;
    const auto answers = run(R"({"cmd":"tap","side":"left"}
{"cmd":"tap","side":"right"}
{"cmd":"tap","x":10,"y":20}
{"cmd":"tap","x":10,"y":5000}
{"cmd":"key","key":"L"}
)",
                             code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(answers[3].at("ok"));
    // On the 720 by 1280 picture a left tap lands a quarter of the way across, at 180, and a right
    // tap three quarters across, at 540, both at half height, 640. The tap at y 5000 lies outside
    // the picture, so it is refused and leaves no entry here.
    const std::vector<std::string> expected = {"press@180,640", "release", "press@540,640", "release",
                                               "press@10,20",   "release", "L down",        "L up"};
    EXPECT_EQ(seen, expected);
}

TEST_F(Channel, ScreenshotIsAPictureOfTheScene)
{
    const auto path = temp.path() / "shot.png";
    int code = -1;
    const auto answers = run("{\"cmd\":\"frames\",\"n\":10}\n{\"cmd\":\"screenshot\",\"path\":\"" +
                                 path.string() + "\"}\n",
                             code);
    ASSERT_TRUE(answers[1].at("ok")) << answers[1];
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // Converting to one 32-bit format makes every pixel a single Uint32, whatever layout the file
    // was loaded in. The result is a new surface, so the loaded one can be freed at once.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1280);
    std::set<Uint32> colours;
    for (int y = 0; y < image->h; y += 16)
    {
        // The pitch is the length of a row in bytes and may include padding, so the row start is
        // worked out on a byte pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; x += 16)
        {
            colours.insert(row[x]);
        }
    }
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 50u) << "a drawn scene has many colours, a blank frame one";

    // A folder that does not exist is a failure of the command and leaves the exit code at 0,
    // unlike an empty name, which counts as a malformed line.
    const auto bad = run("{\"cmd\":\"screenshot\",\"path\":\"/no/such/folder/x.png\"}\n", code);
    EXPECT_FALSE(bad[0].at("ok"));
    EXPECT_EQ(code, 0);
}
