/*
 * Checks what is kept on disk between runs, preferences and the device identifier, and how URLs
 * are handed to an outside program. A restart is imitated by building a second object on the same
 * DataFolder, so a value it returns must have come from the file. Damaged files must be replaced
 * but their old content kept beside them.
 */
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

using namespace engine;

namespace
{

std::string readAll(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream(p) << text;
}

// The member order matters: folder is built from temp's path, and as members are destroyed in
// reverse, temp outlives the other two.
class Persistence : public ::testing::Test
{
protected:
    Persistence() : folder(temp.path() / "data")
    {
        std::string error;
        EXPECT_TRUE(folder.create(error)) << error;
        log.setCapture(true);
        log.setEcho(false);
    }
    apptest::TempFolder temp;
    DataFolder folder;
    Log log;
};

} // namespace

TEST_F(Persistence, PreferencesSurviveARestart)
{
    {
        Preferences prefs(&folder, &log);
        EXPECT_FALSE(prefs.hasKey("Sound"));
        EXPECT_EQ(prefs.getString("Sound", "on"), "on");
        prefs.setString("Sound", "off");
        prefs.setString("Name", "Zoë \"the\" striker");
    }
    Preferences again(&folder, &log);
    EXPECT_TRUE(again.hasKey("Sound"));
    EXPECT_EQ(again.getString("Sound"), "off");
    EXPECT_EQ(again.getString("Name"), "Zoë \"the\" striker");
    again.deleteKey("Sound");
    // A new object reads the file again, so this shows that the deletion was written out and not
    // just made in memory.
    EXPECT_FALSE(Preferences(&folder, &log).hasKey("Sound"));
    // No temporary file may be left once a save is complete.
    EXPECT_FALSE(std::filesystem::exists(folder.path("preferences.json.tmp")));
}

TEST_F(Persistence, UnreadablePreferencesAreKeptAside)
{
    writeAll(folder.path("preferences.json"), "{not json");
    Preferences prefs(&folder, &log);
    EXPECT_FALSE(prefs.hasKey("anything"));
    EXPECT_TRUE(log.contains("not a JSON object"));
    EXPECT_EQ(readAll(folder.path("preferences.json.unreadable")), "{not json");
    prefs.setString("a", "b");
    EXPECT_EQ(Preferences(&folder, &log).getString("a"), "b");
}

// A number can't be read as a string preference, but saving another key must not drop it from the
// file.
TEST_F(Persistence, NonStringPreferencesAreWrittenBack)
{
    writeAll(folder.path("preferences.json"), R"({"volume": 0.5, "keep": "yes"})");
    Preferences prefs(&folder, &log);
    EXPECT_FALSE(prefs.hasKey("volume"));
    prefs.setString("new", "1");
    const auto doc = nlohmann::json::parse(readAll(folder.path("preferences.json")));
    EXPECT_EQ(doc.at("volume"), 0.5);
    EXPECT_EQ(doc.at("keep"), "yes");
    EXPECT_EQ(doc.at("new"), "1");
}

TEST_F(Persistence, DeviceIdentifierIsMadeOnceAndKept)
{
    std::string first;
    {
        Device device(&folder, &log);
        first = device.uniqueIdentifier();
    }
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device(&folder, &log).uniqueIdentifier(), first);

    // A second empty folder stands for another installation, which must get its own identifier.
    apptest::TempFolder other;
    DataFolder otherFolder(other.path());
    EXPECT_NE(Device(&otherFolder, &log).uniqueIdentifier(), first);
    EXPECT_EQ(Device(&folder, &log).packageIdentifier(), "com.sidestrike.game");
}

TEST_F(Persistence, DamagedDeviceIdentifierIsReplacedAndKeptAside)
{
    // Five letters instead of the 32 hex digits expected, so the file can't be used as it is.
    writeAll(folder.path("device-id"), "short\n");
    Device device(&folder, &log);
    EXPECT_EQ(device.uniqueIdentifier().size(), 32u);
    EXPECT_EQ(readAll(folder.path("device-id.unreadable")), "short\n");
    EXPECT_EQ(Device(&folder, &log).uniqueIdentifier(), device.uniqueIdentifier());
}

TEST(DeviceUrl, OnlyWebAndStoreUrlsOpen)
{
    struct Case
    {
        const char* url;
        bool openable;
    };
    // The scheme is matched without regard to case and needs "//" with something after it; spaces
    // and line breaks are refused anywhere.
    const Case cases[] = {
        {"https://example.com/page?x=1", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.sidestrike.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:example.com", false},
        {"-https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nrm", false},
        {"", false},
        {"market:", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Device::isOpenableUrl(c.url), c.openable) << c.url;
    }
}

TEST_F(Persistence, OpenerGetsTheUrlAsOneArgumentWithoutAShell)
{
    const auto opener = temp.path() / "opener.sh";
    const auto seen = temp.path() / "seen.txt";
    // The script records its argument count and first argument, so "1|" plus the URL proves that
    // the text arrived whole.
    writeAll(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + seen.string() + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const auto canary = temp.path() / "canary";
    // ${IFS} takes the place of spaces, which the URL check would refuse. If a shell ever expanded
    // this text, touch would create the canary file.
    const std::string url = "https://example.com/a;touch${IFS}" + canary.string() + "&$(touch${IFS}" +
                            canary.string() + ")";

    Device device(&folder, &log, opener.string());
    ASSERT_TRUE(device.openUrl(url));
    // The opener is a separate process, so its output can be read only after it has ended.
    device.waitForOpeners();
    EXPECT_EQ(readAll(seen), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(canary));

    EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("refused"));
}

TEST_F(Persistence, MissingOpenerIsReportedNotThrown)
{
    Device device(&folder, &log, (temp.path() / "no-such-opener").string());
    EXPECT_FALSE(device.openUrl("https://example.com"));
    EXPECT_TRUE(log.contains("cannot start"));
}
