/*
 * Parses command lines given as lists of strings and checks the resulting fields, the error texts
 * and the usage text. parse returns false on a fault and puts the reason in the error string; on
 * success the values are in the Options object.
 */
#include "engine/app/Options.h"

#include <gtest/gtest.h>

using engine::Options;

TEST(OptionsTest, ReadsEveryFlag)
{
    Options o;
    std::string error;
    // Mixes both spellings, "--seed=42" and a flag followed by its value. A lone "-" must count as
    // the value of --script and not as a flag.
    ASSERT_TRUE(Options::parse({"--headless", "--script", "-", "--seed=42", "--data-dir", "/tmp/d", "--backend",
                                "http://127.0.0.1:9000", "--title-id", "ABC", "--screenshot", "s.png", "--frames",
                                "10", "--size", "450x800", "--scene", "Main"},
                               o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.backend, "http://127.0.0.1:9000");
    EXPECT_EQ(o.titleId, "ABC");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.width, 450);
    EXPECT_EQ(o.height, 800);
    EXPECT_EQ(o.scene, "Main");
    // Passed separately from --script, into the same object and error string.
    ASSERT_TRUE(Options::parse({"--autoplay", "3", "--check-content"}, o, error));
    EXPECT_EQ(o.autoplay, 3);
    EXPECT_TRUE(o.checkContent);
    ASSERT_TRUE(Options::parse({"--help"}, o, error));
    EXPECT_TRUE(o.help);
}

TEST(OptionsTest, RefusesBadValuesNamingTheFlag)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* fragment;
    };
    // The rows cover limits as well as syntax: 99999999999 is a whole number but too large, and
    // 0x800 has the right form but no width. The --script row is refused for lacking --headless,
    // not for its value.
    const Case cases[] = {
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--autoplay", "0"}, "--autoplay needs a whole number of 1 or more"},
        {{"--frames", "99999999999"}, "--frames needs a whole number"},
        {{"--size", "450"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x800"}, "--size needs WIDTHxHEIGHT"},
        {{"--script"}, "--script needs a value"},
        {{"--data-dir="}, "--data-dir needs a non-empty value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--script", "a.txt"}, "--script runs in headless mode only"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
    };
    for (const Case& c : cases)
    {
        Options o;
        std::string error;
        EXPECT_FALSE(Options::parse(c.args, o, error)) << c.fragment;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(OptionsTest, UsageNamesEveryFlag)
{
    const std::string text = Options::usage("sidestrike");
    for (const char* flag : {"--headless", "--script", "--autoplay", "--seed", "--data-dir", "--backend",
                             "--title-id", "--screenshot", "--check-content", "--help"})
    {
        EXPECT_NE(text.find(flag), std::string::npos) << flag;
    }
}
