// The wire: envelopes, headers, tickets, bodies and the rate limit, as the hosted service answers them.
#include "RawHttp.h"
#include "TitleFixture.h"
#include "services/playfab/DateTime.h"

namespace titletest
{
namespace
{

using namespace services::playfab;

// Offers two routes to the service: raw posts for requests that need broken bodies or headers, and
// the real client for checking how it reads the answers.
class ProtocolTest : public TitleFixture
{
protected:
    // Headers passed in replace the default list instead of adding to it, so a caller that sends a
    // ticket must repeat the content type. With the default no ticket is sent.
    RawHttp::Reply raw(const std::string& operation, const std::string& body,
                       std::vector<std::string> headers = {"Content-Type: application/json"})
    {
        return RawHttp::post(service_->baseUrl() + "/Client/" + operation, headers, body);
    }

    // A call that needs a ticket but changes nothing, which makes it a plain probe for login
    // state, expiry and throttling.
    Outcome<GetTimeResult> time(Client& client)
    {
        return await<GetTimeResult>(client,
                                    [&](auto ok, auto err) { client.getTime(GetTimeRequest{}, ok, err); });
    }
};

TEST_F(ProtocolTest, GetTimeAnswersTheServiceClock)
{
    loginCustom(*client_, "clock");
    const auto outcome = time(*client_);
    ASSERT_TRUE(outcome.ok()) << outcome.errorName();
    EXPECT_EQ(outcome.result->time, "2026-05-01T10:00:00.000Z");
    EXPECT_EQ(DateTime::parse(outcome.result->time), clock_.now());
    // The exact text is compared, so a further member in the serialised result would fail as well.
    EXPECT_EQ(Client::toJsonText(*outcome.result), R"({"Time":"2026-05-01T10:00:00.000Z"})");
}

TEST_F(ProtocolTest, MalformedRequestsGetPlayFabsErrorEnvelope)
{
    // The cases need a real ticket: without one, the requests with bad bodies could be refused for
    // their missing login and not for the mistake under test.
    const std::string ticket = *loginCustom(*client_, "raw").sessionTicket;
    const std::string auth = "X-Authorization: " + ticket;
    // One request and the answer it must get. The status is checked twice, as the HTTP status and
    // as the code in the body.
    struct Case
    {
        const char* operation;
        std::string body;
        std::vector<std::string> headers;
        long status;
        const char* error;
        int errorCode;
    };
    const std::string json = "Content-Type: application/json";
    // Each row has one mistake. A missing ticket gives 1074, while a ticket with one extra
    // character gives 1100. The value 4294967296 is 2 to the power 32: cut down to 32 bits it
    // would become 0 and pass as a valid score, so it has to be refused as out of range.
    const Case cases[] = {
        {"GetTime", "{", {json, auth}, 400, "InvalidRequest", 1071},
        {"GetTime", "[1,2]", {json, auth}, 400, "InvalidRequest", 1071},
        {"GetTime", "{}", {"Content-Type: text/plain", auth}, 400, "InvalidContentType", 1144},
        {"GetTime", "{}", {json}, 401, "NotAuthenticated", 1074},
        {"GetTime", "{}", {json, "X-Authorization: " + ticket + "x"}, 401, "InvalidSessionTicket", 1100},
        {"LoginWithCustomID", R"({"TitleId":"NOPE","CustomId":"a"})", {json}, 400, "InvalidTitleId", 1004},
        {"LoginWithCustomID", R"({"TitleId":"51DE5","CustomId":7})", {json}, 400, "InvalidParams", 1000},
        {"UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"Highscore","Value":"high"}]})",
         {json, auth},
         400,
         "InvalidParams",
         1000},
        {"UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"Highscore","Value":4294967296}]})",
         {json, auth},
         400,
         "InvalidParams",
         1000},
        {"UpdatePlayerStatistics", "{}", {json, auth}, 400, "InvalidParams", 1000},
        {"AddUserVirtualCurrency", R"({"VirtualCurrency":"BE"})", {json, auth}, 400, "InvalidParams", 1000},
        {"NoSuchOperation", "{}", {json, auth}, 404, "InvalidAPIEndpoint", 1131},
    };
    for (const Case& c : cases)
    {
        const auto reply = raw(c.operation, c.body, c.headers);
        SCOPED_TRACE(std::string(c.operation) + " " + c.body);
        EXPECT_EQ(reply.status, c.status);
        // A body that was not JSON arrives as a discarded value, which is not an object. Looking
        // up members by name needs an object, so the test stops here otherwise.
        ASSERT_TRUE(reply.body.is_object());
        EXPECT_EQ(reply.body["code"], c.status);
        EXPECT_EQ(reply.body["error"], c.error);
        EXPECT_EQ(reply.body["errorCode"], c.errorCode);
        EXPECT_TRUE(reply.body["status"].is_string());
        EXPECT_TRUE(reply.body["errorMessage"].is_string());
        EXPECT_FALSE(reply.body.contains("data"));
    }
    // The details map each field name to a list of messages, hence the index after the name.
    const auto missing = raw("LoginWithCustomID", R"({"TitleId":"51DE5"})");
    EXPECT_EQ(missing.body["errorDetails"]["CustomId"][0], "The CustomId field is required.");
    // Nothing above changed the player.
    const auto stats = raw("GetPlayerStatistics", "{}", {json, auth});
    // Three of the refused rows were statistic updates sent with this same ticket, so an empty
    // list shows that none was partly stored.
    EXPECT_TRUE(stats.body["data"]["Statistics"].empty());
}

TEST_F(ProtocolTest, ReportErrorAsSuccessMovesTheStatusIntoTheBody)
{
    // No ticket is sent, so the call fails. The header turns the HTTP status into 200 and the real
    // 401 is found in the body's code.
    const auto reply =
        raw("GetTime", "{}", {"Content-Type: application/json", "X-ReportErrorAsSuccess: true"});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body["code"], 401);
    EXPECT_EQ(reply.body["error"], "NotAuthenticated");
    // A charset parameter after the media type is accepted, unlike the text/plain of the malformed
    // cases.
    const auto login = raw("LoginWithCustomID", R"({"TitleId":"51DE5","CustomId":"q","CreateAccount":true})",
                           {"Content-Type: application/json; charset=utf-8"});
    EXPECT_EQ(login.status, 200);
    EXPECT_EQ(login.body["status"], "OK");
    EXPECT_TRUE(login.body["data"].is_object());
}

TEST_F(ProtocolTest, CallsWithoutAValidTicketAreRefused)
{
    const auto none = time(*client_);
    ASSERT_TRUE(none.error);
    EXPECT_EQ(none.error->error, "NotAuthenticated");
    EXPECT_EQ(none.error->httpStatus, 401);

    loginCustom(*client_, "expiring");
    ASSERT_TRUE(time(*client_).ok());
    // One second past the configured lifetime, reached by moving the service clock and not by
    // waiting. The client still holds its ticket, so the error is the one for an invalid ticket
    // and not the one for a missing login.
    advance(std::chrono::hours(service_->config().sessionTicketLifetimeHours) + std::chrono::seconds(1));
    const auto expired = time(*client_);
    ASSERT_TRUE(expired.error);
    EXPECT_EQ(expired.error->error, "InvalidSessionTicket");
    EXPECT_EQ(expired.error->errorCode, 1100);
}

// Three values of 400000 characters make a body of more than 1.2 million bytes. The client must
// still receive a proper error for it, with HTTP status 413.
TEST_F(ProtocolTest, OversizedBodiesAreRefusedWithoutChangingAnything)
{
    loginCustom(*client_, "big");
    UpdateUserDataRequest request;
    request.data = std::map<std::string, std::optional<std::string>>{
        {"A", std::string(400000, 'a')}, {"B", std::string(400000, 'b')}, {"C", std::string(400000, 'c')}};
    const auto outcome = await<UpdateUserDataResult>(*client_, [&](auto ok, auto err)
                                                     { client_->updateUserData(request, ok, err); });
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->httpStatus, 413);
    EXPECT_EQ(outcome.error->error, "InvalidRequest");
    const auto data =
        await<GetUserDataResult>(*client_, [&](auto ok, auto err) { client_->getUserData({}, ok, err); });
    // A data version of 0 means no update was ever applied, so none of the three keys was stored
    // on its own.
    EXPECT_EQ(data.result->dataVersion, 0u);
}

TEST_F(ProtocolTest, APlayerOverTheRateLimitIsThrottledAndRecovers)
{
    // Cleared before the service is started again, because the new service has to run with the
    // limit this test configures.
    rateLimitOff_ = false;
    titleserver::TitleConfig config = titleserver::TitleConfig::defaults();
    config.rateLimit.requestsPerSecond = 2;
    // The service clock stands still between the calls, so nothing is refilled however slowly the
    // test runs. Five calls use up the burst and the sixth is refused. The login before them takes
    // nothing from the five.
    config.rateLimit.burst = 5;
    startService(config);
    loginCustom(*client_, "hasty");
    Client& other = newClient();
    loginCustom(other, "calm");
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(time(*client_).ok()) << i;
    }
    const auto throttled = time(*client_);
    ASSERT_TRUE(throttled.error);
    EXPECT_EQ(throttled.error->httpStatus, 429);
    EXPECT_EQ(throttled.error->error, "APIClientRequestRateLimitExceeded");
    EXPECT_EQ(throttled.error->errorCode, 1199);
    // At two requests per second the next one is due after half a second, which in whole seconds
    // is given as 1.
    EXPECT_EQ(throttled.error->retryAfterSeconds, 1);
    EXPECT_TRUE(time(other).ok()) << "the limit is per player";

    // A made-up ticket belongs to no player, so it is answered as invalid even while a player is
    // being throttled.
    const auto header =
        raw("GetTime", "{}", {"Content-Type: application/json", "X-Authorization: " + std::string("bogus")});
    EXPECT_EQ(header.body["error"], "InvalidSessionTicket");
    advance(std::chrono::seconds(1));
    EXPECT_TRUE(time(*client_).ok());
}

TEST_F(ProtocolTest, ErrorsCarryTheCallersCustomData)
{
    PlayFabError seen;
    bool done = false;
    // No login has happened yet, so this call must fail. Both callbacks set the flag, so an
    // unexpected success also ends the wait instead of hanging.
    client_->getTime(
        {}, [&](const GetTimeResult&) { done = true; },
        [&](const PlayFabError& error)
        {
            seen = error;
            done = true;
        },
        std::string("frame 12"));
    pollUntil(*client_, [&] { return done; });
    // The cast needs the exact stored type. That is why the call above passes a std::string: a
    // bare literal would be stored as a char pointer and this would throw.
    EXPECT_EQ(std::any_cast<std::string>(seen.customData), "frame 12");
    EXPECT_EQ(seen.operation, "GetTime");

    loginCustom(*client_, "custom");
    GetTimeResult result;
    // Without this reset the next wait would return at once and the result would be read before it
    // arrived.
    done = false;
    client_->getTime(
        {},
        [&](const GetTimeResult& r)
        {
            result = r;
            done = true;
        },
        [&](const PlayFabError&) { done = true; }, 42);
    pollUntil(*client_, [&] { return done; });
    EXPECT_EQ(std::any_cast<int>(result.customData), 42);
    EXPECT_EQ(client_->inFlight(), 0);
}

} // namespace
} // namespace titletest
