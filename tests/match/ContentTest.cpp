// The authored match content: the loaders read the real files, refuse bad input naming the file and field, and
// the content check lists dangling references.
#include "engine/animation/ControllerLibrary.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "game/match/ContentError.h"
#include "game/match/MatchCatalog.h"
#include "game/progression/BuffCatalog.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/SkinCatalog.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace
{
// The root comes from the build as a macro, so the files are found whatever directory the tests
// run in.
const std::string kRoot = SIDESTRIKE_SOURCE_DIR;

struct Libraries
{
    engine::SpriteLibrary sprites;
    engine::ClipLibrary clips;
    engine::ControllerLibrary controllers;
    Libraries()
    {
        sprites.load(kRoot + "/content/sprites.json");
        clips.load(engine::ClipLibrary::defaultPath());
        controllers.load(engine::ControllerLibrary::defaultDirectory());
    }
};

const Libraries& libraries()
{
    // Built on the first call and never deleted, so the reference stays valid until the process
    // ends and the libraries are loaded once for all tests.
    static const Libraries* shared = new Libraries();
    return *shared;
}

// Writes a copy of a content file with one change made by edit, and returns its path.
std::string edited(const std::string& file, const std::function<void(nlohmann::json&)>& edit)
{
    // The authored file is only read; the change is made in memory and written elsewhere.
    std::ifstream in(kRoot + "/content/" + file);
    nlohmann::json root = nlohmann::json::parse(in);
    edit(root);
    // The process id keeps test processes running at the same time from overwriting each other's
    // copies. Within one process the same file name gives the same path, so a copy lasts only
    // until the next edit of that file.
    const std::string path = (std::filesystem::temp_directory_path() / ("sidestrike-" + std::to_string(::getpid()) + "-" + file)).string();
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the path is returned.
    std::ofstream(path) << root.dump();
    return path;
}

// Returns the message of a ContentError, or an empty string if the load succeeds. Other exception
// types pass through and fail the test.
std::string loadError(const std::function<void()>& load)
{
    try
    {
        load();
    }
    catch (const ContentError& error)
    {
        return error.what();
    }
    return {};
}
} // namespace

TEST(Content, TheAuthoredFilesLoadAndHaveNoDanglingReferences)
{
    const MatchTuning tuning = MatchCatalog::f_Load(MatchCatalog::f_DefaultPath());
    EXPECT_EQ(tuning.m_HealthPoint, 5.0f);
    // Entry 0 is the right spawn point and entry 1 the left, with the hero between them.
    EXPECT_LT(tuning.m_SpawnPosition[1].x, tuning.m_HeroPosition.x);
    EXPECT_GT(tuning.m_SpawnPosition[0].x, tuning.m_HeroPosition.x);
    for (std::size_t line = 0; line < 6; ++line)
    {
        // Half of the 7.2 units on either side of the centre gives the limit of 3.6.
        EXPECT_LE(std::abs(tuning.m_LeftGrids[line].x), 3.6f) << "inside the 7.2 units wide view";
        EXPECT_LE(std::abs(tuning.m_RightGrids[line].y), 6.4f);
    }

    // The buff loader creates its records through this scene, so it is kept alive while they are
    // read.
    engine::Scene scene(engine::Platform{}, "content");
    const std::vector<Buff_GameObject*> buffs = BuffCatalog::f_Load(scene, nullptr, BuffCatalog::f_DefaultPath());
    ASSERT_EQ(buffs.size(), 7u);
    for (const Buff_GameObject* buff : buffs)
    {
        EXPECT_FALSE(buff->m_Names.empty());
        EXPECT_FALSE(buff->m_Desc.empty());
    }

    const Libraries& l = libraries();
    // f_Check returns its findings as a list instead of throwing. Comparing with an empty list
    // makes a failure print each problem by name.
    EXPECT_EQ(BuffCatalog::f_Check(BuffCatalog::f_DefaultPath(), l.sprites), std::vector<std::string>{});
    EXPECT_EQ(MatchCatalog::f_Check(MatchCatalog::f_DefaultPath(), l.sprites, l.clips, l.controllers),
              std::vector<std::string>{});
    EXPECT_EQ(SkinCatalog::f_Check(SkinCatalog::f_DefaultPath(), l.clips, l.controllers), std::vector<std::string>{});
}

TEST(Content, BadInputIsRefusedNamingTheFileAndField)
{
    struct Case
    {
        std::string file;
        std::function<void(nlohmann::json&)> edit;
        std::string expected;
    };
    // Each row makes one change, so the error can only come from that field. Erasing entry 6, the
    // last of seven, leaves type 6 without a record, and giving entry 1 type 0 makes a duplicate.
    // A spawn x of -5 puts the right point on the left of the hero.
    const std::vector<Case> cases = {
        {"buffs.json", [](nlohmann::json& j) { j["buffs"][2]["m_Price"] = "cheap"; }, "buffs[2].m_Price"},
        {"buffs.json", [](nlohmann::json& j) { j["buffs"][0]["m_Price"] = nlohmann::json::array({1}); },
         "buffs[0].m_Price: an upgrade needs a price for every level"},
        {"buffs.json", [](nlohmann::json& j) { j["buffs"][1]["m_UpgradeType"] = 0; }, "a second record of type 0"},
        {"buffs.json", [](nlohmann::json& j) { j["buffs"].erase(6); }, "buffs: no record of type 6"},
        {"buffs.json", [](nlohmann::json& j) { j["buffs"][3].erase("m_Value"); }, "buffs[3].m_Value: missing"},
        {"match.json", [](nlohmann::json& j) { j["hero"]["m_HealthPoint"] = 0; }, "hero.m_HealthPoint"},
        {"match.json", [](nlohmann::json& j) { j["m_LeftGrids"].erase(5); }, "m_LeftGrids: expected 6 entries"},
        {"match.json", [](nlohmann::json& j) { j["enemies"][1]["m_Type"] = 0; }, "enemies[1].m_Type"},
        {"match.json", [](nlohmann::json& j) { j["m_SpawnPosition"][0]["position"] = {-5, 0}; }, "m_SpawnPosition"},
        {"match.json", [](nlohmann::json& j) { j["enemies"][0]["m_ScoreValue"] = nullptr; },
         "enemies[0].m_ScoreValue: expected a number"},
        {"skins.json", [](nlohmann::json& j) { j["skins"][2]["m_ID"] = 5; }, "skins[2].m_ID"},
        {"skins.json", [](nlohmann::json& j) { j["skins"][2]["m_HitAudio"] = {"android_hit_1"}; },
         "skins[2].m_HitAudio: a cycle-bound skin"},
        {"skins.json", [](nlohmann::json& j) { j["skins"][0]["m_HitAudio"][0] = "no_such_clip"; },
         "skins[0].m_HitAudio: unknown clip \"no_such_clip\""},
    };
    const Libraries& l = libraries();
    for (const Case& c : cases)
    {
        const std::string path = edited(c.file, c.edit);
        // The scene is made inside the lambda, so each load starts with an empty one and records
        // from an earlier case cannot cause the error.
        const std::string error = loadError([&] {
            engine::Scene scene(engine::Platform{}, "content");
            if (c.file == "buffs.json")
            {
                BuffCatalog::f_Load(scene, nullptr, path);
            }
            else if (c.file == "match.json")
            {
                MatchCatalog::f_Load(path);
            }
            else
            {
                // The skin loader takes the clip and controller libraries, so an unknown clip is
                // refused at load. The buff and match loaders take no libraries; their dangling
                // names are found by f_Check.
                SkinCatalog::f_Load(scene, nullptr, path, l.clips, l.controllers);
            }
        });
        // If a load wrongly succeeds, the error is empty and both searches fail, so acceptance of
        // bad input is caught as well.
        EXPECT_NE(error.find(path + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // A file that cannot be opened is reported as a ContentError too, not as an empty result.
    EXPECT_NE(loadError([] { MatchCatalog::f_Load("/nonexistent/match.json"); }).find("cannot be read"),
              std::string::npos);
}

TEST(Content, TheCheckListsEveryDanglingReference)
{
    const Libraries& l = libraries();
    const std::string buffs = edited("buffs.json", [](nlohmann::json& j) { j["buffs"][4]["m_BuffSprite"] = "icon_x"; });
    // The full message is compared here, so the list must hold this one problem and its exact
    // wording.
    EXPECT_EQ(BuffCatalog::f_Check(buffs, l.sprites),
              std::vector<std::string>{buffs + ": buffs[4].m_BuffSprite: unknown sprite \"icon_x\""});
    // The edits touch enemy 1 before enemy 0, yet the report lists the hero first and then the
    // enemies by index. The checks below rely on that order.
    const std::string match = edited("match.json", [](nlohmann::json& j) {
        j["hero"]["m_FeverBGM"] = "silence";
        j["enemies"][1]["sprite"] = "ghost";
        j["enemies"][0]["controller"] = "nobody";
    });
    const std::vector<std::string> problems = MatchCatalog::f_Check(match, l.sprites, l.clips, l.controllers);
    // Stops the test on a wrong count, because the indexing below would otherwise read past the
    // end of a shorter list.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("hero.m_FeverBGM: unknown clip \"silence\""), std::string::npos);
    EXPECT_NE(problems[1].find("enemies[0].controller: unknown controller \"nobody\""), std::string::npos);
    EXPECT_NE(problems[2].find("enemies[1].sprite: unknown sprite \"ghost\""), std::string::npos);
    const std::string skins = edited("skins.json", [](nlohmann::json& j) { j["skins"][1]["m_Animator"] = "hero_x"; });
    EXPECT_EQ(SkinCatalog::f_Check(skins, l.clips, l.controllers),
              std::vector<std::string>{skins + ": skins[1].m_Animator: unknown controller \"hero_x\""});
}
