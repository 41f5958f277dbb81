#pragma once
// Closes a match and shows the results panel. It counts the match for the daily missions, saves the potion
// state the match consumed, counts the match for the rating prompt, records a new high score, pays one berry
// per full 100 points and uploads the statistics. The panel's 2x control pays the same berries once more
// after a rewarded advertisement that ended with the reward earned (f_Success). The match controller calls
// f_EndGame once at the end of every match; the panel's retry and main-menu controls are wired in the scene.
#include "engine/core/Component.h"

namespace engine
{
class AudioClip;
class Button;
class GameObject;
class Label;
} // namespace engine

class PostGameManager_Manager : public engine::Behaviour<PostGameManager_Manager>
{
public:
    static PostGameManager_Manager* m_Instance;

    engine::GameObject* m_EndGameUI = nullptr;
    engine::Label* m_TotalScore = nullptr;
    engine::Label* m_BerryScore = nullptr;
    engine::GameObject* m_Highscore = nullptr;
    const engine::AudioClip* m_HighScoreClip = nullptr;
    engine::Button* m_2XButton = nullptr;

    void awake() override;

    void f_EndGame();
    void f_Success();
    void f_Retry();
    void f_MainMenu();

    // The berries a score pays: one per full 100 points.
    static int f_BerryReward(float p_Score);
};
