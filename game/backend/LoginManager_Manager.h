#pragma once
// Signs the player in when the game starts: the cloud services' dependency check, Play Games sign-in, then a
// Google or a device-identifier login, the account information, a display name for a new account, and the
// first loads of every piece of player state, issued back to back. It can also link a Google account to the
// logged-in account and then detach the device identifier. When a step of the sign-in fails, the failure
// message with its retry control is shown (m_LoginFailed is what the screen reads) and f_RetryLogin() runs
// the sign-in again; nothing retries by itself.
#include "engine/core/Component.h"
#include "game/backend/c_LoginData.h"

#include <atomic>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Label;
} // namespace engine

namespace services::firebase
{
class FirebaseApp;
struct App;
} // namespace services::firebase

namespace services::playgames
{
class PlayGames;
}

namespace services::playfab
{
class Client;
struct GetAccountInfoResult;
struct LinkGoogleAccountResult;
struct LoginResult;
struct PlayFabError;
struct UnlinkAndroidDeviceIDResult;
struct UpdateUserTitleDisplayNameResult;
} // namespace services::playfab

class LoginManager_Manager : public engine::Behaviour<LoginManager_Manager>
{
public:
    static LoginManager_Manager* m_Instance;
    static constexpr const char* kServerUnreachable = "can't reach the game server";

    c_LoginData m_LoginData;
    bool m_Google = false;
    bool m_GuestLoggedIn = false;
    bool m_IsLinked = false;
    services::firebase::App* app = nullptr;

    // True from a failed sign-in step until the retry starts; the failure message is shown meanwhile.
    bool m_LoginFailed = false;
    // True while a Play Games sign-in answer is awaited (no backend request is in flight then).
    bool m_SigningIn = false;
    // The failure message's panel (with its retry control) and its label; either may be absent.
    engine::GameObject* m_ServerMessage = nullptr;
    engine::Label* m_ServerMessageText = nullptr;

    // The services, set by the scene builder.
    services::playfab::Client* m_Client = nullptr;
    services::playgames::PlayGames* m_PlayGames = nullptr;
    services::firebase::FirebaseApp* m_Firebase = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    void f_CheckFirebase();
    void f_InitializePlayGamesConfig();
    void f_GoogleSignInRequest();
    void f_OnGoogleSignIn(bool p_Success);
    void f_GuestLoginRequest();
    void f_LoginWithGoogle(const std::string& p_ServerAuthCode);
    void f_LinkWithGoogle(const std::string& p_ServerAuthCode);
    void f_UnlinkGuestRequest();
    static std::string ReturnAndroidID();
    void f_CallAPI(bool p_New);
    // The failure message's retry control.
    void f_RetryLogin();

    void f_OnLoginSuccess(const services::playfab::LoginResult& p_Result);
    void f_OnAccountInfo(const services::playfab::GetAccountInfoResult& p_Result);
    void f_OnDisplayNameSuccess(const services::playfab::UpdateUserTitleDisplayNameResult& p_Result);
    void OnPlayfabLinkGoogleSuccess(const services::playfab::LinkGoogleAccountResult& p_Result);
    void OnUnlinkGuestSuccess(const services::playfab::UnlinkAndroidDeviceIDResult& p_Result);

private:
    // A failed request of the sign-in chain: logged by the error sink, then the failure message.
    void f_OnLoginChainError(const services::playfab::PlayFabError& p_Error);

    // The dependency check answers on a thread of its own; its status waits here for the next frame step
    // (-1 while none has arrived), which stores the app or writes the log line on the main loop.
    std::shared_ptr<std::atomic<int>> t_FirebaseStatus = std::make_shared<std::atomic<int>>(-1);
};
