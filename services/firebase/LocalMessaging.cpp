/*
 * Keeps a device token on disk and passes it, with pushed messages, to listeners on the main loop.
 * The constructor settles the token and, given an inbox URL, starts a thread running fetchLoop().
 * That thread leaves messages and log lines in two vectors guarded by the mutex; poll() takes them
 * out and calls the listeners and the log. The listener lists have no lock, so subscribing belongs
 * on the thread that polls.
 */
#include "services/firebase/LocalMessaging.h"

#include "engine/platform/DataFolder.h"
#include "services/firebase/PushInbox.h"

#include <algorithm>
#include <curl/curl.h>
#include <filesystem>
#include <random>

namespace services::firebase
{

namespace
{

constexpr std::string_view kTokenFile = "messaging-token";
constexpr std::size_t kTokenBytes = 32;

// Accepts exactly what newToken() produces: 64 lowercase hex digits for 32 bytes. A trailing
// newline or an uppercase digit makes a stored token invalid.
bool isToken(const std::string& text)
{
    return text.size() == 2 * kTokenBytes &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string newToken()
{
    static const char digits[] = "0123456789abcdef";
    std::random_device entropy;
    std::string token;
    for (std::size_t i = 0; i < kTokenBytes; ++i)
    {
        // Each byte gives two digits, high half first: 0xa7 becomes "a7".
        const unsigned byte = entropy() & 0xffu;
        token.push_back(digits[byte >> 4]);
        token.push_back(digits[byte & 0x0fu]);
    }
    return token;
}

} // namespace

LocalMessaging::LocalMessaging(LocalMessagingSettings settings, engine::Log& log)
    : settings_(std::move(settings)), log_(log)
{
    // The inbox comes first so that a refused URL throws before the token file is touched.
    if (!settings_.inboxUrl.empty())
    {
        inbox_ = std::make_unique<PushInbox>(settings_.inboxUrl, settings_.sender, settings_.requestTimeout);
    }
    token_ = loadOrIssueToken();
    if (inbox_)
    {
        // libcurl's global set-up runs before the fetch thread exists, and the matching clean-up
        // after it is joined. The token is also settled by now, so the thread can read it without
        // the lock.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        fetcher_ = std::thread([this] { fetchLoop(); });
    }
}

LocalMessaging::~LocalMessaging()
{
    if (!fetcher_.joinable())
    {
        return;
    }
    {
        // Set under the mutex so that the fetch thread cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A request in progress is not interrupted, so this can wait until it ends or times out.
    fetcher_.join();
    curl_global_cleanup();
}

void LocalMessaging::onTokenReceived(TokenListener listener)
{
    tokenListeners_.push_back({std::move(listener), false});
}

void LocalMessaging::onMessageReceived(MessageListener listener)
{
    messageListeners_.push_back(std::move(listener));
}

void LocalMessaging::poll()
{
    // Listeners may subscribe while they run; those wait for the next poll.
    const std::size_t tokenCount = tokenListeners_.size();
    for (std::size_t i = 0; i < tokenCount; ++i)
    {
        if (!tokenListeners_[i].delivered)
        {
            // Marked before the call, so a listener that polls again does not get the token twice.
            // The listener is copied because a subscription made inside it can reallocate the
            // vector.
            tokenListeners_[i].delivered = true;
            const TokenListener listener = tokenListeners_[i].listener;
            listener(this, TokenEvent{token_});
        }
    }

    std::vector<Message> messages;
    std::vector<engine::Log::Entry> lines;
    {
        // The lock covers only the swaps. Listeners run after it is released, so they can call
        // fetchNow(), which takes the same mutex, without deadlock.
        std::lock_guard lock(mutex_);
        lines.swap(logLines_);
        if (!messageListeners_.empty())
        {
            messages.swap(arrived_);
        }
    }
    for (const engine::Log::Entry& line : lines)
    {
        log_.write(line.level, line.text);
    }
    if (messages.empty())
    {
        return;
    }
    // A listener may subscribe another while it runs; the copy keeps this round to the ones there now.
    const std::vector<MessageListener> listeners = messageListeners_;
    for (const Message& message : messages)
    {
        const MessageEvent event{message};
        for (const MessageListener& listener : listeners)
        {
            listener(this, event);
        }
    }
}

void LocalMessaging::fetchNow()
{
    {
        std::lock_guard lock(mutex_);
        fetchRequested_ = true;
    }
    wake_.notify_all();
}

std::string LocalMessaging::loadOrIssueToken()
{
    const engine::DataFolder folder(settings_.dataFolder);
    const auto stored = folder.read(kTokenFile);
    if (stored && isToken(*stored))
    {
        return *stored;
    }
    // Only a file with invalid content gets here; with no file to read, a token is issued without
    // a log entry.
    if (stored)
    {
        std::error_code ignored;
        std::filesystem::rename(folder.path(kTokenFile), folder.path(std::string(kTokenFile) + ".bad"),
                                ignored);
        log_.error(
            "Messaging: the stored token was not readable; it was kept as messaging-token.bad and a new "
            "token was issued");
    }
    std::string token = newToken();
    std::string error;
    // The token is returned even when it cannot be stored, so messaging still works for this run.
    if (!folder.create(error) || !folder.writeAtomically(kTokenFile, token, error))
    {
        log_.error("Messaging: could not keep the token, the next launch will have another: " + error);
    }
    return token;
}

void LocalMessaging::fetchLoop()
{
    bool failing = false;
    std::unique_lock lock(mutex_);
    while (!stopping_)
    {
        // Cleared before the request starts. A fetchNow() that comes during the request sets it
        // again, and the wait below then returns at once for another round.
        fetchRequested_ = false;
        // Unlocked during the request so that poll() on the main loop does not wait for the
        // network.
        lock.unlock();
        PushInbox::Result result = inbox_->collect(token_);
        lock.lock();
        if (result.ok)
        {
            if (failing)
            {
                logLines_.push_back({engine::Log::Level::Info, "Messaging: the inbox answers again"});
            }
            failing = false;
            std::move(result.messages.begin(), result.messages.end(), std::back_inserter(arrived_));
        }
        else if (!failing)
        {
            failing = true;
            logLines_.push_back({engine::Log::Level::Error, result.error});
        }
        wake_.wait_for(lock, settings_.pollInterval, [this] { return stopping_ || fetchRequested_; });
    }
}

} // namespace services::firebase
