// Start-up checks of the service (configuration, database) and of the client (settings, time limits).
#include "TitleFixture.h"
#include "titleserver/AuthCode.h"

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>

namespace titletest
{
namespace
{

using namespace services::playfab;

// Binary mode keeps each byte as it is, which the comparisons of database files rely on. A file
// that cannot be opened gives an empty string.
std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StartupTest, ConfigurationMistakesAreNamed)
{
    // Each text is valid JSON with one mistake, paired with a fragment the error message must
    // contain. The fragment is mostly the path of the wrong member, such as currencies[0].code, so
    // that a reader of the message can find it. For EN it is the member that has to accompany the
    // recharge rate.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"currency":[]})", "unknown member \"currency\""},
        {R"({"currencies":[{"code":"be"}]})", "currencies[0].code"},
        {R"({"currencies":[{"code":"EN","rechargeRate":10}]})", "rechargeMax"},
        {R"({"dailyReset":{"periodHours":3}})", "dailyReset.periodHours"},
        {R"({"dailyReset":{"values":[{"statistic":"Nope","value":0}]}})",
         "\"Nope\" is not a configured statistic"},
        {R"({"statistics":[{"name":"A","aggregation":"Average"}]})", "statistics[0].aggregation"},
        {R"({"titleId":"bad id"})", "titleId"},
        {R"({"googleAuthCodeKey":"short"})", "googleAuthCodeKey"},
    };
    for (const auto& [text, expected] : cases)
    {
        try
        {
            titleserver::TitleConfig::fromJson(nlohmann::json::parse(text));
            // Reached when no exception was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted " << text;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
    // A period of 6 hours is accepted where 3 was refused above, so the check is on the value and
    // not on the member being present.
    const auto config = titleserver::TitleConfig::fromJson(
        nlohmann::json::parse(R"({"titleId":"ABC12","dailyReset":{"periodHours":6}})"));
    EXPECT_EQ(config.titleId, "ABC12");
    EXPECT_EQ(config.dailyReset.periodHours, 6);
    EXPECT_EQ(config.currencies.size(), 6u) << "sections not given keep their defaults";
    EXPECT_THROW(titleserver::TitleConfig::fromFile("/nonexistent/title.json"), std::runtime_error);
}

TEST(StartupTest, ADamagedDatabaseIsReportedAndLeftUntouched)
{
    TempDir dir;
    const auto path = dir.path() / "title.db";
    std::string garbage(8192, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
    {
        // The pattern is fixed, starting 7, 138, 18, so each run meets the same damage and the
        // bytes can be compared afterwards.
        garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    }
    std::ofstream(path, std::ios::binary) << garbage;
    titleserver::Clock clock;
    try
    {
        titleserver::TitleService service(titleserver::TitleConfig::defaults(), path.string(), clock);
        ADD_FAILURE() << "a damaged database was opened";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("damaged"), std::string::npos) << error.what();
    }
    // The file must be byte for byte what it was: an unreadable database may not be replaced by a
    // fresh one, since that would destroy whatever could still be recovered.
    EXPECT_EQ(readAll(path), garbage);
}

TEST(StartupTest, ACorruptedPageIsFoundAtStartUp)
{
    TempDir dir;
    const auto path = dir.path() / "title.db";
    titleserver::Clock clock;
    {
        // Created in its own scope so that the service has shut down and let go of the file before
        // its bytes are read and changed.
        titleserver::TitleService service(titleserver::TitleConfig::defaults(), path.string(), clock);
    }
    std::string bytes = readAll(path);
    // The loop below writes up to byte 8191, so the file must reach beyond that for the change to
    // stay inside it.
    ASSERT_GT(bytes.size(), 8192u);
    // Overwrite the second page (the first table's root) with noise; the header page stays valid.
    for (std::size_t i = 4096; i < 8192; ++i)
    {
        // Gives the values 1 to 7 in turn and never 0, so the page cannot be taken for an empty
        // one.
        bytes[i] = static_cast<char>(i % 7 + 1);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // The intact header page lets the file pass as a database, so the damage has to be found by
    // looking at the other pages. The constructor must throw, not some later query.
    EXPECT_THROW(titleserver::TitleService(titleserver::TitleConfig::defaults(), path.string(), clock),
                 std::runtime_error);
    EXPECT_EQ(readAll(path), bytes);
}

TEST(StartupTest, AuthCodesVerifyOnlyWithTheirKeyAndWithinTheirAge)
{
    // A fixed moment, so the ages below are exact and do not depend on when the test runs.
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1777629600));
    const std::string key = "a-key-of-sixteen-or-more";
    const std::string code = titleserver::AuthCode::issue(key, "player@example", now);
    // With a maximum age of 600 seconds, 599 is accepted and yields the account the code was
    // issued for, while 601 is refused.
    EXPECT_EQ(
        titleserver::AuthCode::verify(key, code, now + std::chrono::seconds(599), std::chrono::seconds(600)),
        "player@example");
    EXPECT_FALSE(
        titleserver::AuthCode::verify(key, code, now + std::chrono::seconds(601), std::chrono::seconds(600)));
    // Here the code was issued five minutes after the time of checking. A test of the age alone
    // would accept that, as the age is negative.
    EXPECT_FALSE(
        titleserver::AuthCode::verify(key, code, now - std::chrono::minutes(5), std::chrono::seconds(600)));
    EXPECT_FALSE(titleserver::AuthCode::verify("another-key-entirely", code, now, std::chrono::seconds(600)));
    std::string tampered = code;
    // The replacement differs from the character it overwrites, whatever that was, so the code is
    // certain to have changed.
    tampered[6] = tampered[6] == '0' ? '1' : '0';
    EXPECT_FALSE(titleserver::AuthCode::verify(key, tampered, now, std::chrono::seconds(600)));
    // Cut-off codes, empty parts and parts with wrong characters must each give no value. An
    // exception from the parser would fail the test.
    for (const char* junk : {"", "gac1.", "gac1..", "gac1.zz.1.ab", "gac1.41.x.00"})
    {
        EXPECT_FALSE(titleserver::AuthCode::verify(key, junk, now, std::chrono::seconds(600))) << junk;
    }
}

TEST(StartupTest, ClientSettingsThatCannotWorkAreRefused)
{
    ClientSettings hosted;
    hosted.titleId = "ABC12";
    // With no base URL set, the address is built from the title id.
    EXPECT_EQ(Client(hosted).baseUrl(), "https://ABC12.playfabapi.com");
    // Plain http is refused for other hosts but accepted for the local machine. The fourth address
    // begins like the loopback address yet names another host, so comparing prefixes would let it
    // through. A dot in the title id would change the host name built from it.
    const std::pair<std::string, std::string> refused[] = {
        {"", ""},
        {"AB.C", ""},
        {"ABC12", "http://example.com"},
        {"ABC12", "http://127.0.0.1.example.com"},
        {"ABC12", "ftp://127.0.0.1"},
    };
    for (const auto& [titleId, baseUrl] : refused)
    {
        ClientSettings settings;
        settings.titleId = titleId;
        settings.baseUrl = baseUrl;
        EXPECT_THROW(Client{settings}, std::invalid_argument) << titleId << " " << baseUrl;
    }
    ClientSettings local;
    local.titleId = "ABC12";
    local.baseUrl = "http://localhost:8080/";
    // The trailing slash is dropped, so appending a path that begins with a slash does not double
    // it.
    EXPECT_EQ(Client(local).baseUrl(), "http://localhost:8080");
}

TEST(StartupTest, AServiceThatNeverAnswersEndsInATimeoutError)
{
    // A listening socket that accepts connections (the kernel does) but never answers.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the kernel picks a free one when the socket is bound. The getsockname
    // call below writes the chosen port back into this structure, in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t size = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);

    ClientSettings settings;
    settings.titleId = "51DE5";
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    // Kept short because the test has to sit through the whole limit in real time.
    settings.requestTimeout = std::chrono::milliseconds(300);
    std::vector<std::string> logged;
    // The log callback holds a reference to the list, which is declared first and so outlives the
    // client.
    Client client(settings, [&](Client::LogLevel, std::string_view line) { logged.emplace_back(line); });
    const auto outcome =
        await<LoginResult>(client, [&](auto ok, auto err) { client.loginWithCustomID({}, ok, err); });
    // Closed after the call has ended. Closing it earlier would break the connection and give a
    // different error from the timeout.
    close(listener);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->error, "ConnectionTimeout");
    EXPECT_EQ(outcome.error->errorCode, 2);
    // No response came, so there is no HTTP status to report.
    EXPECT_EQ(outcome.error->httpStatus, 0);
    // One failed call leaves one log line, and that line names the operation.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("LoginWithCustomID"), std::string::npos);
}

} // namespace
} // namespace titletest
