// Every acknowledged write survives the standalone service being killed in the middle of a stream.
#include "RawHttp.h"
#include "StandaloneProcess.h"
#include "TitleFixture.h"

#include <fstream>
#include <set>

namespace titletest
{
namespace
{

using namespace services::playfab;

// The base URL is read once, so the process must already have reported its port. A restarted
// process may listen on another port, which is why it needs a new client.
std::unique_ptr<Client> clientFor(const StandaloneProcess& process)
{
    ClientSettings settings;
    settings.titleId = "51DE5";
    settings.baseUrl = process.baseUrl();
    return std::make_unique<Client>(settings);
}

// Creating the account on demand lets the same call serve the empty database and the reopened one.
// The fixed custom id leads both logins to the same player, so the second can read what the first
// wrote. A failed ASSERT here leaves this helper, not the test that called it.
void login(Client& client)
{
    LoginWithCustomIDRequest request;
    request.customId = "survivor";
    request.createAccount = true;
    const auto outcome =
        await<LoginResult>(client, [&](auto ok, auto err) { client.loginWithCustomID(request, ok, err); });
    ASSERT_TRUE(outcome.ok()) << outcome.errorName();
}

TEST(DurabilityTest, AcknowledgedWritesSurviveSigkill)
{
    // Declared before the processes, so the directory outlives each of them and the database file
    // is still there for the restart.
    TempDir dir;
    const std::string db = (dir.path() / "title.db").string();
    const std::string config = (dir.path() / "title.json").string();
    // One player sends more than 300 writes as fast as they are answered, so the rate is set to 0
    // to keep throttling out of the stream. The temporary stream is closed at the end of this
    // statement, so the file is complete before the service reads it.
    std::ofstream(config) << R"({"rateLimit":{"requestsPerSecond":0}})";

    // Filled from success callbacks alone. A write whose answer was lost in the kill may or may
    // not be stored, so it is not entered here and nothing is demanded of it later.
    std::set<int> acknowledgedKeys;
    int acknowledgedAdds = 0;
    int sentAdds = 0;
    {
        // Port 0 lets the system choose a free port, which the constructor reads from the
        // process's output.
        StandaloneProcess process({"--port", "0", "--db", db, "--config", config});
        ASSERT_GT(process.port(), 0) << "the service did not start";
        auto client = clientFor(process);
        login(*client);
        int next = 0;
        // Keep eight writes in flight and kill the service while they are.
        pollUntil(*client,
                  [&]
                  {
                      // Each poll tops the stream up to eight calls. Even numbers store a key and
                      // odd ones add one BE: 4 writes key4 with the value 4, and 5 is an add.
                      while (client->inFlight() < 8)
                      {
                          const int n = next++;
                          if (n % 2 == 0)
                          {
                              UpdateUserDataRequest request;
                              request.data = std::map<std::string, std::optional<std::string>>{
                                  {"key" + std::to_string(n), std::to_string(n)}};
                              // The number is captured by value because it is local to this pass
                              // of the loop and gone when the answer arrives. The set is captured
                              // by reference and outlives the client.
                              client->updateUserData(
                                  request,
                                  [&, n](const UpdateUserDataResult&) { acknowledgedKeys.insert(n); },
                                  [](const PlayFabError&) {});
                          }
                          else
                          {
                              // Counted before the call goes out, so an add that never gets an
                              // answer still belongs to the upper bound checked at the end.
                              ++sentAdds;
                              client->addUserVirtualCurrency(
                                  {"BE", 1, std::nullopt},
                                  [&](const ModifyUserVirtualCurrencyResult&) { ++acknowledgedAdds; },
                                  [](const PlayFabError&) {});
                          }
                      }
                      // The top-up above runs before this check, so writes are still in flight
                      // when the condition turns true and the kill follows.
                      return acknowledgedKeys.size() + acknowledgedAdds >= 300;
                  });
        process.killHard();
        // Calls cut off by the kill still have to end in one of their callbacks. Draining them
        // makes the counts final before they are compared, and no callback is left pending when
        // the client goes away.
        pollUntil(*client, [&] { return client->inFlight() == 0; });
    }

    StandaloneProcess restarted({"--port", "0", "--db", db, "--config", config});
    ASSERT_GT(restarted.port(), 0) << "the service did not start on the killed database";
    auto client = clientFor(restarted);
    login(*client);
    const auto data =
        await<GetUserDataResult>(*client, [&](auto ok, auto err) { client->getUserData({}, ok, err); });
    ASSERT_TRUE(data.ok());
    // The check runs one way: each acknowledged key must be present, while extra keys from
    // unanswered writes are allowed.
    for (int key : acknowledgedKeys)
    {
        const auto found = data.result->data->find("key" + std::to_string(key));
        ASSERT_NE(found, data.result->data->end()) << "acknowledged key" << key << " was lost";
        EXPECT_EQ(found->second.value, std::to_string(key));
    }
    const auto wallet = await<GetUserInventoryResult>(*client, [&](auto ok, auto err)
                                                      { client->getUserInventory({}, ok, err); });
    const int balance = wallet.result->virtualCurrency->at("BE");
    // The balance starts at 0 and each add is worth 1. With 150 adds acknowledged and 154 sent,
    // 150 to 154 pass, 149 means a lost write and 155 a write applied twice.
    EXPECT_GE(balance, acknowledgedAdds);
    EXPECT_LE(balance, sentAdds);
}

// The command runs as a second process that is given the database path but no address, while the
// service has the same database open. The message therefore has to travel through the database.
TEST(DurabilityTest, TheQueuePushCommandReachesARunningService)
{
    TempDir dir;
    const std::string db = (dir.path() / "title.db").string();
    StandaloneProcess process({"--port", "0", "--db", db});
    ASSERT_GT(process.port(), 0);
    auto client = clientFor(process);
    login(*client);
    // Registration ties the token to the player. The command below names the player and the
    // collecting request names the token, so without this step they would not meet.
    AndroidDevicePushNotificationRegistrationRequest request;
    request.deviceToken = "device-token";
    ASSERT_TRUE(await<AndroidDevicePushNotificationRegistrationResult>(
                    *client, [&](auto ok, auto err)
                    { client->androidDevicePushNotificationRegistration(request, ok, err); })
                    .ok());

    EXPECT_EQ(StandaloneProcess::run({"--db", db, "--queue-push", client->playFabId(), "--title", "Hi",
                                      "--body", "Energy is full", "--data", R"({"kind":"energy"})"}),
              0);
    // The exit status tells the failures apart: 1 for a player id that does not exist, 2 for data
    // that is JSON but not an object.
    EXPECT_EQ(StandaloneProcess::run({"--db", db, "--queue-push", "0000000000000000", "--body", "x"}), 1);
    EXPECT_EQ(StandaloneProcess::run(
                  {"--db", db, "--queue-push", client->playFabId(), "--body", "x", "--data", "[1]"}),
              2);
    const auto reply = RawHttp::post(process.baseUrl() + "/Local/CollectPushMessages",
                                     {"Content-Type: application/json"}, R"({"DeviceToken":"device-token"})");
    // Exactly one message shows that the two refused commands queued nothing.
    ASSERT_EQ(reply.body["data"]["Messages"].size(), 1u);
    EXPECT_EQ(reply.body["data"]["Messages"][0]["Body"], "Energy is full");
    EXPECT_EQ(reply.body["data"]["Messages"][0]["Data"]["kind"], "energy");
}

} // namespace
} // namespace titletest
