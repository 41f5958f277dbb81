/*
 * Checks sprite loading at three levels: the size of an SVG root read from and written back into
 * its text, a JSON manifest turned into sprite definitions, and the raster level picked for a
 * drawing scale. The SVG and level checks are static calls without state. Each manifest check
 * builds its own library on its own log and judges a load by its result, by the lookups and, where
 * capture is on, by the log entries. Only the check for bad entries writes its own files, in a
 * temporary folder that it removes at the end.
 */
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgDocument.h"
#include "tests/render/RenderFixture.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using engine::SvgDocument;
using engine::Vec2;

TEST(SvgDocument, NaturalSizeComesFromWidthAndHeightElseTheViewBox)
{
    EXPECT_EQ(SvgDocument::naturalSize(R"(<?xml version="1.0"?><svg width="240" height="280px">)"),
              (Vec2{240.0f, 280.0f}));
    // The comma separates numbers just as the spaces do, and the last two of the four are the
    // width and height.
    EXPECT_EQ(SvgDocument::naturalSize(R"(<svg xmlns="x" viewBox="0 0 20,100"></svg>)"), (Vec2{20.0f, 100.0f}));
    // Percentages give no size of their own, so the viewBox decides although both attributes are
    // present.
    EXPECT_EQ(SvgDocument::naturalSize(R"(<svg width="50%" height="50%" viewBox="0 0 8 9"/>)"), (Vec2{8.0f, 9.0f}));
    // The tag name has to match as a whole, not just begin with "svg".
    EXPECT_FALSE(SvgDocument::naturalSize("<svgfoo width=\"1\" height=\"1\">"));
    // An attribute that merely ends in "width" must not be read as the width.
    EXPECT_FALSE(SvgDocument::naturalSize("<svg stroke-width=\"3\">"));
    EXPECT_FALSE(SvgDocument::naturalSize("not svg at all"));
}

TEST(SvgDocument, ResizedRewritesOnlyTheRootSize)
{
    const std::string doc = R"(<svg xmlns="x" width="100" height="50" viewBox="0 0 100 50"><rect width="10"/></svg>)";
    const std::string out = SvgDocument::resized(doc, 300, 150);
    EXPECT_EQ(SvgDocument::naturalSize(out), (Vec2{300.0f, 150.0f}));
    EXPECT_NE(out.find(R"(viewBox="0 0 100 50")"), std::string::npos);
    EXPECT_NE(out.find(R"(<rect width="10"/>)"), std::string::npos);
    // Without a viewBox one is added so that the content scales with the new size.
    const std::string bare = SvgDocument::resized(R"(<svg width="10" height="20"/>)", 40, 80);
    EXPECT_NE(bare.find("viewBox"), std::string::npos);
    EXPECT_EQ(bare.back(), '>');
    EXPECT_EQ(SvgDocument::resized("no root", 1, 1), "");
}

TEST(SpriteLibrary, LoadsTheManifestWithSizesAndPivots)
{
    engine::Log log(nullptr);
    engine::SpriteLibrary library(&log);
    ASSERT_TRUE(library.load(rendertest::kFixtures + "/sprites.json"));
    const engine::SpriteDef* tall = library.find("tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->size, (Vec2{20.0f, 100.0f}));
    EXPECT_EQ(tall->pivot, (Vec2{0.5f, 0.0f}));
    EXPECT_TRUE(tall->svg);
    EXPECT_EQ(library.find("nope"), nullptr);
    EXPECT_EQ(library.ids(), (std::vector<std::string>{"halves", "tall", "white"}));
}

TEST(SpriteLibrary, BadEntriesAreLoggedAndSkippedWhileGoodOnesLoad)
{
    const auto dir = std::filesystem::temp_directory_path() / ("sidestrike_sprites_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(rendertest::kFixtures + "/white.svg", dir / "white.svg",
                               std::filesystem::copy_options::overwrite_existing);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(dir / "broken.svg") << "<html></html>";
    std::ofstream(dir / "sprites.json") << R"({"pixelsPerUnit": 100, "sprites": {
        "ok": {"file": "white.svg", "pivot": [0.5, 0]},
        "missing": {"file": "gone.svg"},
        "broken": {"file": "broken.svg"},
        "badPivot": {"file": "white.svg", "pivot": [1]},
        "noFile": {"pivot": [0, 0]}}})";
    engine::Log log(nullptr);
    log.setCapture(true);
    engine::SpriteLibrary library(&log);
    // One bad entry makes the whole load report false, yet the good entry stays usable.
    EXPECT_FALSE(library.load((dir / "sprites.json").string()));
    EXPECT_TRUE(library.has("ok"));
    EXPECT_EQ(library.ids().size(), 1u);
    EXPECT_TRUE(log.contains("gone.svg"));
    EXPECT_TRUE(log.contains("broken.svg"));
    EXPECT_TRUE(log.contains("'badPivot'"));
    EXPECT_TRUE(log.contains("'noFile'"));

    std::ofstream(dir / "bad.json") << "{ not json";
    EXPECT_FALSE(library.load((dir / "bad.json").string()));
    EXPECT_FALSE(library.load((dir / "absent.json").string()));
    std::filesystem::remove_all(dir);
}

TEST(SpriteLibrary, TheGamesArtManifestLoadsCompletely)
{
    engine::Log log(nullptr);
    log.setCapture(true);
    engine::SpriteLibrary library(&log);
    EXPECT_TRUE(library.load(SIDESTRIKE_SOURCE_DIR "/content/sprites.json"));
    EXPECT_FALSE(library.ids().empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST(SpriteCache, RasterLevelsRoundUpByQuarterOctaves)
{
    EXPECT_EQ(engine::SpriteCache::levelFor(1.0f), 0);
    EXPECT_EQ(engine::SpriteCache::levelFor(2.0f), 4);
    // Four levels make a doubling, so 1.1 lies about 0.55 of a level above 0 and rounds up to 1.
    EXPECT_EQ(engine::SpriteCache::levelFor(1.1f), 1);
    EXPECT_EQ(engine::SpriteCache::levelFor(0.5f), -4);
    for (float s : {0.3f, 0.77f, 1.0f, 1.5f, 3.9f})
    {
        // A quarter octave is a factor of about 1.189, which sets the upper bound: 1.5 goes to
        // level 3, a scale of about 1.68 and 1.12 times what was asked. The 0.999 allows for float
        // rounding.
        const float raster = engine::SpriteCache::scaleOf(engine::SpriteCache::levelFor(s));
        EXPECT_GE(raster, s * 0.999f);
        EXPECT_LT(raster, s * 1.19f);
    }
}

} // namespace
