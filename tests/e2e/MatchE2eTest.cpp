// One whole match through the game binary's automation channel: count down from the menu, strike the correct
// side until fever, let the attack timer run out until death, take the continue through a watched
// advertisement, die again, and read the score and state at every step.
#include "GameChannel.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace
{

using nlohmann::json;

class MatchE2eTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device entropy;
        data_ = std::filesystem::temp_directory_path() / ("sidestrike-e2e-" + std::to_string(entropy()));
        std::filesystem::create_directories(data_);
        // Advertisements load at once, so the continue's is ready however fast the script runs the match.
        std::ofstream(data_ / "ads.json") << R"({"loadDelayMs": 0})";
        channel_ = std::make_unique<GameChannel>(
            SIDESTRIKE_BIN, std::vector<std::string>{"--headless", "--script", "-", "--seed", "5",
                                                     "--data-dir", data_.string()});
    }

    void TearDown() override
    {
        EXPECT_EQ(channel_->f_Close(), 0);
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    json send(const json& p_Command)
    {
        json answer = channel_->f_Send(p_Command);
        EXPECT_TRUE(answer.value("ok", false)) << p_Command.dump() << " -> " << answer.dump();
        return answer;
    }

    json state() { return send({{"cmd", "state"}})["state"]; }

    // The side that strikes the front enemy: its own for NORMAL (0), the opposite for INVERSE (1).
    static std::string correctSide(const json& p_State)
    {
        const json& front = p_State["queue"][0];
        const bool right = front["type"] == 0 ? front["right"].get<bool>() : !front["right"].get<bool>();
        return right ? "right" : "left";
    }

    // Runs half-second steps until the match state is p_Wanted; false after p_Limit seconds.
    bool advanceUntilState(int p_Wanted, double p_Limit, json& p_State)
    {
        for (double t = 0.0; t < p_Limit; t += 0.5)
        {
            p_State = state();
            if (p_State["GameManager_Manager"]["m_GameState"] == p_Wanted)
            {
                return true;
            }
            send({{"cmd", "advance"}, {"seconds", 0.5}});
        }
        return false;
    }

    std::filesystem::path data_;
    std::unique_ptr<GameChannel> channel_;
};

TEST_F(MatchE2eTest, StrikeToFeverDieContinueAndDieAgain)
{
    // Start: the opening script clicks the menu's play control and lets the countdown run.
    std::ifstream opening(std::string(SIDESTRIKE_SOURCE_DIR) + "/tests/e2e/match_opening.jsonl");
    std::vector<json> answers;
    for (std::string line; std::getline(opening, line);)
    {
        answers.push_back(channel_->f_Send(line));
        ASSERT_TRUE(answers.back().value("ok", false)) << line << " -> " << answers.back().dump();
    }
    ASSERT_EQ(answers.size(), 8u);
    EXPECT_EQ(answers[2]["state"]["GameManager_Manager"]["m_GameState"], 0);
    json s = answers[6]["state"];
    ASSERT_EQ(s["GameManager_Manager"]["m_GameState"], 2);
    EXPECT_EQ(s["GameManager_Manager"]["m_Score"], 0);
    ASSERT_EQ(s["queue"].size(), 6u);
    EXPECT_EQ(answers[7]["object"]["text"], "0");
    const float health = s["Player_GameObject"]["m_HealthPoint"];

    // Strike the correct side until fever; every strike scores and the queue stays full.
    float score = 0.0f;
    int strikes = 0;
    for (; strikes < 200 && !s["Player_GameObject"]["m_IsFever"].get<bool>(); ++strikes)
    {
        send({{"cmd", "tap"}, {"side", correctSide(s)}});
        send({{"cmd", "frames"}, {"n", 2}});
        s = state();
        const float now = s["GameManager_Manager"]["m_Score"];
        EXPECT_GT(now, score) << "strike " << strikes;
        score = now;
        EXPECT_EQ(s["queue"].size(), 6u);
        EXPECT_EQ(s["Player_GameObject"]["m_CurrentHealthPoint"], health);
    }
    ASSERT_TRUE(s["Player_GameObject"]["m_IsFever"].get<bool>())
        << "no fever after " << strikes << " strikes";
    EXPECT_EQ(s["Player_GameObject"]["m_Combo"], strikes);
    EXPECT_EQ(s["Audio_Manager"]["m_BgmSource"]["clip"], "bgm_fever");
    EXPECT_EQ(send({{"cmd", "object"}, {"name", "FeverBar"}})["object"]["activeSelf"], true);

    // Let the timer run out: fever ends, then every time-out costs a point until death.
    ASSERT_TRUE(advanceUntilState(3, 120.0, s));
    EXPECT_FALSE(s["Player_GameObject"]["m_IsFever"].get<bool>());
    EXPECT_GE(s["GameManager_Manager"]["m_Score"].get<float>(), score);
    score = s["GameManager_Manager"]["m_Score"];
    EXPECT_EQ(send({{"cmd", "object"}, {"name", "GameOverUI"}})["object"]["activeSelf"], true);

    // The banner hands over to the continue offer; its ring fills as the offer runs.
    json offer;
    for (int i = 0; i < 20; ++i)
    {
        offer = send({{"cmd", "object"}, {"name", "ContinueMenu"}})["object"];
        if (offer["activeSelf"].get<bool>())
        {
            break;
        }
        send({{"cmd", "advance"}, {"seconds", 0.25}});
    }
    ASSERT_TRUE(offer["activeSelf"].get<bool>());
    send({{"cmd", "advance"}, {"seconds", 1.0}});
    const float ring = send({{"cmd", "object"}, {"name", "ContinueRing"}})["object"]["fill"];
    EXPECT_GT(ring, 0.1f);
    EXPECT_LT(ring, 0.6f);

    // Take the continue: the advertisement runs to its end with the offer held behind it; then full health,
    // same score, same queue, no second continue.
    send({{"cmd", "click"}, {"name", "ContinueAcceptButton"}});
    send({{"cmd", "settle"}});
    EXPECT_EQ(send({{"cmd", "object"}, {"name", "HouseAdCard"}})["object"]["activeSelf"], true);
    send({{"cmd", "advance"}, {"seconds", 6.0}});
    EXPECT_EQ(send({{"cmd", "object"}, {"name", "ContinueMenu"}})["object"]["activeSelf"], true);
    send({{"cmd", "click"}, {"name", "HouseAdClose"}});
    send({{"cmd", "settle"}});
    send({{"cmd", "frames"}, {"n", 2}});
    s = state();
    EXPECT_EQ(s["GameManager_Manager"]["m_GameState"], 2);
    EXPECT_EQ(s["Player_GameObject"]["m_CurrentHealthPoint"], health);
    EXPECT_EQ(s["GameManager_Manager"]["m_Score"], score);
    EXPECT_EQ(s["GameManager_Manager"]["m_ContinueChance"], false);
    EXPECT_EQ(s["queue"].size(), 6u);

    // Die again: no offer this time; the match closes on the results, which read the match's score.
    ASSERT_TRUE(advanceUntilState(3, 120.0, s));
    json results;
    for (int i = 0; i < 20; ++i)
    {
        results = send({{"cmd", "object"}, {"name", "ResultsUI"}})["object"];
        if (results["activeSelf"].get<bool>())
        {
            break;
        }
        send({{"cmd", "advance"}, {"seconds", 0.25}});
    }
    ASSERT_TRUE(results["activeSelf"].get<bool>());
    s = state();
    EXPECT_EQ(s["GameManager_Manager"]["m_ContinueMenu"], false);
    EXPECT_EQ(s["GameManager_Manager"]["m_Score"], score);
    EXPECT_TRUE(s["queue"].empty());
}

} // namespace
