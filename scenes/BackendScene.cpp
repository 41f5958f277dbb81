/*
 * Builds the backend side of a scene in code: manager components on one object, then the canvas
 * with the leaderboard, server message and energy labels. f_Build hands the service pointers to
 * the managers, and the helpers create widgets and store pointers to them in the manager that will
 * drive them. Buff records, the main menu and the play and retry buttons are looked up once during
 * the build, so they must already be in the scene. The layout is written in coordinates of a 720
 * by 1280 canvas with its origin at the top left.
 */
#include "scenes/BackendScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/backend/DataParser.h"
#include "game/backend/LeaderboardManager_Manager.h"
#include "game/backend/Leaderboard_Manager.h"
#include "game/backend/LoginManager_Manager.h"
#include "game/backend/PlayFab_Error.h"
#include "game/backend/PlayerData_Manager.h"
#include "game/backend/PlayerInventory_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/backend/PushNotification_GameObject.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/Energy_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "game/progression/PowerupCheckmark_Gameobject.h"
#include "game/progression/PowerupUI_Manager.h"
#include "game/progression/Timer_Manager.h"
#include "scenes/BackendServices.h"
#include "services/firebase/LocalFirebaseApp.h"
#include "services/firebase/LocalMessaging.h"
#include "services/playgames/LocalPlayGames.h"

#include <string>

namespace
{
// Above the match screen, the menu and the loading overlay.
constexpr int kCanvasOrder = 50;
// At 46 units a row this makes the leaderboard list 920 units high.
constexpr int kRows = 20;

// A UI node at a centre measured from the canvas top-left (y down), relative to its parent's centre.
engine::GameObject* node(engine::Scene& p_Scene, const std::string& p_Name, engine::GameObject* p_Parent,
                         engine::Vec2 p_At, engine::Vec2 p_ParentAt, engine::Vec2 p_Size)
{
    engine::GameObject* object = p_Scene.createObject(p_Name, p_Parent);
    // Layout y grows downward and local y upward, hence the swapped subtraction: a node at (110,
    // 180) under a parent at (360, 640) gets the local position (-250, 460).
    object->transform().setLocalPosition(engine::Vec3(p_At.x - p_ParentAt.x, p_ParentAt.y - p_At.y, 0.0f));
    object->addComponent<engine::UiRect>()->size = p_Size;
    return object;
}

// Positions work as in node, so p_ParentAt must be the parent's own centre in canvas coordinates
// or the text lands off its place.
engine::Label* label(engine::Scene& p_Scene, const std::string& p_Name, engine::GameObject* p_Parent,
                     engine::Vec2 p_At, engine::Vec2 p_ParentAt, engine::Vec2 p_Size, int p_FontSize)
{
    auto* text = node(p_Scene, p_Name, p_Parent, p_At, p_ParentAt, p_Size)->addComponent<engine::Label>();
    text->fontSize = p_FontSize;
    text->color = engine::Color{1.0f, 0.973f, 0.925f, 1.0f};
    return text;
}

// One leaderboard line with position, name and score. The labels share the row's y and take the
// row's centre as parent centre, so their local y is 0 and only x differs: the name sits at 340 -
// 360 = -20.
Leaderboard_Gameobject* row(engine::Scene& p_Scene, const std::string& p_Name, engine::GameObject* p_Parent,
                            float p_Y, engine::Vec2 p_ParentAt)
{
    const engine::Vec2 at{360.0f, p_Y};
    engine::GameObject* object = node(p_Scene, p_Name, p_Parent, at, p_ParentAt, {600.0f, 44.0f});
    auto* entry = object->addComponent<Leaderboard_Gameobject>();
    entry->m_PositionText =
        label(p_Scene, p_Name + "Position", object, {110.0f, p_Y}, at, {100.0f, 40.0f}, 26);
    entry->m_NameText = label(p_Scene, p_Name + "Name", object, {340.0f, p_Y}, at, {340.0f, 40.0f}, 26);
    entry->m_ScoreText = label(p_Scene, p_Name + "Score", object, {580.0f, p_Y}, at, {160.0f, 40.0f}, 26);
    return entry;
}

// Sorts the scene's buff records into the powerup manager by upgrade type: three types have a slot
// of their own, the rest become potions with a row and a check mark. If two records share a slot
// type, the later one in scene order takes the slot.
void buildRecords(engine::Scene& p_Scene, engine::GameObject* p_Managers, PowerupUI_Manager& p_Powerups)
{
    // Collected before any row is created, because createObject adds to the scene and must not do
    // so while its object list is being walked.
    std::vector<Buff_GameObject*> buffs;
    for (const auto& object : p_Scene.objects())
    {
        if (auto* buff = object->getComponent<Buff_GameObject>())
        {
            buffs.push_back(buff);
        }
    }
    engine::GameObject* rows = p_Scene.createObject("PotionRows", p_Managers);
    for (Buff_GameObject* buff : buffs)
    {
        switch (buff->m_UpgradeType)
        {
        case Enumerator::UPGRADE_TYPE::SCORE:
            p_Powerups.m_ScoreMultiplierBuff = buff;
            // The score buff fills two slots, its own and the default powerup.
            p_Powerups.m_DefaultPowerup = buff;
            break;
        case Enumerator::UPGRADE_TYPE::HPGAIN:
            p_Powerups.m_HpGainUpBuff = buff;
            break;
        case Enumerator::UPGRADE_TYPE::FEVERTIME:
            p_Powerups.m_FeverTimeBuff = buff;
            break;
        default:
        {
            // m_ListPotions and m_Potions each gain one entry here, so the same index in both
            // means the same potion.
            p_Powerups.m_ListPotions.push_back(buff);
            // The key goes into the object names, so rows can be told apart and found by potion.
            const std::string key = PowerupUI_Manager::f_PotionKey(*buff);
            engine::GameObject* potion = p_Scene.createObject("PotionRow" + key, rows);
            auto* checkmark = potion->addComponent<PowerupCheckmark_Gameobject>();
            checkmark->m_BuffType = buff;
            checkmark->m_CheckMark = p_Scene.createObject("PotionCheckMark" + key, potion);
            // Hidden from the start; only the mark is switched off, while the row that holds its
            // component stays active.
            checkmark->m_CheckMark->setActive(false);
            p_Powerups.m_Potions.push_back(checkmark);
            break;
        }
        }
    }
}

// Creates the panel with its title, list, one template row and the player's own row, and places
// the personal best outside the panel so that it can show while the panel is hidden.
void buildLeaderboard(engine::Scene& p_Scene, engine::GameObject* p_Canvas, Leaderboard_Manager& p_Rows)
{
    const engine::Vec2 centre{360.0f, 640.0f};
    engine::GameObject* panel =
        node(p_Scene, "LeaderboardPanel", p_Canvas, centre, centre, {680.0f, 1180.0f});
    panel->addComponent<engine::Image>()->color = engine::Color{0.106f, 0.078f, 0.125f, 0.94f};
    // The title stays below the advertising banner's strip at the top of the screen.
    label(p_Scene, "LeaderboardTitle", panel, {360.0f, 150.0f}, centre, {600.0f, 60.0f}, 44)->text =
        "LEADERBOARD";
    p_Rows.m_Parent = node(p_Scene, "LeaderboardList", panel, centre, centre, {600.0f, kRows * 46.0f});
    // Active and pooled rows share one parent node.
    p_Rows.m_PoolingParent = p_Rows.m_Parent;
    // The template hangs under the panel, not the list, and is switched off; it is the pool's
    // single entry at the start.
    Leaderboard_Gameobject* pooled = row(p_Scene, "LeaderboardRowTemplate", panel, 180.0f, centre);
    pooled->gameObject()->setActive(false);
    p_Rows.m_Objects = {pooled};
    p_Rows.m_PlayerLeaderboard = row(p_Scene, "LeaderboardPlayerRow", panel, 1120.0f, centre);
    // The personal best shows on the main menu when there is one.
    engine::GameObject* menu = p_Scene.find("MainMenu");
    // The offset is computed from the canvas centre, so it is right only if the menu is centred
    // there as well. Without a menu the row goes on the canvas.
    p_Rows.m_YourBest =
        row(p_Scene, "LeaderboardYourBest", menu != nullptr ? menu : p_Canvas, 1230.0f, centre);
    // The panel starts closed, and switching it off hides everything built under it.
    panel->setActive(false);
}

// Builds the message panel over the full 720 by 1280 canvas with a retry button, and hands the
// panel and its text to the login manager, which can then show it and change the wording.
void buildServerMessage(engine::Scene& p_Scene, engine::GameObject* p_Canvas, LoginManager_Manager& p_Login)
{
    const engine::Vec2 centre{360.0f, 640.0f};
    engine::GameObject* panel = node(p_Scene, "ServerMessage", p_Canvas, centre, centre, {720.0f, 1280.0f});
    panel->addComponent<engine::Image>()->color = engine::Color{0.106f, 0.078f, 0.125f, 0.85f};
    p_Login.m_ServerMessageText =
        label(p_Scene, "ServerMessageText", panel, {360.0f, 560.0f}, centre, {620.0f, 80.0f}, 36);
    // A starting text, so the panel has something to say even if it is shown before another
    // message is set.
    p_Login.m_ServerMessageText->text = LoginManager_Manager::kServerUnreachable;
    engine::GameObject* retry =
        node(p_Scene, "RetryLoginButton", panel, {360.0f, 700.0f}, centre, {300.0f, 96.0f});
    retry->addComponent<engine::Image>()->sprite = "ui_button_primary";
    // The listener keeps a reference to the login manager, so that component must live at least as
    // long as this button.
    retry->addComponent<engine::Button>()->onClick.addListener([&p_Login] { p_Login.f_RetryLogin(); });
    // The caption shares the button's centre, so both points are equal and its local offset is
    // zero.
    label(p_Scene, "RetryLoginText", retry, {360.0f, 700.0f}, {360.0f, 700.0f}, {280.0f, 80.0f}, 36)->text =
        "RETRY";
    p_Login.m_ServerMessage = panel;
    panel->setActive(false);
}

// Creates the two energy labels and gives the energy manager the buttons it works with.
void buildEnergy(engine::Scene& p_Scene, engine::GameObject* p_Canvas, Energy_Manager& p_Energy)
{
    // On the main menu when there is one, so the balance shows with the play control; on the layout's energy
    // plate in the top row, under the advertising banner's strip.
    engine::GameObject* menu = p_Scene.find("MainMenu");
    // Under the menu the labels hide and show with it; on the canvas they would stay visible
    // during a match. The offsets assume a parent centred on the canvas.
    engine::GameObject* parent = menu != nullptr ? menu : p_Canvas;
    const engine::Vec2 centre{360.0f, 640.0f};
    p_Energy.m_EnergyAmountText =
        label(p_Scene, "EnergyAmountText", parent, {340.0f, 162.0f}, centre, {48.0f, 50.0f}, 30);
    p_Energy.m_TimerText =
        label(p_Scene, "EnergyTimerText", parent, {406.0f, 162.0f}, centre, {80.0f, 40.0f}, 20);
    // A button missing from the scene leaves the manager's pointer as it was, so the build also
    // works for scenes without these controls.
    if (engine::GameObject* play = p_Scene.find("PlayButton"))
    {
        p_Energy.m_PlayButton = play->getComponent<engine::Button>();
    }
    if (engine::GameObject* retry = p_Scene.find("RetryButton"))
    {
        p_Energy.m_RetryButton = retry->getComponent<engine::Button>();
    }
}
} // namespace

// Needs opened services, since the pointers are read once here and copied into the components.
// Managers come first because the helpers below store their widgets in them.
void BackendScene::f_Build(engine::Scene& p_Scene, BackendServices& p_Services)
{
    services::playfab::Client* client = p_Services.f_Client();
    engine::GameObject* managers = p_Scene.createObject("BackendManagers");
    managers->addComponent<PlayFab_Error>();
    auto* login = managers->addComponent<LoginManager_Manager>();
    login->m_Client = client;
    login->m_PlayGames = p_Services.f_PlayGames();
    login->m_Firebase = p_Services.f_Firebase();
    managers->addComponent<PlayerStatistic_Manager>()->m_Client = client;
    managers->addComponent<PlayerData_Manager>()->m_Client = client;
    managers->addComponent<DataParser>();
    managers->addComponent<CurrencyManager_Manager>()->m_Client = client;
    managers->addComponent<PlayerInventory_Manager>()->m_Client = client;
    managers->addComponent<LeaderboardManager_Manager>()->m_Client = client;
    auto* push = managers->addComponent<PushNotification_GameObject>();
    push->m_Client = client;
    push->m_Messaging = p_Services.f_Messaging();
    auto* energy = managers->addComponent<Energy_Manager>();
    energy->m_Client = client;
    managers->addComponent<Timer_Manager>()->m_Client = client;
    managers->addComponent<Fragment_Manager>();
    auto* powerups = managers->addComponent<PowerupUI_Manager>();
    // Runs before the canvas is built and needs only the buff records already in the scene.
    buildRecords(p_Scene, managers, *powerups);

    engine::GameObject* canvas = p_Scene.createObject("BackendCanvas");
    canvas->addComponent<engine::Canvas>()->sortOrder = kCanvasOrder;
    // The leaderboard component gets an object of its own under the managers, outside the panel it
    // controls, so closing the panel does not deactivate it.
    auto* rows = p_Scene.createObject("Leaderboard", managers)->addComponent<Leaderboard_Manager>();
    buildLeaderboard(p_Scene, canvas, *rows);
    buildServerMessage(p_Scene, canvas, *login);
    // Takes the energy manager made above; its labels may end up under the main menu, in which
    // case this canvas's sort order does not place them.
    buildEnergy(p_Scene, canvas, *energy);
}
