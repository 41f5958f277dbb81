/*
 * Feeds two messaging events into one component: a token event ends in a backend registration, a
 * message event ends in log lines and m_LastMsg. start() subscribes both handlers, so m_Messaging
 * must be set before it runs. The registration also needs the login's PlayFabId, and
 * f_RegisterForPush checks for both values on each call.
 */
#include "game/backend/PushNotification_GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/backend/LoginManager_Manager.h"
#include "game/backend/PlayFab_Error.h"
#include "services/firebase/Messaging.h"
#include "services/playfab/Client.h"

#include <nlohmann/json.hpp>

PushNotification_GameObject* PushNotification_GameObject::m_Instance = nullptr;

void PushNotification_GameObject::awake()
{
    m_Instance = this;
}

void PushNotification_GameObject::start()
{
    // Both lambdas hold a bare pointer to this component, so it has to stay alive for as long as
    // the service can call them.
    m_Messaging->onTokenReceived(
        [this](services::firebase::Messaging* p_Sender, const services::firebase::TokenEvent& p_Token)
        { f_OnTokeRecieve(p_Sender, p_Token); });
    m_Messaging->onMessageReceived(
        [this](services::firebase::Messaging* p_Sender, const services::firebase::MessageEvent& p_Message)
        { f_OnMessageReceive(p_Sender, p_Message); });
}

void PushNotification_GameObject::f_OnTokeRecieve(services::firebase::Messaging*,
                                                  const services::firebase::TokenEvent& p_Token)
{
    // The token is stored before the call because f_RegisterForPush reads m_PushToken, and it
    // stays there if the login is not done yet.
    m_PushToken = p_Token.token;
    f_RegisterForPush();
}

void PushNotification_GameObject::f_RegisterForPush()
{
    // A call that comes too early returns without an error and queues nothing. With token "abc"
    // and an empty PlayFabId nothing is sent; a further call once the id is filled sends "abc".
    if (LoginManager_Manager::m_Instance->m_LoginData.PlayFabId.empty() || m_PushToken.empty())
    {
        return;
    }
    services::playfab::AndroidDevicePushNotificationRegistrationRequest request;
    request.deviceToken = m_PushToken;
    m_Client->androidDevicePushNotificationRegistration(
        request,
        [this](const services::playfab::AndroidDevicePushNotificationRegistrationResult& p_Result)
        { f_OnAdroindPFReg(p_Result); },
        [](const services::playfab::PlayFabError& p_Error)
        { PlayFab_Error::m_Instance->f_OnPlayFabError(p_Error); });
}

void PushNotification_GameObject::f_OnMessageReceive(services::firebase::Messaging*,
                                                     const services::firebase::MessageEvent& p_Message)
{
    engine::Log& log = *platform().log;
    const services::firebase::Message& message = p_Message.message;
    log.info("PlayFab: Received a new message from: " + message.from);
    // Clearing first keeps m_LastMsg to one message; a message with neither data nor a
    // notification leaves it empty.
    m_LastMsg.clear();
    if (!message.data.empty())
    {
        m_LastMsg += "DATA: " + nlohmann::json(message.data).dump() + "\n";
        log.info("PlayFab: Received a message with data:");
        for (const auto& [key, value] : message.data)
        {
            log.info("PlayFab data element: " + key + "," + value);
        }
    }
    // The two parts are independent, so a message with both gives a DATA line followed by TITLE
    // and BODY lines.
    if (message.notification)
    {
        log.info("PlayFab: Received a notification:");
        m_LastMsg += "TITLE: " + message.notification->title + "\n";
        m_LastMsg += "BODY: " + message.notification->body + "\n";
    }
}

void PushNotification_GameObject::f_OnAdroindPFReg(
    const services::playfab::AndroidDevicePushNotificationRegistrationResult&)
{
    platform().log->info("PF Registration Succes");
}
