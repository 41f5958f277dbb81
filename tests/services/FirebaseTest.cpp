// The local app services: the dependency check answers off the main thread; the messaging token is issued
// once per data folder; messages the title service queues for the device reach the listeners on poll().
#include "ServicesFixture.h"
#include "engine/platform/DataFolder.h"
#include "services/firebase/LocalFirebaseApp.h"
#include "services/firebase/LocalMessaging.h"
#include "services/firebase/PushInbox.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace
{

using services::firebase::DependencyStatus;
using services::firebase::LocalMessaging;
using services::firebase::LocalMessagingSettings;

// Carries the answer from the checking thread to the test. The mutex guards both other fields, and
// a status that is set means the answer has come.
struct CheckAnswer
{
    std::mutex mutex;
    std::optional<DependencyStatus> status;
    std::thread::id thread;
};

TEST(LocalFirebaseApp, TheDependencyCheckAnswersFromAnotherThread)
{
    for (const DependencyStatus configured :
         {DependencyStatus::Available, DependencyStatus::UnavailableMissing})
    {
        // Declared outside the block of the app, so that the callback's target outlives the app
        // and its checking thread.
        CheckAnswer answer;
        {
            services::firebase::LocalFirebaseApp app({configured, std::chrono::milliseconds(5)});
            app.checkAndFixDependencies(
                [&](DependencyStatus status)
                {
                    // Status and thread are written under one lock, so a reader that finds the
                    // status also finds the thread.
                    std::lock_guard lock(answer.mutex);
                    answer.status = status;
                    answer.thread = std::this_thread::get_id();
                });
            {
                // The configured delay of 5 ms keeps the answer away long enough to see that the
                // call returned without it.
                std::lock_guard lock(answer.mutex);
                EXPECT_FALSE(answer.status.has_value()) << "nothing waits for the check";
            }
            ASSERT_TRUE(servicestest::eventually(
                [&]
                {
                    std::lock_guard lock(answer.mutex);
                    return answer.status.has_value();
                }));
            EXPECT_EQ(app.defaultApp()->name, "default");
        }
        EXPECT_EQ(answer.status, configured);
        EXPECT_NE(answer.thread, std::this_thread::get_id());
    }
}

TEST(LocalFirebaseApp, ACheckStillWaitingWhenTheAppGoesNeverAnswers)
{
    // Atomic because the callback would set it from another thread.
    std::atomic<bool> answered{false};
    {
        // With a delay of 30 s the check is still waiting when the block ends, so destroying the
        // app has to cancel it.
        services::firebase::LocalFirebaseApp app({DependencyStatus::Available, std::chrono::seconds(30)});
        app.checkAndFixDependencies([&](DependencyStatus) { answered = true; });
    }
    EXPECT_FALSE(answered);
}

TEST(DependencyStatus, NamesReadBack)
{
    EXPECT_EQ(services::firebase::dependencyStatusName(DependencyStatus::Available), "available");
    for (const DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableDisabled,
          DependencyStatus::UnavailableUpdateRequired, DependencyStatus::UnavailableOther})
    {
        EXPECT_EQ(services::firebase::parseDependencyStatus(services::firebase::dependencyStatusName(status)),
                  status);
    }
    // Parsing is case-sensitive: the name is "available", so the capital letter makes it unknown.
    EXPECT_FALSE(services::firebase::parseDependencyStatus("Available").has_value());
}

// Its data folder stands for one installation. Two fixtures have two folders and so get two
// different tokens.
struct MessagingFixture
{
    MessagingFixture()
    {
        log.setCapture(true);
        log.setEcho(false);
    }

    LocalMessagingSettings settings(const std::string& inboxUrl = "") const
    {
        LocalMessagingSettings s;
        s.dataFolder = data.path();
        s.inboxUrl = inboxUrl;
        // Short, so that tests can wait out several fetch rounds in a fraction of a second.
        s.pollInterval = std::chrono::milliseconds(50);
        return s;
    }

    servicestest::TempFolder data;
    engine::Log log{nullptr};
};

TEST(LocalMessaging, TheTokenIsIssuedOncePerDataFolderAndReachesEachListenerOnce)
{
    MessagingFixture f;
    std::string first;
    {
        // The block destroys this client before the next one opens the same folder, so the token
        // compared after it can only come from the stored file.
        LocalMessaging messaging(f.settings(), f.log);
        first = messaging.token();
        std::vector<std::string> received;
        messaging.onTokenReceived(
            [&](services::firebase::Messaging* sender, const services::firebase::TokenEvent& e)
            {
                EXPECT_EQ(sender, &messaging);
                received.push_back(e.token);
            });
        EXPECT_TRUE(received.empty()) << "delivered on a poll";
        messaging.poll();
        // The second poll must not deliver the token again.
        messaging.poll();
        EXPECT_EQ(received, std::vector<std::string>{first});

        // A listener added after the first delivery still gets the token on the next poll, while
        // the earlier one hears nothing more.
        std::vector<std::string> late;
        messaging.onTokenReceived([&](services::firebase::Messaging*, const services::firebase::TokenEvent& e)
                                  { late.push_back(e.token); });
        messaging.poll();
        EXPECT_EQ(late, std::vector<std::string>{first});
        EXPECT_EQ(received.size(), 1u);
    }
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(LocalMessaging(f.settings(), f.log).token(), first) << "the same folder keeps its token";

    MessagingFixture other;
    EXPECT_NE(LocalMessaging(other.settings(), other.log).token(), first);
}

TEST(LocalMessaging, ABadTokenFileIsSetAsideAndReplaced)
{
    MessagingFixture f;
    std::ofstream(f.data.path() / "messaging-token") << "not a token";
    LocalMessaging messaging(f.settings(), f.log);
    EXPECT_EQ(messaging.token().size(), 64u);
    EXPECT_TRUE(f.log.contains("messaging-token.bad"));
    // The unreadable file is kept under the new name with its content unchanged, and the fresh
    // token takes the original name.
    EXPECT_EQ(engine::DataFolder(f.data.path()).read("messaging-token.bad"),
              std::optional<std::string>("not a token"));
    EXPECT_EQ(engine::DataFolder(f.data.path()).read("messaging-token"),
              std::optional<std::string>(messaging.token()));
}

TEST(LocalMessaging, RefusesAnInboxOverPlainHttpOffThisMachine)
{
    MessagingFixture f;
    // Three different reasons to refuse: plain HTTP to another host, a scheme other than HTTP even
    // on this machine, and a host name that only begins with the loopback address. The last one
    // would pass a check of the prefix alone.
    EXPECT_THROW(LocalMessaging(f.settings("http://example.com:8080"), f.log), std::invalid_argument);
    EXPECT_THROW(LocalMessaging(f.settings("ftp://127.0.0.1"), f.log), std::invalid_argument);
    EXPECT_THROW(LocalMessaging(f.settings("http://127.0.0.1.example.com"), f.log), std::invalid_argument);
}

TEST(LocalMessaging, DeliversTheMessagesQueuedForThisDeviceOnTheMainLoop)
{
    // Declared before the client, so the service still runs while the client is destroyed.
    servicestest::TitleFixture title;
    MessagingFixture f;
    LocalMessaging messaging(f.settings(title.service.baseUrl()), f.log);
    const auto [playerId, ticket] = title.newPlayer("push-player");
    // Ties the device token to the player. Messages are queued by player id but fetched by token,
    // so this has to come first.
    const auto registered = servicestest::post(title.url("/Client/AndroidDevicePushNotificationRegistration"),
                                               {{"DeviceToken", messaging.token()}}, ticket);
    ASSERT_EQ(registered["code"], 200) << registered.dump();

    std::vector<services::firebase::Message> received;
    messaging.onMessageReceived(
        [&](services::firebase::Messaging* sender, const services::firebase::MessageEvent& e)
        {
            EXPECT_EQ(sender, &messaging);
            received.push_back(e.message);
        });
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id deliveredOn;
    // A second listener on the same event records the thread, which shows that both listeners are
    // called.
    messaging.onMessageReceived([&](services::firebase::Messaging*, const services::firebase::MessageEvent&)
                                { deliveredOn = std::this_thread::get_id(); });
    ASSERT_TRUE(title.service.queuePushMessage(playerId, "T", "B", {{"reward", "berries"}}));
    // With title, body and data all empty the message still arrives, but without a notification.
    ASSERT_TRUE(title.service.queuePushMessage(playerId, "", ""));
    messaging.fetchNow();
    // The second function polls while the test waits, as listeners run only inside poll(). That
    // also lets received go without a lock.
    ASSERT_TRUE(servicestest::eventually([&] { return received.size() >= 2; }, [&] { messaging.poll(); }));
    EXPECT_EQ(deliveredOn, mainThread);

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].from, "sidestrike-title");
    EXPECT_EQ(received[0].data, (std::map<std::string, std::string>{{"reward", "berries"}}));
    ASSERT_TRUE(received[0].notification.has_value());
    EXPECT_EQ(received[0].notification->title, "T");
    EXPECT_EQ(received[0].notification->body, "B");
    EXPECT_TRUE(received[1].data.empty());
    EXPECT_FALSE(received[1].notification.has_value());

    // Three fetch intervals of 50 ms, enough time for a message that was not taken off the queue
    // to come a second time.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    messaging.poll();
    EXPECT_EQ(received.size(), 2u) << "each message is handed over once";
}

TEST(LocalMessaging, AnInboxThatDoesNotAnswerIsLoggedOnce)
{
    MessagingFixture f;
    std::uint16_t closedPort = 0;
    {
        // Starting a service and destroying it again yields a port on which nothing listens any
        // more.
        servicestest::TitleFixture gone;
        closedPort = gone.service.port();
    }
    LocalMessaging messaging(f.settings("http://127.0.0.1:" + std::to_string(closedPort)), f.log);
    ASSERT_TRUE(servicestest::eventually([&] { return f.log.contains("did not answer"); },
                                         [&] { messaging.poll(); }));
    // Four more intervals in which fetching goes on failing. The count below must stay at one
    // line, so repeated failures are not logged again.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    messaging.poll();
    int lines = 0;
    for (const auto& entry : f.log.entries())
    {
        lines += entry.text.find("did not answer") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST(PushInbox, ReadsTheServiceAnswerAndRefusesOthers)
{
    const auto good = services::firebase::PushInbox::parse(
        R"({"code":200,"status":"OK","data":{"Messages":[{"Title":"A","Body":"","Data":{"n":3}}]}})", "me");
    ASSERT_TRUE(good.ok);
    ASSERT_EQ(good.messages.size(), 1u);
    // Data values become strings, so the number 3 is read as "3".
    EXPECT_EQ(good.messages[0].data.at("n"), "3");
    // A title alone is enough for a notification, even when the body is empty.
    EXPECT_EQ(good.messages[0].notification->title, "A");
    // The refused answers are text that is no JSON, JSON that is no object, a success without its
    // message list, and an error sent by the service. Each has to come with an error text.
    for (const char* bad :
         {"not json", "[]", R"({"code":200,"data":{}})",
          R"({"code":429,"error":"APIClientRequestRateLimitExceeded","errorMessage":"slow down"})"})
    {
        const auto result = services::firebase::PushInbox::parse(bad, "me");
        EXPECT_FALSE(result.ok) << bad;
        EXPECT_FALSE(result.error.empty());
    }
}

} // namespace
