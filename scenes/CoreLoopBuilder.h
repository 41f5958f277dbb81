#pragma once
// Adds the core loop to the main scene once the match, the presentation and their layout are built: the
// countdown overlay (Start_Gameobject), the game-over banner's hand-off (Gameover_Gameobject), the results
// panel (PostGameManager_Manager), the five mission rows with their claims, the reward popup, the rating
// notice, and the ad placements with the house ad card. It binds the menu's play control and the results'
// retry control to the countdown, the continue offer's accept control and the results' 2x control to their own
// rewarded advertisement, whose success runs the continue or the bonus, and the results' menu control to the
// menu. Missing content (a node, a sound) throws ContentError.
namespace engine
{
class Scene;
}

class CoreLoopServices;

class CoreLoopBuilder
{
public:
    static constexpr const char* kContinueAd = "ContinueRewardedAd";
    static constexpr const char* kDoubleAd = "DoubleRewardedAd";

    static void f_Build(engine::Scene& p_Scene, CoreLoopServices& p_Services);
};
