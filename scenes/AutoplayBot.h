#pragma once
// The --autoplay bot: from the main menu it starts a match, taps the correct side of the front enemy most of
// the time at a human pace, declines the continue offer, and after each match prints one summary line on
// standard output. It uses its own random numbers so that a seeded run of the game replays the same way. With
// no energy left to start the next match it says so and ends the run with exit code 1.
#include <cstdint>
#include <random>

namespace engine
{
class Application;
}

class AutoplayBot
{
public:
    AutoplayBot(int p_Matches, std::uint64_t p_Seed);

    // Called every frame before the scene steps; false once every match has been played or none can start.
    bool f_Step(engine::Application& p_App);

    // Share of taps on the correct side, and frames between two taps (60 frames a second).
    static constexpr double kAccuracy = 0.93;
    static constexpr int kTapInterval = 14;
    // Frames the scene runs before the bot acts.
    static constexpr long long kSettleFrames = 3;
    // Settled frames at the menu with the play control off before the bot gives up for want of energy.
    static constexpr int kNoEnergyFrames = 60;

private:
    // False once the menu has settled with the play control off (no energy).
    bool f_CanPlay(engine::Application& p_App);
    bool f_Click(engine::Application& p_App, const char* p_Control);
    void f_Tap(engine::Application& p_App);
    void f_Report();

    int m_Matches;
    int m_Played = 0;
    bool m_InMatch = false;
    int m_Cooldown = 0;
    int m_NoEnergyFrames = 0;
    long long m_Frames = 0;
    int m_Taps = 0;
    int m_Wrong = 0;
    int m_BestCombo = 0;
    int m_Level = 0;
    float m_Score = 0.0f;
    std::mt19937_64 m_Random;
};
