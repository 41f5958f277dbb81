// The house ads' settings file in the data folder: a readable file sets the network up; anything wrong with
// it (not a JSON object, an unknown key, a value of the wrong kind or out of range) is reported in one error
// line naming the file and the problem, and the game runs on every default rather than on part of the file.
#include "CoreLoopFixture.h"
#include "game/ads/AdMobRewardedInter_Gameobject.h"
#include "scenes/CoreLoopBuilder.h"
#include "scenes/CoreLoopServices.h"
#include "services/admob/HouseAdSettings.h"

#include <fstream>

namespace
{

class AdsSettingsTest : public CoreLoopFixture
{
protected:
    // Asks the continue's placement to show until its advertisement has loaded; the card's countdown then.
    double rewardedCountdown()
    {
        auto* ad = object(CoreLoopBuilder::kContinueAd)->getComponent<AdMobRewardedInter_Gameobject>();
        for (int attempt = 0; attempt < 100 && !shown("HouseAdCard"); ++attempt)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ad->f_ShowAd();
            frame();
        }
        EXPECT_TRUE(shown("HouseAdCard"));
        return app_->state()["HouseAdNetwork"]["secondsLeft"].get<double>();
    }
};

TEST_F(AdsSettingsTest, AReadableFileSetsTheNetworkUp)
{
    writeAds(R"({"fillRate": 1, "showFailureRate": 0, "loadDelayMs": 0, "retryDelayMs": 100,
                 "rewardedSeconds": 2.5})");
    launch();
    EXPECT_FALSE(logged("ads.json"));
    EXPECT_NEAR(rewardedCountdown(), 2.5, 0.1);
}

TEST_F(AdsSettingsTest, ABadFileIsReportedAndEveryDefaultIsUsed)
{
    // The countdown is fine, the fill rate is not: none of the file is taken.
    writeAds(R"({"rewardedSeconds": 1, "fillRate": 2})");
    launch();
    EXPECT_TRUE(logged((dataDir_ / "ads.json").string() +
                       ": \"fillRate\" must be a number from 0 to 1; the house ads use their defaults"));
    EXPECT_NEAR(rewardedCountdown(), services::admob::HouseAdSettings{}.rewardedSeconds, 0.1);
}

TEST(AdsSettingsFile, EveryProblemIsNamedAndLeavesTheSettingsAsTheyWere)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"fillRate: 1", "expected a JSON object"},
        {"", "expected a JSON object"},
        {"[0.5]", "expected a JSON object"},
        {R"({"fillrate": 0.5})", "unknown key \"fillrate\""},
        {R"({"fillRate": "half"})", "\"fillRate\" must be a number from 0 to 1"},
        {R"({"showFailureRate": -0.1})", "\"showFailureRate\" must be a number from 0 to 1"},
        {R"({"loadDelayMs": -1})", "\"loadDelayMs\" must be a number from 0 to 60000"},
        {R"({"retryDelayMs": 600001})", "\"retryDelayMs\" must be a number from 0 to 600000"},
        {R"({"rewardedSeconds": 1, "loadDelayMs": true})",
         "\"loadDelayMs\" must be a number from 0 to 60000"},
        {R"({"rewardedSeconds": 601})", "\"rewardedSeconds\" must be a number from 0 to 600"},
    };
    std::random_device entropy;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sidestrike-ads-" + std::to_string(entropy()) + ".json");
    for (const auto& c : cases)
    {
        std::ofstream(file) << c.text;
        services::admob::HouseAdSettings settings;
        settings.rewardedSeconds = 7.0;
        std::string error;
        EXPECT_FALSE(CoreLoopServices::f_ReadSettings(file, settings, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_DOUBLE_EQ(settings.rewardedSeconds, 7.0) << c.text;
        EXPECT_DOUBLE_EQ(settings.fillRate, services::admob::HouseAdSettings{}.fillRate) << c.text;
    }
    std::filesystem::remove(file);
}

} // namespace
