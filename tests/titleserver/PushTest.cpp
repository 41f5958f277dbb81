// Push registration and the message queue that the local messaging stand-in collects from.
#include "RawHttp.h"
#include "TitleFixture.h"

namespace titletest
{
namespace
{

using namespace services::playfab;

class PushTest : public TitleFixture
{
protected:
    Outcome<AndroidDevicePushNotificationRegistrationResult>
    registerToken(Client& client, AndroidDevicePushNotificationRegistrationRequest request)
    {
        return await<AndroidDevicePushNotificationRegistrationResult>(
            client,
            [&](auto ok, auto err) { client.androidDevicePushNotificationRegistration(request, ok, err); });
    }

    // Collecting uses messages up: a second call with the same token does not return them again.
    // Keep the result if more than one check needs it.
    nlohmann::json collect(const std::string& token)
    {
        const auto reply =
            RawHttp::post(service_->baseUrl() + "/Local/CollectPushMessages",
                          {"Content-Type: application/json"}, nlohmann::json{{"DeviceToken", token}}.dump());
        EXPECT_EQ(reply.status, 200);
        return reply.body["data"]["Messages"];
    }
};

TEST_F(PushTest, QueuedMessagesReachTheRegisteredDeviceOnce)
{
    loginCustom(*client_, "pushed");
    const std::string player = client_->playFabId();
    // Queued while the player has no device. The message waits with the player, and the empty
    // collect that follows must not discard it, since it is delivered after registration.
    ASSERT_TRUE(
        service_->queuePushMessage(player, "Energy full", "Come back and play", {{"kind", "energy"}}));
    EXPECT_TRUE(collect("token-1").empty()) << "no device registered yet";

    AndroidDevicePushNotificationRegistrationRequest request;
    request.deviceToken = "token-1";
    const auto registered = registerToken(*client_, request);
    ASSERT_TRUE(registered.ok()) << registered.errorName();
    const nlohmann::json messages = collect("token-1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["Title"], "Energy full");
    EXPECT_EQ(messages[0]["Body"], "Come back and play");
    EXPECT_EQ(messages[0]["Data"]["kind"], "energy");
    // The request named just a token, so this member is what tells a collector which player the
    // message is for.
    EXPECT_EQ(messages[0]["PlayFabId"], player);
    EXPECT_TRUE(collect("token-1").empty()) << "each message is handed over once";
    // An id that belongs to no player is reported by the return value and not by an exception.
    EXPECT_FALSE(service_->queuePushMessage("0000000000000000", "t", "b"));
}

TEST_F(PushTest, ConfirmationIsQueuedAndATokenIsRequired)
{
    loginCustom(*client_, "pushed");
    AndroidDevicePushNotificationRegistrationRequest request;
    request.deviceToken = "token-2";
    // The confirmation goes through the same queue as other messages, so it can be collected
    // without any call to queuePushMessage.
    request.sendPushNotificationConfirmation = true;
    request.confirmationMessage = "Registered";
    ASSERT_TRUE(registerToken(*client_, request).ok());
    const nlohmann::json messages = collect("token-2");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["Body"], "Registered");
    // A default request carries no device token and is refused, as there would be nothing to
    // deliver to.
    EXPECT_EQ(registerToken(*client_, AndroidDevicePushNotificationRegistrationRequest{}).errorName(),
              "InvalidParams");
}

} // namespace
} // namespace titletest
