// The local analytics client: initialisation completes on the main loop, activations and events become JSON
// lines in the data folder, and covering screens raise the hide-game callback.
#include "ServicesFixture.h"
#include "engine/core/Clock.h"
#include "services/facebook/LocalAppEvents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using services::facebook::LocalAppEvents;
using services::facebook::LocalAppEventsSettings;

// Holds what a client needs around it. Each test creates it before the client, so the folder,
// clock and log are destroyed after the client that was given them.
struct AppEventsFixture
{
    AppEventsFixture()
    {
        log.setCapture(true);
        log.setEcho(false);
    }

    // The defaults are an initialisation that succeeds and no covering screen after it. Tests
    // change single fields on a copy.
    LocalAppEventsSettings settings() const { return {folder.path() / "app-events.jsonl", true, 0.0}; }

    // Reads the events file afresh on each call. A file that was never created cannot be opened
    // and gives an empty list, which is how the tests see that nothing was written. A line that is
    // not valid JSON makes parse() throw and fails the test.
    std::vector<nlohmann::json> lines() const
    {
        std::vector<nlohmann::json> result;
        std::ifstream in(folder.path() / "app-events.jsonl");
        for (std::string line; std::getline(in, line);)
        {
            result.push_back(nlohmann::json::parse(line));
        }
        return result;
    }

    servicestest::TempFolder folder;
    // A fixed time lets the first test compare the written timestamp exactly.
    engine::ManualClock clock{engine::DateTime::fromCalendar(2026, 3, 4, 5, 6, 7)};
    engine::Log log{nullptr};
};

TEST(LocalAppEvents, WritesActivationsAndEventsAsJsonLinesOnceInitialised)
{
    AppEventsFixture f;
    LocalAppEvents events(f.settings(), f.clock, f.log);
    int completions = 0;
    events.init([&] { ++completions; }, [](bool) {});
    EXPECT_FALSE(events.isInitialized());
    EXPECT_EQ(completions, 0) << "completes on the main loop";
    events.poll(0.016);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(events.isInitialized());

    events.activateApp();
    events.logAppEvent(
        "fb_mobile_tutorial_completion", std::nullopt,
        {{"fb_content_id", "sentFriendRequest"}, {"fb_description", "SDK  Activated"}, {"fb_success", "1"}});
    events.logAppEvent("purchase", 2.5, {});

    const auto lines = f.lines();
    ASSERT_EQ(lines.size(), 3u);
    // Compares the whole object, so an additional key such as an empty parameter list would fail.
    EXPECT_EQ(lines[0],
              (nlohmann::json{{"event", "fb_mobile_activate_app"}, {"time", "2026-03-04T05:06:07.000Z"}}));
    EXPECT_EQ(lines[1]["event"], "fb_mobile_tutorial_completion");
    // The double space has to survive as it was passed in.
    EXPECT_EQ(lines[1]["parameters"]["fb_description"], "SDK  Activated");
    EXPECT_EQ(lines[1]["parameters"].size(), 3u);
    // An event without a value leaves the key out instead of writing null or 0.
    EXPECT_FALSE(lines[1].contains("valueToSum"));
    EXPECT_EQ(lines[2]["valueToSum"], 2.5);
    EXPECT_FALSE(f.log.contains("App events"));
}

TEST(LocalAppEvents, WritesNothingBeforeInitialisationOrAfterAFailedOne)
{
    AppEventsFixture f;
    LocalAppEventsSettings settings = f.settings();
    settings.initSucceeds = false;
    LocalAppEvents events(settings, f.clock, f.log);
    // Called before init(), so the activation must be dropped and not kept for later: the file is
    // still empty at the end.
    events.activateApp();
    bool completed = false;
    events.init([&] { completed = true; }, [](bool) {});
    events.poll(0.016);
    EXPECT_TRUE(completed) << "the callback comes and finds the client not initialised";
    EXPECT_FALSE(events.isInitialized());
    events.logAppEvent("fb_mobile_tutorial_completion", std::nullopt, {});
    EXPECT_TRUE(f.lines().empty());
    EXPECT_TRUE(f.log.contains("before the client was initialised"));
}

TEST(LocalAppEvents, RefusesNamesTheServiceWouldNot)
{
    AppEventsFixture f;
    LocalAppEvents events(f.settings(), f.clock, f.log);
    events.init({}, {});
    events.poll(0.016);
    events.logAppEvent("", std::nullopt, {});
    events.logAppEvent("bad\nname", std::nullopt, {});
    events.logAppEvent(std::string(41, 'a'), std::nullopt, {});
    // One bad parameter name refuses the whole event. The "!" is what fails here, since "good key"
    // with its space is accepted below.
    events.logAppEvent("ok_name", std::nullopt, {{"bad key!", "v"}});
    EXPECT_TRUE(f.lines().empty());
    events.logAppEvent("ok_name", std::nullopt, {{"good key", "v"}});
    EXPECT_EQ(f.lines().size(), 1u);
}

TEST(LocalAppEvents, ACoveringScreenHidesTheGameUntilItGoes)
{
    AppEventsFixture f;
    LocalAppEventsSettings settings = f.settings();
    // The screen stays for half a second of polled time. The first poll raises it, the next 0.3 s
    // leave it up, and another 0.3 s make 0.6 and take it away.
    settings.coverSecondsAfterInit = 0.5;
    LocalAppEvents events(settings, f.clock, f.log);
    std::vector<bool> shown;
    events.init({}, [&](bool isGameShown) { shown.push_back(isGameShown); });
    events.poll(0.016);
    // The callback says whether the game is shown, so false means covered. It comes once per
    // change, not on each poll.
    EXPECT_EQ(shown, std::vector<bool>{false});
    events.poll(0.3);
    EXPECT_EQ(shown, std::vector<bool>{false});
    events.poll(0.3);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    events.setCovered(true);
    EXPECT_EQ(shown.size(), 2u) << "raised on the next poll";
    events.poll(0.016);
    events.setCovered(false);
    events.poll(0.016);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

TEST(LocalAppEvents, AnEventsFileThatCannotBeWrittenIsAnError)
{
    AppEventsFixture f;
    LocalAppEventsSettings settings = f.settings();
    // The parent folder does not exist and the client does not create it, so opening the file
    // fails.
    settings.eventsFile = f.folder.path() / "missing" / "app-events.jsonl";
    LocalAppEvents events(settings, f.clock, f.log);
    events.init({}, {});
    events.poll(0.016);
    events.activateApp();
    EXPECT_TRUE(f.log.contains("could not write"));
}

} // namespace
