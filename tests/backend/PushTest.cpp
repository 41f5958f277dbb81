// Push registration through the real client and the local messaging: the token that arrives before the login
// is registered by the login's call, a later token registers at once, and a message queued by the title
// service reaches the game and is summarised.
#include "BackendFixture.h"
#include "game/backend/LoginManager_Manager.h"
#include "game/backend/PushNotification_GameObject.h"
#include "services/firebase/LocalMessaging.h"
#include "services/firebase/MessageEvent.h"
#include "services/firebase/TokenEvent.h"

using PushTest = BackendFixture;

TEST_F(PushTest, TokenBeforeLoginRegistersOnceAtLoginThenMessagesArrive)
{
    launch();
    // The token is handed out on the frame after the push component subscribed, before any login answer.
    frames(2);
    PushNotification_GameObject& push = *PushNotification_GameObject::m_Instance;
    EXPECT_FALSE(push.m_PushToken.empty());
    EXPECT_TRUE(LoginManager_Manager::m_Instance->m_LoginData.PlayFabId.empty());
    settle();
    EXPECT_EQ(countLogged("PF Registration Succes"), 1);

    const std::string id = LoginManager_Manager::m_Instance->m_LoginData.PlayFabId;
    ASSERT_TRUE(service().queuePushMessage(id, "Energy", "Your energy is full", {{"kind", "energy"}}));
    services_->f_Messaging()->fetchNow();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (push.m_LastMsg.empty() && std::chrono::steady_clock::now() < deadline)
    {
        frames(1);
    }
    EXPECT_EQ(push.m_LastMsg, "DATA: {\"kind\":\"energy\"}\nTITLE: Energy\nBODY: Your energy is full\n");
    EXPECT_TRUE(logged("PlayFab: Received a new message from: "));
    EXPECT_TRUE(logged("PlayFab data element: kind,energy"));

    // A token after the login registers at once.
    push.f_OnTokeRecieve(nullptr, services::firebase::TokenEvent{"second-token"});
    settle();
    EXPECT_EQ(countLogged("PF Registration Succes"), 2);
}

TEST_F(PushTest, AMessageWithoutDataOrNotificationOnlyLogsItsSender)
{
    launch();
    settle();
    PushNotification_GameObject& push = *PushNotification_GameObject::m_Instance;
    push.m_LastMsg = "old";
    app_->log().clear();
    services::firebase::MessageEvent event;
    event.message.from = "sender-1";
    push.f_OnMessageReceive(nullptr, event);
    EXPECT_EQ(push.m_LastMsg, "");
    ASSERT_EQ(app_->log().entries().size(), 1u);
    EXPECT_EQ(app_->log().entries().front().text, "PlayFab: Received a new message from: sender-1");
}
