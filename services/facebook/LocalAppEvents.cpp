/*
 * Appends app events to a file as lines of JSON and raises the start-up and covering-screen
 * callbacks of an analytics client. init() and setCovered() only record what is to happen; poll()
 * later runs the callbacks. Until a poll has completed a successful init(), activateApp() and
 * logAppEvent() log an error and drop the event. Both end in write(), which adds the time.
 */
#include "services/facebook/LocalAppEvents.h"

#include <cctype>
#include <fstream>

namespace services::facebook
{

namespace
{

constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxParameters = 25;
constexpr std::size_t kMaxValueLength = 100;

// Letters, digits, '_', '-' and spaces, not starting with '-' or a space, at most 40 characters.
bool isValidName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '-' || name.front() == ' ')
    {
        return false;
    }
    // Read as unsigned char because std::isalnum is undefined for negative values, which bytes
    // above 127 are where char is signed.
    for (const unsigned char c : name)
    {
        if (!std::isalnum(c) && c != '_' && c != '-' && c != ' ')
        {
            return false;
        }
    }
    return true;
}

} // namespace

LocalAppEvents::LocalAppEvents(LocalAppEventsSettings settings, const engine::Clock& clock, engine::Log& log)
    : settings_(std::move(settings)), clock_(clock), log_(log)
{
}

void LocalAppEvents::init(InitDone onInitComplete, HideGame onHideGame)
{
    onInitComplete_ = std::move(onInitComplete);
    onHideGame_ = std::move(onHideGame);
    initPending_ = true;
}

void LocalAppEvents::activateApp()
{
    if (!initialized_)
    {
        log_.error("App events: activateApp before the client was initialised");
        return;
    }
    write({{"event", "fb_mobile_activate_app"}});
}

void LocalAppEvents::logAppEvent(const std::string& name, std::optional<double> valueToSum,
                                 const std::map<std::string, std::string>& parameters)
{
    if (!initialized_)
    {
        log_.error("App events: an event was logged before the client was initialised");
        return;
    }
    // Exactly 25 parameters still pass; 26 drop the event.
    if (!isValidName(name) || parameters.size() > kMaxParameters)
    {
        log_.error("App events: the event \"" + name.substr(0, kMaxNameLength) +
                   "\" has a name or parameters the analytics service refuses");
        return;
    }
    nlohmann::json line{{"event", name}};
    if (valueToSum)
    {
        line["valueToSum"] = *valueToSum;
    }
    // Starts as an object so that an event without parameters writes {} and not null.
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [key, value] : parameters)
    {
        if (!isValidName(key) || value.size() > kMaxValueLength)
        {
            log_.error("App events: the event \"" + name +
                       "\" has a parameter the analytics service refuses");
            // One refused parameter drops the whole event; nothing has reached the file yet.
            return;
        }
        fields[key] = value;
    }
    line["parameters"] = std::move(fields);
    write(std::move(line));
}

void LocalAppEvents::poll(double unscaledSeconds)
{
    if (initPending_)
    {
        initPending_ = false;
        initialized_ = settings_.initSucceeds;
        if (initialized_ && settings_.coverSecondsAfterInit > 0.0)
        {
            coverLeft_ = settings_.coverSecondsAfterInit;
            shownChanges_.push_back(false);
        }
        if (onInitComplete_)
        {
            // Called through a copy, since the callback may call init() again and replace the
            // stored one.
            const InitDone done = onInitComplete_;
            done();
        }
    }
    else if (coverLeft_ > 0.0 && unscaledSeconds > 0.0)
    {
        coverLeft_ -= unscaledSeconds;
        if (coverLeft_ <= 0.0)
        {
            coverLeft_ = 0.0;
            shownChanges_.push_back(true);
        }
    }
    // The queue is emptied before the callbacks run, so a setCovered() made from the hide-game
    // callback waits for the next poll and does not disturb this loop.
    std::vector<bool> changes;
    changes.swap(shownChanges_);
    for (const bool shown : changes)
    {
        if (onHideGame_)
        {
            onHideGame_(shown);
        }
    }
}

void LocalAppEvents::setCovered(bool covered)
{
    shownChanges_.push_back(!covered);
}

void LocalAppEvents::write(nlohmann::json line)
{
    line["time"] = clock_.now().toIso8601();
    std::ofstream out(settings_.eventsFile, std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    // A failed open also leaves the stream in a failed state, so this one test after the flush
    // covers opening and writing.
    if (!out)
    {
        log_.error("App events: could not write to " + settings_.eventsFile.string());
    }
}

} // namespace services::facebook
