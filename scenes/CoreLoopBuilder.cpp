/*
 * Attaches the match loop's components to nodes of the loaded layout and ties buttons, animation
 * events and advertisement results to them. f_Build finds the match and menu controllers, lets the
 * build functions add countdown, results, missions, popups and advertisement placements, and last
 * adds the listeners that join them. At run time control goes from the play button to the
 * countdown, through the game-over animation to the match controller, and from the results to a
 * new countdown or the menu. A missing node, component or clip throws ContentError, so a gap in
 * the content shows while building and not during play.
 */
#include "scenes/CoreLoopBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdMobBanner_Gameobject.h"
#include "game/ads/AdMobInter_Gameobject.h"
#include "game/ads/AdMobRewardedInter_Gameobject.h"
#include "game/ads/HouseAdView.h"
#include "game/match/ContentError.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Gameover_Gameobject.h"
#include "game/match/Start_Gameobject.h"
#include "game/presentation/MainMenuManager_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/presentation/PostGameManager_Manager.h"
#include "game/progression/DailyMissionButton_Gameobject.h"
#include "game/progression/PopupReward_Manager.h"
#include "game/progression/StartMenu_Gameobject.h"
#include "scenes/CoreLoopServices.h"
#include "services/admob/HouseAdNetwork.h"

#include <string>

namespace
{
// Mission ids run from 1 to 5, and the layout must hold a full set of numbered nodes for each,
// MissionRow1 to MissionRow5 and so on.
constexpr int kMissions = 5;
// Kinds run from 0 to 5, matching the nodes RewardIcon0 to RewardIcon5.
constexpr int kRewardKinds = 6;

// Looks a node up by name and throws rather than return null, so the build functions can use the
// result without a test.
engine::GameObject* object(engine::Scene& p_Scene, const std::string& p_Name)
{
    engine::GameObject* found = p_Scene.find(p_Name);
    if (found == nullptr)
    {
        throw ContentError("layout.json: no node named \"" + p_Name + "\"");
    }
    return found;
}

// p_Kind is only wording for the error: it tells whoever edits the layout which property the node
// lacks. The lookup itself goes by T.
template <class T> T* part(engine::Scene& p_Scene, const std::string& p_Name, const char* p_Kind)
{
    T* component = object(p_Scene, p_Name)->getComponent<T>();
    if (component == nullptr)
    {
        throw ContentError("layout.json: node \"" + p_Name + "\" needs " + p_Kind);
    }
    return component;
}

engine::Button* button(engine::Scene& p_Scene, const std::string& p_Name)
{
    return part<engine::Button>(p_Scene, p_Name, "\"button\": true");
}

engine::Label* label(engine::Scene& p_Scene, const std::string& p_Name)
{
    return part<engine::Label>(p_Scene, p_Name, "a \"label\"");
}

// Finds a component by its type, so it must have been added to the scene before f_Build runs;
// p_Class only fills in the message.
template <class T> T& existing(engine::Scene& p_Scene, const char* p_Class)
{
    T* component = p_Scene.findComponent<T>();
    if (component == nullptr)
    {
        throw ContentError(std::string("the core loop needs the main scene's ") + p_Class);
    }
    return *component;
}

const engine::AudioClip* clip(engine::Scene& p_Scene, const char* p_Name)
{
    // A platform without a clip library is treated like a missing clip, so both end in the error
    // below.
    const engine::AudioClip* found =
        p_Scene.platform().clips != nullptr ? p_Scene.platform().clips->find(p_Name) : nullptr;
    if (found == nullptr)
    {
        throw ContentError(std::string("sounds.json: no clip named \"") + p_Name + "\"");
    }
    return found;
}

// The component sits on the managers object and not on the overlay, so switching the overlay off
// does not switch the component off with it.
void buildCountdown(engine::Scene& p_Scene, engine::GameObject* p_Managers)
{
    auto* start = p_Managers->addComponent<Start_Gameobject>();
    start->m_Parent = object(p_Scene, "CountdownOverlay");
    start->m_CountdownClip = clip(p_Scene, "countdown_tick");
    start->m_StartClip = clip(p_Scene, "countdown_go");
    // The overlay's animation runs the countdown each time the overlay is switched on.
    engine::Animator* animator = part<engine::Animator>(p_Scene, "CountdownOverlay", "an \"animator\"");
    // These names must match the events in the overlay's animation. The lambdas hold a bare
    // pointer, so start has to live as long as the animator can fire them.
    animator->bindEvent("f_StartCountdown", [start] { start->f_StartCountdown(); });
    animator->bindEvent("f_PlayCountDown", [start] { start->f_PlayCountDown(); });
    animator->bindEvent("f_CountdownDone", [start] { start->f_CountdownDone(); });
}

void buildResults(engine::Scene& p_Scene, engine::GameObject* p_Managers)
{
    auto* results = p_Managers->addComponent<PostGameManager_Manager>();
    results->m_EndGameUI = object(p_Scene, "ResultsUI");
    results->m_TotalScore = label(p_Scene, "Score");
    results->m_BerryScore = label(p_Scene, "Berry");
    results->m_Highscore = object(p_Scene, "HighscoreBadge");
    results->m_HighScoreClip = clip(p_Scene, "highscore");
    // The results only get hold of this control here; f_Build ties its click to the rewarded
    // advertisement.
    results->m_2XButton = button(p_Scene, "DoubleButton");
}

void buildMissions(engine::Scene& p_Scene)
{
    engine::GameObject* panel = object(p_Scene, "MissionPanel");
    button(p_Scene, "MissionsButton")->onClick.addListener([panel] { panel->setActive(true); });
    button(p_Scene, "MissionCloseButton")->onClick.addListener([panel] { panel->setActive(false); });
    for (int id = 1; id <= kMissions; ++id)
    {
        const std::string n = std::to_string(id);
        // For id 3 the component goes on MissionRow3, and its parts are looked up with the same
        // suffix.
        auto* row = object(p_Scene, "MissionRow" + n)->addComponent<DailyMissionButton_Gameobject>();
        row->m_Id = id;
        row->m_ClaimButton = object(p_Scene, "MissionClaim" + n);
        row->m_DefaultButton = object(p_Scene, "MissionDefault" + n);
        row->m_Bar = part<engine::Image>(p_Scene, "MissionBar" + n, "an \"image\"");
        row->m_Checkmark = object(p_Scene, "MissionCheck" + n);
        row->m_RequiredAmount = label(p_Scene, "MissionRequired" + n);
        row->m_CurrentAmount = label(p_Scene, "MissionCurrent" + n);
        row->m_Line = label(p_Scene, "MissionLine" + n);
        row->m_AcceptText = label(p_Scene, "MissionClaimText" + n);
        // row is captured by value, so each button claims its own mission and not the last one
        // built.
        button(p_Scene, "MissionClaim" + n)->onClick.addListener([row] { row->f_Claim(); });
    }
}

void buildPopups(engine::Scene& p_Scene, engine::GameObject* p_Managers)
{
    auto* popup = p_Managers->addComponent<PopupReward_Manager>();
    popup->m_Popup = object(p_Scene, "RewardPopup");
    popup->m_AddedText = label(p_Scene, "RewardAmount");
    for (int kind = 0; kind < kRewardKinds; ++kind)
    {
        auto* icon =
            object(p_Scene, "RewardIcon" + std::to_string(kind))->addComponent<StartMenu_Gameobject>();
        icon->m_ID = kind;
        // Pushed in ascending order, so an icon's index in m_RewardType equals its m_ID.
        popup->m_RewardType.push_back(icon);
    }
    engine::GameObject* panel = popup->m_Popup;
    button(p_Scene, "RewardCloseButton")->onClick.addListener([panel] { panel->setActive(false); });

    engine::GameObject* notice = object(p_Scene, "RatingNotice");
    existing<Player_Manager>(p_Scene, "Player_Manager").m_Notice = notice;
    button(p_Scene, "RatingCloseButton")->onClick.addListener([notice] { notice->setActive(false); });
}

AdMobRewardedInter_Gameobject* rewarded(engine::Scene& p_Scene, engine::GameObject* p_Parent,
                                        const char* p_Name, services::admob::AdNetwork& p_Network)
{
    auto* ad = p_Scene.createObject(p_Name, p_Parent)->addComponent<AdMobRewardedInter_Gameobject>();
    ad->m_Network = &p_Network;
    return ad;
}

// Hands the two rewarded placements back through the reference parameters, since f_Build still has
// to attach buttons and success handlers to them. The network is held by pointer, so it must
// outlive the components made here.
void buildAds(engine::Scene& p_Scene, services::admob::HouseAdNetwork& p_Network,
              engine::GameObject* p_Parent, AdMobRewardedInter_Gameobject*& p_Continue,
              AdMobRewardedInter_Gameobject*& p_Double)
{
    p_Scene.createObject("Banner", p_Parent)->addComponent<AdMobBanner_Gameobject>()->m_Network = &p_Network;
    p_Scene.createObject("Interstitial", p_Parent)->addComponent<AdMobInter_Gameobject>()->m_Network =
        &p_Network;
    // One rewarded placement per offer, so each success runs only its own operation.
    p_Continue = rewarded(p_Scene, p_Parent, CoreLoopBuilder::kContinueAd, p_Network);
    p_Double = rewarded(p_Scene, p_Parent, CoreLoopBuilder::kDoubleAd, p_Network);
    auto* view = p_Scene.createObject("HouseAds", p_Parent)->addComponent<HouseAdView>();
    view->m_Network = &p_Network;
    view->m_Card = object(p_Scene, "HouseAdCard");
    view->m_Countdown = label(p_Scene, "HouseAdCountdown");
    view->m_CloseButton = button(p_Scene, "HouseAdClose");
    view->m_Banner = object(p_Scene, "HouseAdBanner");
}
} // namespace

void CoreLoopBuilder::f_Build(engine::Scene& p_Scene, CoreLoopServices& p_Services)
{
    // Both controllers are looked up before anything is created, so a scene without them fails
    // with nothing half added.
    GameManager_Manager& match = existing<GameManager_Manager>(p_Scene, "GameManager_Manager");
    MainMenuManager_Manager& menu = existing<MainMenuManager_Manager>(p_Scene, "MainMenuManager_Manager");
    engine::GameObject* managers = p_Scene.createObject("CoreLoop");
    buildCountdown(p_Scene, managers);
    buildResults(p_Scene, managers);
    buildMissions(p_Scene);
    buildPopups(p_Scene, managers);
    object(p_Scene, "GameOverUI")->addComponent<Gameover_Gameobject>();

    AdMobRewardedInter_Gameobject* continueAd = nullptr;
    AdMobRewardedInter_Gameobject* doubleAd = nullptr;
    buildAds(p_Scene, p_Services.f_Network(), managers, continueAd, doubleAd);

    // buildCountdown and buildResults have added these two, so the lookups find them; those calls
    // must stay above this point.
    auto* start = managers->getComponent<Start_Gameobject>();
    auto* results = managers->getComponent<PostGameManager_Manager>();
    engine::GameObject* countdown = start->m_Parent;
    // The menu's play control opens the countdown in place of the menu; the countdown's end starts the match.
    button(p_Scene, "PlayButton")
        ->onClick.addListener(
            [&menu, countdown]
            {
                // The capture of menu refers to the component itself, and countdown is a pointer
                // copied by value, so both stay usable after f_Build returns for as long as the
                // scene keeps the objects.
                menu.m_HowToPlay->setActive(false);
                menu.m_Upgrade->setActive(true);
                menu.m_MainMenuObject->setActive(false);
                countdown->setActive(true);
            });
    // Retry puts the world back as leaving for the menu does, then counts down the next match.
    button(p_Scene, "RetryButton")
        ->onClick.addListener(
            [&match, results, countdown]
            {
                results->m_EndGameUI->setActive(false);
                results->f_Retry();
                match.f_BackToHome();
                countdown->setActive(true);
            });
    button(p_Scene, "ResultsMenuButton")
        ->onClick.addListener(
            [&match, &menu, results]
            {
                // Same order as retry, with f_MainMenu in place of f_Retry and the menu's
                // f_Initialize in place of the countdown.
                results->m_EndGameUI->setActive(false);
                results->f_MainMenu();
                match.f_BackToHome();
                menu.f_Initialize();
            });
    // The continue and the 2x bonus run only when their advertisement was watched to the end.
    button(p_Scene, "ContinueAcceptButton")->onClick.addListener([continueAd] { continueAd->f_ShowAd(); });
    // An accept pressed in the offer's last frame shows the advertisement after the match has already ended;
    // its success then continues nothing.
    continueAd->m_OnCloseSuccess.addListener(
        [&match]
        {
            if (match.m_ContinueMenu->activeSelf())
            {
                match.f_Continue();
            }
        });
    // The click only asks for the advertisement; f_Success hangs on doubleAd's own success event,
    // so finishing the continue advertisement does not trigger it.
    button(p_Scene, "DoubleButton")->onClick.addListener([doubleAd] { doubleAd->f_ShowAd(); });
    doubleAd->m_OnCloseSuccess.addListener([results] { results->f_Success(); });
    // The banner's show animation ends by handing the match to the controller.
    auto* gameover = object(p_Scene, "GameOverUI")->getComponent<Gameover_Gameobject>();
    // The component was added to this same node earlier in f_Build, so the pointer is set; the
    // event name must match the one in the node's animation.
    part<engine::Animator>(p_Scene, "GameOverUI", "an \"animator\"")
        ->bindEvent("f_Gameover", [gameover] { gameover->f_Gameover(); });
}
