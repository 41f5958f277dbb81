#pragma once
// Cloud messaging as the game uses it: subscribe to the token-received and message-received events. Both
// are raised on the main loop; each listener gets the sender (this messaging client) and the event.
#include "services/firebase/MessageEvent.h"
#include "services/firebase/TokenEvent.h"

#include <functional>

namespace services::firebase
{

class Messaging
{
public:
    using TokenListener = std::function<void(Messaging* sender, const TokenEvent&)>;
    using MessageListener = std::function<void(Messaging* sender, const MessageEvent&)>;

    virtual ~Messaging() = default;

    virtual void onTokenReceived(TokenListener listener) = 0;
    virtual void onMessageReceived(MessageListener listener) = 0;
};

} // namespace services::firebase
