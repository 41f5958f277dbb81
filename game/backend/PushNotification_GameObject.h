#pragma once
// Takes the device's push token from cloud messaging and registers it with the backend for the logged-in
// player (whichever of the token and the login comes second registers), and logs the push messages that reach
// the running game.
#include "engine/core/Component.h"

#include <string>

namespace services::firebase
{
class Messaging;
struct MessageEvent;
struct TokenEvent;
} // namespace services::firebase

namespace services::playfab
{
class Client;
struct AndroidDevicePushNotificationRegistrationResult;
} // namespace services::playfab

class PushNotification_GameObject : public engine::Behaviour<PushNotification_GameObject>
{
public:
    static PushNotification_GameObject* m_Instance;

    std::string m_PushToken;
    std::string m_LastMsg;
    // The backend client and the messaging service, set by the scene builder.
    services::playfab::Client* m_Client = nullptr;
    services::firebase::Messaging* m_Messaging = nullptr;

    void awake() override;
    void start() override;

    void f_OnTokeRecieve(services::firebase::Messaging* p_Sender,
                         const services::firebase::TokenEvent& p_Token);
    void f_RegisterForPush();
    void f_OnMessageReceive(services::firebase::Messaging* p_Sender,
                            const services::firebase::MessageEvent& p_Message);
    void f_OnAdroindPFReg(const services::playfab::AndroidDevicePushNotificationRegistrationResult& p_Result);
};
