// The core loop through the game binary's automation channel. On an empty data folder: a new account with
// five energy, a countdown that spends one, a match until death, the continue through a watched
// advertisement, death again, the results with the score, the berries and the new high score, the 2x bonus
// and the missions' progress; a second launch on the same folder finds the same account and values. Against
// the standalone title service killed in the middle of a match: detailed error lines without the session
// ticket, no loading overlay left on, no crash, and once the service is back on the same port and database
// the next write goes through.
#include "../titleserver/StandaloneProcess.h"
#include "GameChannel.h"

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace
{

using nlohmann::json;

class CoreLoopE2eTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device entropy;
        data_ =
            std::filesystem::temp_directory_path() / ("sidestrike-coreloop-e2e-" + std::to_string(entropy()));
        std::filesystem::create_directories(data_);
        // Advertisements load at once, so each offer's is ready however fast the script runs.
        std::ofstream(data_ / "ads.json") << R"({"loadDelayMs": 0})";
    }

    void TearDown() override
    {
        if (channel_)
        {
            EXPECT_EQ(channel_->f_Close(), 0) << "the game did not end cleanly";
        }
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    // Starts the game on the data folder; its log (standard error) goes to a file of the folder.
    void launch(std::vector<std::string> p_Extra = {})
    {
        if (channel_)
        {
            ASSERT_EQ(channel_->f_Close(), 0);
        }
        std::vector<std::string> args{"--headless", "--script",   "-",           "--seed",
                                      "5",          "--data-dir", data_.string()};
        args.insert(args.end(), p_Extra.begin(), p_Extra.end());
        const int log = ::open(logFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(log, 0);
        const int saved = ::dup(STDERR_FILENO);
        ::dup2(log, STDERR_FILENO);
        channel_ = std::make_unique<GameChannel>(SIDESTRIKE_BIN, args);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        ::close(log);
        send({{"cmd", "frames"}, {"n", 3}});
        send({{"cmd", "settle"}});
    }

    std::filesystem::path logFile() const { return data_ / "game.log"; }

    std::string logText() const
    {
        std::ifstream in(logFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    json send(const json& p_Command)
    {
        json answer = channel_->f_Send(p_Command);
        EXPECT_TRUE(answer.value("ok", false)) << p_Command.dump() << " -> " << answer.dump();
        return answer;
    }

    json state() { return send({{"cmd", "state"}})["state"]; }
    json object(const std::string& p_Name) { return send({{"cmd", "object"}, {"name", p_Name}})["object"]; }
    bool shown(const std::string& p_Name) { return object(p_Name).value("activeSelf", false); }
    void click(const std::string& p_Name) { send({{"cmd", "click"}, {"name", p_Name}}); }
    void advance(double p_Seconds) { send({{"cmd", "advance"}, {"seconds", p_Seconds}}); }

    // Quarter-second steps until the object shows; false after p_Limit seconds.
    bool waitShown(const std::string& p_Name, double p_Limit = 6.0)
    {
        for (double t = 0.0; t < p_Limit; t += 0.25)
        {
            if (shown(p_Name))
            {
                return true;
            }
            advance(0.25);
        }
        return shown(p_Name);
    }

    // The menu's play control (or the results' retry) and the countdown into the running match.
    void countDown(const char* p_Control = "PlayButton")
    {
        click(p_Control);
        advance(2.5);
        send({{"cmd", "settle"}});
    }

    // Strikes the correct side p_Count times; returns the state after the last strike. Counts the struck
    // enemies by kind.
    json strike(int p_Count)
    {
        json s = state();
        for (int i = 0; i < p_Count; ++i)
        {
            const json& front = s["queue"][0];
            ++struck_[front["type"].get<int>() & 1];
            const bool right = front["type"] == 0 ? front["right"].get<bool>() : !front["right"].get<bool>();
            send({{"cmd", "tap"}, {"side", right ? "right" : "left"}});
            send({{"cmd", "frames"}, {"n", 2}});
            s = state();
        }
        return s;
    }

    // Lets the attack timer run out until the hero falls; the state then.
    json dieByTimeOuts()
    {
        json s;
        for (double t = 0.0; t < 120.0; t += 0.5)
        {
            s = state();
            if (s["GameManager_Manager"]["m_GameState"] == 3)
            {
                return s;
            }
            advance(0.5);
        }
        ADD_FAILURE() << "the hero never fell";
        return s;
    }

    // Shows the rewarded card through its control, lets its countdown run out and closes it.
    void watchAdFrom(const std::string& p_Control)
    {
        click(p_Control);
        send({{"cmd", "settle"}});
        ASSERT_TRUE(waitShown("HouseAdCard", 2.0));
        for (int i = 0; i < 40 && object("HouseAdCountdown")["text"] != "Reward earned"; ++i)
        {
            advance(0.25);
        }
        ASSERT_EQ(object("HouseAdCountdown")["text"], "Reward earned");
        click("HouseAdClose");
        send({{"cmd", "settle"}});
        send({{"cmd", "frames"}, {"n", 2}});
        send({{"cmd", "settle"}});
    }

    static int statistic(const json& p_State, const std::string& p_Name)
    {
        for (const json& entry : p_State["PlayerStatistic_Manager"]["m_ListStatistic"]["Statistics"])
        {
            if (entry["StatisticName"] == p_Name)
            {
                return entry["Value"];
            }
        }
        return -1;
    }

    // The singletons worth quoting, written next to the test's working folder.
    static void save(const json& p_State, const std::string& p_File)
    {
        json trimmed;
        for (const char* key :
             {"LoginManager_Manager", "Player_Manager", "Energy_Manager", "PostGameManager_Manager",
              "DailyMission_Manager", "Fragment_Manager", "PlayerStatistic_Manager", "GameManager_Manager"})
        {
            trimmed[key] = p_State[key];
        }
        std::ofstream(p_File) << trimmed.dump(2) << "\n";
    }

    std::filesystem::path data_;
    std::unique_ptr<GameChannel> channel_;
    int struck_[2] = {0, 0};
};

TEST_F(CoreLoopE2eTest, FirstLaunchThroughAMatchWithAContinueToTheResultsAndBack)
{
    launch();
    const json before = state();
    save(before, "coreloop-state-before.json");
    const std::string account = before["LoginManager_Manager"]["m_LoginData"]["PlayFabId"];
    ASSERT_FALSE(account.empty()) << "no account";
    EXPECT_FALSE(before["Player_Manager"]["m_Names"].get<std::string>().empty())
        << "a new account gets a name";
    EXPECT_EQ(before["PlayerStatistic_Manager"]["m_ListStatistic"]["Statistics"].size(), 18u);
    EXPECT_EQ(statistic(before, "GachaTicket"), 5);
    EXPECT_EQ(before["Energy_Manager"]["m_EnergyAmount"], 5);
    EXPECT_EQ(before["Player_Manager"]["m_Berry"], 0);
    EXPECT_EQ(before["Player_Manager"]["m_HighScore"], 0);
    EXPECT_EQ(before["GameManager_Manager"]["m_GameState"], 0);

    // The countdown spends one energy and starts a fresh match.
    countDown();
    json s = state();
    ASSERT_EQ(s["GameManager_Manager"]["m_GameState"], 2);
    EXPECT_EQ(s["Energy_Manager"]["m_EnergyAmount"], 4);
    EXPECT_EQ(object("ScoreText")["text"], "0");
    const float health = s["Player_GameObject"]["m_HealthPoint"];

    // Strikes, then death by time-outs; the banner offers the continue, taken through a watched
    // advertisement.
    s = strike(25);
    EXPECT_EQ(s["Player_GameObject"]["m_Combo"], 25);
    s = dieByTimeOuts();
    const float score = s["GameManager_Manager"]["m_Score"];
    ASSERT_GT(score, 100.0f);
    ASSERT_TRUE(waitShown("ContinueMenu"));
    watchAdFrom("ContinueAcceptButton");
    s = state();
    ASSERT_EQ(s["GameManager_Manager"]["m_GameState"], 2) << "the watched advertisement continues";
    EXPECT_EQ(s["Player_GameObject"]["m_CurrentHealthPoint"], health);
    EXPECT_EQ(s["GameManager_Manager"]["m_Score"], score);

    // A few more strikes, death again: no second offer, the results.
    strike(5);
    s = dieByTimeOuts();
    ASSERT_TRUE(waitShown("ResultsUI"));
    EXPECT_FALSE(shown("ContinueMenu"));
    send({{"cmd", "settle"}});
    s = state();
    const float total = s["GameManager_Manager"]["m_Score"];
    const int berries = static_cast<int>(std::floor(total / 100.0f));
    ASSERT_GT(berries, 0);
    const json& results = s["PostGameManager_Manager"];
    EXPECT_EQ(results["m_TotalScore"], std::to_string(static_cast<long>(std::lround(total))) + "pt");
    EXPECT_EQ(results["m_BerryScore"], "+" + std::to_string(berries));
    EXPECT_EQ(results["m_Highscore"], true);
    EXPECT_EQ(results["m_2XButton"], true);
    EXPECT_EQ(s["Player_Manager"]["m_Berry"], berries);
    EXPECT_EQ(s["Player_Manager"]["m_HighScore"], static_cast<int>(total));
    EXPECT_EQ(statistic(s, "Highscore"), static_cast<int>(total));

    // The 2x bonus through its own advertisement.
    watchAdFrom("DoubleButton");
    s = state();
    EXPECT_EQ(s["PostGameManager_Manager"]["m_BerryScore"], "+" + std::to_string(2 * berries));
    EXPECT_EQ(s["PostGameManager_Manager"]["m_2XButton"], false);
    EXPECT_EQ(s["Player_Manager"]["m_Berry"], 2 * berries);

    // The missions counted the match, its strikes and its best combo.
    const json& missions = s["DailyMission_Manager"];
    EXPECT_EQ(missions["m_CurrentPlayMatch"], 1);
    EXPECT_EQ(missions["m_CurrentDestroyedEnemy"], 30);
    EXPECT_EQ(missions["m_CurrentCombo"], 25);
    EXPECT_EQ(statistic(s, "DailyProgress1"), 1);
    EXPECT_EQ(statistic(s, "DailyProgress2"), 30);
    EXPECT_EQ(statistic(s, "DailyProgress3"), 25);
    EXPECT_EQ(missions["m_CurrentEnemy"], struck_[missions["m_EnemyID"].get<int>()]);
    EXPECT_EQ(statistic(s, "DailyProgress4"), missions["m_CurrentEnemy"].get<int>());
    click("ResultsMenuButton");
    click("MissionsButton");
    send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(object("MissionCurrent1")["text"], "1");
    EXPECT_EQ(object("MissionCurrent2")["text"], "30");
    EXPECT_EQ(object("MissionCurrent3")["text"], "25");
    const json after = state();
    save(after, "coreloop-state-after.json");
    EXPECT_EQ(after["GameManager_Manager"]["m_GameState"], 0);

    // The next launch finds the same account and the same values on the backend.
    launch();
    s = state();
    EXPECT_EQ(s["LoginManager_Manager"]["m_LoginData"]["PlayFabId"], account);
    EXPECT_EQ(s["Player_Manager"]["m_Berry"], 2 * berries);
    EXPECT_EQ(s["Player_Manager"]["m_HighScore"], static_cast<int>(total));
    EXPECT_EQ(s["Energy_Manager"]["m_EnergyAmount"], 4);
    EXPECT_EQ(s["DailyMission_Manager"]["m_CurrentPlayMatch"], 1);
    EXPECT_EQ(s["DailyMission_Manager"]["m_CurrentDestroyedEnemy"], 30);
    EXPECT_EQ(s["DailyMission_Manager"]["m_CurrentCombo"], 25);
    EXPECT_EQ(s["Player_Manager"]["m_MatchCount"], 0) << "the rating count starts again with each launch";
}

TEST_F(CoreLoopE2eTest, TheStandaloneServiceStoppedMidMatchAndBackAgain)
{
    const std::string db = (data_ / "standalone.db").string();
    auto service =
        std::make_unique<titletest::StandaloneProcess>(std::vector<std::string>{"--port", "0", "--db", db});
    const int port = service->port();
    ASSERT_GT(port, 0) << "the title service did not start";
    launch({"--backend", service->baseUrl()});
    json s = state();
    const std::string account = s["LoginManager_Manager"]["m_LoginData"]["PlayFabId"];
    ASSERT_FALSE(account.empty()) << "no login against the standalone service";
    ASSERT_FALSE(logText().find("PlayFab request") != std::string::npos) << logText();

    countDown();
    ASSERT_EQ(state()["GameManager_Manager"]["m_GameState"], 2);
    EXPECT_EQ(state()["Energy_Manager"]["m_EnergyAmount"], 4);
    const float score = strike(12)["GameManager_Manager"]["m_Score"];
    service->killHard();

    // The match ends with the service gone: the payment and the statistics fail, each with a detailed line.
    dieByTimeOuts();
    ASSERT_TRUE(waitShown("ContinueMenu"));
    click("ContinueDeclineButton");
    ASSERT_TRUE(shown("ResultsUI"));
    send({{"cmd", "settle"}});
    advance(1.0);
    send({{"cmd", "settle"}});
    const std::string log = logText();
    // Operation, the missing HTTP answer, the error's name and number, and the transport's message.
    for (const char* operation : {"AddUserVirtualCurrency", "UpdatePlayerStatistics"})
    {
        EXPECT_TRUE(
            std::regex_search(log, std::regex(std::string("PlayFab request ") + operation +
                                              " failed: no HTTP answer, ConnectionError \\(2\\): \\S")))
            << operation << "\n"
            << log;
    }
    EXPECT_FALSE(std::regex_search(log, std::regex(account + "-[0-9a-fA-F]{16}")))
        << "a session ticket leaked";
    EXPECT_FALSE(shown("LoadingScreen")) << "the loading overlay is left on";
    s = state();
    EXPECT_EQ(s["PostGameManager_Manager"]["m_BerryScore"],
              "+" + std::to_string(static_cast<int>(std::floor(score / 100.0f))))
        << "the panel keeps what it computed";
    EXPECT_EQ(s["GameManager_Manager"]["m_GameState"], 3);

    // The service comes back on the same port and database; the next write, the next countdown's energy,
    // lands.
    service = std::make_unique<titletest::StandaloneProcess>(
        std::vector<std::string>{"--port", std::to_string(port), "--db", db});
    ASSERT_EQ(service->port(), port) << "the service could not listen on its port again";
    click("ResultsMenuButton");
    countDown();
    advance(0.5);
    send({{"cmd", "settle"}});
    s = state();
    EXPECT_EQ(s["GameManager_Manager"]["m_GameState"], 2);
    EXPECT_EQ(s["Energy_Manager"]["m_EnergyAmount"], 3);
    const std::string later = logText();
    EXPECT_EQ(later.find("SubtractUserVirtualCurrency failed"), std::string::npos) << later;
    EXPECT_FALSE(shown("LoadingScreen"));
}

} // namespace
