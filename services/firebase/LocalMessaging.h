#pragma once
// The local cloud messaging. The device token is issued once per data folder and kept there; it reaches each
// token listener once, on the first poll() after the listener subscribed. With an inbox URL, a thread of its
// own collects the messages the title service queues for this token every pollInterval (or at once after
// fetchNow()); poll() hands them to the message listeners, oldest first. Messages that arrive before any
// message listener wait for one. Everything the listeners and the log see happens in poll(), on the main
// loop; failures of the inbox are logged once until it answers again.
#include "engine/core/Log.h"
#include "services/firebase/LocalMessagingSettings.h"
#include "services/firebase/Messaging.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services::firebase
{

class PushInbox;

class LocalMessaging : public Messaging
{
public:
    // Reads or issues the token (a bad token file is set aside as "messaging-token.bad" and replaced); throws
    // std::invalid_argument for an inbox URL that is not https or loopback http.
    LocalMessaging(LocalMessagingSettings settings, engine::Log& log);
    LocalMessaging(const LocalMessaging&) = delete;
    LocalMessaging& operator=(const LocalMessaging&) = delete;
    ~LocalMessaging() override;

    void onTokenReceived(TokenListener listener) override;
    void onMessageReceived(MessageListener listener) override;

    // Main loop, once per frame.
    void poll();
    // Asks the inbox now instead of at the end of the current interval.
    void fetchNow();
    const std::string& token() const { return token_; }

private:
    struct TokenSubscriber
    {
        TokenListener listener;
        bool delivered = false;
    };

    std::string loadOrIssueToken();
    void fetchLoop();

    LocalMessagingSettings settings_;
    engine::Log& log_;
    std::string token_;
    std::vector<TokenSubscriber> tokenListeners_;
    std::vector<MessageListener> messageListeners_;

    std::unique_ptr<PushInbox> inbox_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool fetchRequested_ = false;
    std::vector<Message> arrived_;
    std::vector<engine::Log::Entry> logLines_;
    std::thread fetcher_;
};

} // namespace services::firebase
