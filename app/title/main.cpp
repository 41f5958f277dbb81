// sidestrike-title: the local PlayFab-compatible title service, standalone.
#include "titleserver/AuthCode.h"
#include "titleserver/Clock.h"
#include "titleserver/TitleConfig.h"
#include "titleserver/TitleService.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace
{

const char* const kUsage = R"(usage: sidestrike-title [options]
Serves the title's PlayFab Client API on 127.0.0.1 until SIGINT or SIGTERM.
  --port N            port to listen on (default 0: a free port; the URL is printed on start)
  --db FILE           SQLite database (default sidestrike-title.db; created when missing)
  --config FILE       title configuration JSON (default: the built-in title)
One-shot commands (they open the database, do one thing and exit):
  --queue-push PLAYFABID --body TEXT [--title TEXT] [--data JSON]
                      queue a push message for a player; the messaging stand-in collects it
  --issue-auth-code GOOGLEID
                      print a Google server auth code for a local Google account
  --help              this text
)";

// The optional fields tell an option that was not given from one given with an empty value. That
// difference picks the one-shot command and decides whether --body is missing.
struct Options
{
    int port = 0;
    std::string db = "sidestrike-title.db";
    std::optional<std::string> config;
    std::optional<std::string> pushPlayer;
    std::string pushTitle;
    std::optional<std::string> pushBody;
    std::string pushData = "{}";
    std::optional<std::string> authCodeFor;
};

// Status 2 marks a command line that could not be used. Being noreturn lets value() in parse call
// it on a path that returns no string.
[[noreturn]] void usageError(const std::string& message)
{
    std::cerr << "sidestrike-title: " << message << "\n" << kUsage;
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Takes the next word as the option's value by advancing the loop's own i, so the loop
        // does not read it again as an option. With "--port 8080", i goes from 1 to 2 here and the
        // loop resumes at 3. A next word that starts with dashes is taken as the value too.
        auto value = [&]() -> std::string
        {
            if (i + 1 >= argc)
            {
                usageError(arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h")
        {
            std::cout << kUsage;
            std::exit(0);
        }
        else if (arg == "--port")
        {
            const std::string text = value();
            char* end = nullptr;
            const long port = std::strtol(text.c_str(), &end, 10);
            // An empty text needs its own test, because strtol then leaves end on the terminating
            // zero and returns 0. "80x" fails since end stops at the x.
            if (text.empty() || *end != '\0' || port < 0 || port > 65535)
            {
                usageError("--port must be a number from 0 to 65535");
            }
            options.port = static_cast<int>(port);
        }
        else if (arg == "--db")
        {
            options.db = value();
        }
        else if (arg == "--config")
        {
            options.config = value();
        }
        else if (arg == "--queue-push")
        {
            options.pushPlayer = value();
        }
        else if (arg == "--title")
        {
            options.pushTitle = value();
        }
        else if (arg == "--body")
        {
            options.pushBody = value();
        }
        else if (arg == "--data")
        {
            options.pushData = value();
        }
        else if (arg == "--issue-auth-code")
        {
            options.authCodeFor = value();
        }
        else
        {
            usageError("unknown option " + arg);
        }
    }
    // Checked after the loop so that --body may come before or after --queue-push. queuePush
    // relies on this when it dereferences pushBody.
    if (options.pushPlayer && !options.pushBody)
    {
        usageError("--queue-push needs --body");
    }
    return options;
}

// Returns the process exit status: 2 for unusable --data, 1 when the service does not accept the
// player, 0 once queued. Both pushPlayer and pushBody must be set.
int queuePush(titleserver::TitleService& service, const Options& options)
{
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends in the same message as a wrong type.
    const nlohmann::json data = nlohmann::json::parse(options.pushData, nullptr, false);
    // The default "{}" passes, since all_of over no elements is true; {"a": 1} fails on its
    // number.
    const bool stringsOnly =
        data.is_object() &&
        std::all_of(data.begin(), data.end(), [](const nlohmann::json& v) { return v.is_string(); });
    if (!stringsOnly)
    {
        std::cerr << "sidestrike-title: --data must be a JSON object of strings\n";
        return 2;
    }
    if (!service.queuePushMessage(*options.pushPlayer, options.pushTitle, *options.pushBody, data))
    {
        std::cerr << "sidestrike-title: no player " << *options.pushPlayer << "\n";
        return 1;
    }
    std::cout << "queued\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    try
    {
        titleserver::TitleConfig config = options.config ? titleserver::TitleConfig::fromFile(*options.config)
                                                         : titleserver::TitleConfig::defaults();
        // Needs only the configuration's key and the time, so it returns before a service is
        // built. It wins over --queue-push when both are given.
        if (options.authCodeFor)
        {
            titleserver::Clock clock;
            std::cout << titleserver::AuthCode::issue(config.googleAuthCodeKey, *options.authCodeFor,
                                                      clock.now())
                      << "\n";
            return 0;
        }
        // Declared before the service, so it is destroyed after it.
        titleserver::Clock clock;
        titleserver::TitleService service(std::move(config), options.db, clock,
                                          [](std::string_view line) { std::cerr << line << "\n"; });
        if (options.pushPlayer)
        {
            return queuePush(service, options);
        }
        // The signals are blocked before start(), so threads created there inherit the mask and
        // none of them takes the default action of ending the process. A signal that arrives
        // before sigwait stays pending and is picked up there.
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        const std::uint16_t port = service.start(static_cast<std::uint16_t>(options.port));
        // Prints the port that start() returned, not the one asked for, which differs when 0 was
        // given. endl flushes, so a reader on a pipe sees the URL at once.
        std::cout << "sidestrike-title: listening on http://127.0.0.1:" << port << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        service.stop();
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "sidestrike-title: " << error.what() << "\n";
        return 1;
    }
}
