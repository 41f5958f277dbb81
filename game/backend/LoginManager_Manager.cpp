/*
 * Two independent chains begin in start(). The Firebase check answers through t_FirebaseStatus,
 * which update() polls, while the sign-in runs as a chain of callbacks in which each success
 * issues the next request. That chain goes from Play Games to a Google or device login, then
 * account information, then a display name if the account is new, and ends in f_CallAPI(). The
 * login answer fills m_LoginData, which has to happen before the later steps because they send its
 * PlayFabId. A failed step stops the chain in f_OnLoginChainError() until f_RetryLogin() is
 * called.
 */
#include "game/backend/LoginManager_Manager.h"

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/platform/Device.h"
#include "engine/ui/Label.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/backend/LeaderboardManager_Manager.h"
#include "game/backend/MirrorReader.h"
#include "game/backend/PlayFab_Error.h"
#include "game/backend/PlayerData_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/backend/PushNotification_GameObject.h"
#include "game/presentation/Player_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/progression/Timer_Manager.h"
#include "services/firebase/FirebaseApp.h"
#include "services/playfab/Client.h"
#include "services/playgames/PlayGames.h"

namespace
{
// Serves the link and unlink requests only. It reports the failure without setting m_LoginFailed,
// so a failed link does not bring up the retry panel over a session that is already logged in.
void onError(const services::playfab::PlayFabError& p_Error)
{
    PlayFab_Error::m_Instance->f_OnPlayFabError(p_Error);
}

// Created and last-login moments compared as moments when both read as such, else as text.
bool sameMoment(const std::string& p_A, const std::string& p_B)
{
    // If just one of the two texts parses, the comparison still falls back to plain text, so a
    // moment is never compared with an unreadable value.
    const auto a = engine::DateTime::parseIso8601(p_A);
    const auto b = engine::DateTime::parseIso8601(p_B);
    if (a && b)
    {
        return *a == *b;
    }
    return p_A == p_B;
}
} // namespace

LoginManager_Manager* LoginManager_Manager::m_Instance = nullptr;

void LoginManager_Manager::awake()
{
    m_Instance = this;
}

void LoginManager_Manager::start()
{
    f_CheckFirebase();
    // The overlay goes up before the sign-in begins, because the ends of the chain, a failed
    // request or the finished statistics load, are what take it down.
    UIManager_Manager::m_Instance->f_LoadinStart();
    f_InitializePlayGamesConfig();
}

void LoginManager_Manager::update()
{
    // Reading the status and resetting it to -1 is one atomic step, so an answer is handled once,
    // and one stored by the other thread at that moment is not overwritten unseen.
    const int status = t_FirebaseStatus->exchange(-1);
    if (status < 0)
    {
        return;
    }
    const auto dependency = static_cast<services::firebase::DependencyStatus>(status);
    if (dependency == services::firebase::DependencyStatus::Available)
    {
        app = m_Firebase->defaultApp();
    }
    else
    {
        platform().log->error("Could not resolve all Firebase dependencies: " +
                              std::string(services::firebase::dependencyStatusName(dependency)));
    }
}

void LoginManager_Manager::f_CheckFirebase()
{
    // The callback holds its own share of the slot and not this component, so an answer that
    // arrives after the component is gone still writes to live memory.
    m_Firebase->checkAndFixDependencies(
        [slot = t_FirebaseStatus](services::firebase::DependencyStatus p_Status)
        { slot->store(static_cast<int>(p_Status)); });
}

void LoginManager_Manager::f_InitializePlayGamesConfig()
{
    services::playgames::ClientConfiguration configuration;
    configuration.scopes = {"profile"};
    // The server auth code is what f_LoginWithGoogle() and f_LinkWithGoogle() send to PlayFab, so
    // it must be asked for here, before authenticate() runs.
    configuration.requestServerAuthCode = true;
    configuration.forceRefresh = false;
    m_PlayGames->initialize(configuration);
    m_PlayGames->setDebugLogging(true);
    m_PlayGames->activate();
    f_GoogleSignInRequest();
}

void LoginManager_Manager::f_GoogleSignInRequest()
{
    platform().log->info("Google");
    // Set before the call, so that a callback which answers at once still leaves the flag false.
    m_SigningIn = true;
    m_PlayGames->authenticate([this](bool p_Success) { f_OnGoogleSignIn(p_Success); });
}

// Chooses the backend step from the Play Games answer. A refusal is not treated as an error: it
// leads to the device login. After a success the order of the checks matters: an already linked
// account needs no request, a guest session gets the Google account attached, and otherwise a
// Google login starts.
void LoginManager_Manager::f_OnGoogleSignIn(bool p_Success)
{
    m_SigningIn = false;
    if (!p_Success)
    {
        // f_OnAccountInfo() reads this flag later and names a new account by its PlayFabId when it
        // is false.
        m_Google = false;
        f_GuestLoginRequest();
        return;
    }
    const std::string code = m_PlayGames->serverAuthCode();
    m_Google = true;
    if (m_IsLinked)
    {
        return;
    }
    if (m_GuestLoggedIn)
    {
        f_LinkWithGoogle(code);
    }
    else
    {
        f_LoginWithGoogle(code);
    }
}

void LoginManager_Manager::f_GuestLoginRequest()
{
    services::playfab::LoginWithAndroidDeviceIDRequest request;
    request.androidDeviceId = ReturnAndroidID();
    // The first login from a device has no account yet; with this set PlayFab creates one where it
    // would otherwise answer with an error.
    request.createAccount = true;
    m_Client->loginWithAndroidDeviceID(
        request, [this](const services::playfab::LoginResult& p_Result) { f_OnLoginSuccess(p_Result); },
        [this](const services::playfab::PlayFabError& p_Error) { f_OnLoginChainError(p_Error); });
}

void LoginManager_Manager::f_LoginWithGoogle(const std::string& p_ServerAuthCode)
{
    services::playfab::LoginWithGoogleAccountRequest request;
    request.titleId = m_Client->titleId();
    request.serverAuthCode = p_ServerAuthCode;
    request.createAccount = true;
    m_Client->loginWithGoogleAccount(
        request, [this](const services::playfab::LoginResult& p_Result) { f_OnLoginSuccess(p_Result); },
        [this](const services::playfab::PlayFabError& p_Error) { f_OnLoginChainError(p_Error); });
}

void LoginManager_Manager::f_LinkWithGoogle(const std::string& p_ServerAuthCode)
{
    services::playfab::LinkGoogleAccountRequest request;
    // Lets the link succeed even when the Google account is already tied to another PlayFab
    // account, by moving it to this one.
    request.forceLink = true;
    request.serverAuthCode = p_ServerAuthCode;
    m_Client->linkGoogleAccount(
        request,
        [this](const services::playfab::LinkGoogleAccountResult& p_Result)
        { OnPlayfabLinkGoogleSuccess(p_Result); },
        onError);
}

void LoginManager_Manager::f_UnlinkGuestRequest()
{
    services::playfab::UnlinkAndroidDeviceIDRequest request;
    request.androidDeviceId = ReturnAndroidID();
    m_Client->unlinkAndroidDeviceID(
        request,
        [this](const services::playfab::UnlinkAndroidDeviceIDResult& p_Result)
        { OnUnlinkGuestSuccess(p_Result); },
        onError);
}

// Static, so it reaches the platform through m_Instance and needs awake() to have run. Login and
// unlink both take the identifier from here, which keeps them talking about the same device.
std::string LoginManager_Manager::ReturnAndroidID()
{
    return m_Instance->platform().device->uniqueIdentifier();
}

void LoginManager_Manager::f_OnLoginSuccess(const services::playfab::LoginResult& p_Result)
{
    // Read into a fresh record and then moved, so a field missing from this answer cannot keep its
    // value from an earlier login.
    c_LoginData loaded;
    loaded.f_Read(MirrorReader::f_Parse(services::playfab::Client::toJsonText(p_Result)));
    m_LoginData = std::move(loaded);
    services::playfab::GetAccountInfoRequest request;
    request.playFabId = m_LoginData.PlayFabId;
    m_Client->getAccountInfo(
        request, [this](const services::playfab::GetAccountInfoResult& p_Info) { f_OnAccountInfo(p_Info); },
        [this](const services::playfab::PlayFabError& p_Error) { f_OnLoginChainError(p_Error); });
}

void LoginManager_Manager::f_OnAccountInfo(const services::playfab::GetAccountInfoResult& p_Result)
{
    // Starts as false, so an answer without title information or a last login takes the
    // returning-player path. That is the harmless side, since the other path writes the starting
    // statistics. For example, created and last login both at 10:00:00 count as new, while a last
    // login at 10:05:00 does not.
    bool isNew = false;
    if (p_Result.accountInfo && p_Result.accountInfo->titleInfo)
    {
        const services::playfab::UserTitleInfo& title = *p_Result.accountInfo->titleInfo;
        isNew = title.lastLogin.has_value() && sameMoment(*title.lastLogin, title.created);
    }
    if (!isNew)
    {
        f_CallAPI(false);
        return;
    }
    services::playfab::UpdateUserTitleDisplayNameRequest request;
    request.displayName = m_Google ? m_PlayGames->displayName() : m_LoginData.PlayFabId;
    m_Client->updateUserTitleDisplayName(
        request,
        [this](const services::playfab::UpdateUserTitleDisplayNameResult& p_Name)
        { f_OnDisplayNameSuccess(p_Name); },
        [this](const services::playfab::PlayFabError& p_Error) { f_OnLoginChainError(p_Error); });
}

void LoginManager_Manager::f_OnDisplayNameSuccess(
    const services::playfab::UpdateUserTitleDisplayNameResult& p_Result)
{
    // Keeps the name PlayFab confirms and not the one that was sent; an answer without a name
    // gives an empty text.
    Player_Manager::m_Instance->m_Names = p_Result.displayName.value_or("");
    f_CallAPI(true);
}

void LoginManager_Manager::f_CallAPI(bool p_New)
{
    // Both branches end in the same statistics load, because f_NewPlayer() writes the starting
    // values and its success handler then calls f_GetPlayerStatistic().
    if (p_New)
    {
        PlayerStatistic_Manager::m_Instance->f_NewPlayer();
    }
    else
    {
        PlayerStatistic_Manager::m_Instance->f_GetPlayerStatistic();
    }
    // These calls do not look at the outcome of the statistics request, so code they trigger must
    // not count on the statistics being applied already.
    PushNotification_GameObject::m_Instance->f_RegisterForPush();
    CurrencyManager_Manager::m_Instance->f_GetCurrency();
    LeaderboardManager_Manager::m_Instance->f_GetLeaderBoard("Highscore");
    PlayerData_Manager::m_Instance->f_GetPlayerData();
    Timer_Manager::m_Instance->f_GetTimeServer();
}

// Restarts at Play Games even if a later step failed, so the choice between Google and device
// login is made again and a new server auth code is read.
void LoginManager_Manager::f_RetryLogin()
{
    m_LoginFailed = false;
    if (m_ServerMessage != nullptr)
    {
        m_ServerMessage->setActive(false);
    }
    UIManager_Manager::m_Instance->f_LoadinStart();
    f_GoogleSignInRequest();
}

// The device identifier is detached only once the link is confirmed. Doing it earlier could leave
// the account without a login this class can use if the link then failed.
void LoginManager_Manager::OnPlayfabLinkGoogleSuccess(const services::playfab::LinkGoogleAccountResult&)
{
    m_IsLinked = true;
    f_UnlinkGuestRequest();
}

void LoginManager_Manager::OnUnlinkGuestSuccess(const services::playfab::UnlinkAndroidDeviceIDResult&)
{
    platform().log->info("Success Unlink Guest");
}

void LoginManager_Manager::f_OnLoginChainError(const services::playfab::PlayFabError& p_Error)
{
    // The error sink comes first because it turns the loading overlay off, which uncovers the
    // screen for the message panel shown below.
    PlayFab_Error::m_Instance->f_OnPlayFabError(p_Error);
    m_LoginFailed = true;
    if (m_ServerMessageText != nullptr)
    {
        m_ServerMessageText->text = kServerUnreachable;
    }
    if (m_ServerMessage != nullptr)
    {
        m_ServerMessage->setActive(true);
    }
}
