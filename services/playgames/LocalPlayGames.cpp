/*
 * Works out each sign-in answer completely inside authenticate() and only publishes it in poll(),
 * so the code and name a caller reads change there and nowhere else. Settings are checked before
 * they are stored, and initialize() and activate() may come in either order as long as both
 * precede authenticate().
 */
#include "services/playgames/LocalPlayGames.h"

#include "titleserver/AuthCode.h"

#include <stdexcept>

namespace services::playgames
{

namespace
{

constexpr std::size_t kMinKeyLength = 16;
constexpr std::size_t kMaxAccountIdBytes = 128;

// Runs in the constructor's initializer list, so bad settings throw before an object exists. A
// 16-character key passes and a 15-character one throws.
LocalPlayGamesSettings checked(LocalPlayGamesSettings settings)
{
    if (settings.authCodeKey.size() < kMinKeyLength)
    {
        throw std::invalid_argument("Play Games: the auth code key must have at least 16 characters");
    }
    if (settings.account &&
        (settings.account->accountId.empty() || settings.account->accountId.size() > kMaxAccountIdBytes))
    {
        throw std::invalid_argument("Play Games: the account id must have 1 to 128 bytes");
    }
    return settings;
}

} // namespace

LocalPlayGames::LocalPlayGames(LocalPlayGamesSettings settings, engine::Log& log, Now now)
    : settings_(checked(std::move(settings))), log_(log), now_(std::move(now))
{
}

void LocalPlayGames::initialize(const ClientConfiguration& configuration)
{
    configuration_ = configuration;
    configured_ = true;
}

void LocalPlayGames::setDebugLogging(bool enabled)
{
    debugLogging_ = enabled;
}

void LocalPlayGames::activate()
{
    active_ = true;
}

void LocalPlayGames::authenticate(SignInDone done)
{
    if (!configured_ || !active_)
    {
        log_.error("Play Games: sign-in asked for before the client was configured and activated");
    }
    // Success is fixed now: calling activate() later does not rescue an answer already queued.
    Answer answer{std::move(done), configured_ && active_ && settings_.account.has_value(), {}, {}};
    if (answer.success)
    {
        answer.displayName = settings_.account->displayName;
        if (configuration_.requestServerAuthCode)
        {
            answer.serverAuthCode =
                titleserver::AuthCode::issue(settings_.authCodeKey, settings_.account->accountId, now_());
        }
        debug("Play Games: signed in as " + answer.displayName);
    }
    else
    {
        debug("Play Games: no account signed in");
    }
    answers_.push_back(std::move(answer));
}

void LocalPlayGames::poll()
{
    std::vector<Answer> due;
    // Emptying the queue first lets a callback call authenticate() again; that answer waits for
    // the next poll() instead of growing the list being walked.
    due.swap(answers_);
    for (Answer& answer : due)
    {
        // Set before the callback so that it can read them. A failed answer carries empty strings
        // and thus clears the previous sign-in.
        serverAuthCode_ = std::move(answer.serverAuthCode);
        displayName_ = std::move(answer.displayName);
        if (answer.done)
        {
            answer.done(answer.success);
        }
    }
}

void LocalPlayGames::debug(const std::string& line)
{
    if (debugLogging_)
    {
        log_.info(line);
    }
}

} // namespace services::playgames
