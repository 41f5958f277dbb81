#pragma once
// The title service's queue of push messages for one device token (/Local/CollectPushMessages): one
// blocking request hands over and removes every message waiting. Plain http is accepted only for loopback
// hosts, so a device token never crosses a network in clear.
#include "services/firebase/Message.h"

#include <chrono>
#include <string>
#include <vector>

namespace services::firebase
{

class PushInbox
{
public:
    struct Result
    {
        bool ok = false;
        std::vector<Message> messages;
        std::string error;
    };

    // Throws std::invalid_argument for a URL that is not https and not http on a loopback host.
    PushInbox(std::string baseUrl, std::string sender, std::chrono::milliseconds timeout);

    Result collect(const std::string& token) const;
    // Reads the service's answer: a PlayFab envelope whose data holds Messages [{Title, Body, Data}].
    static Result parse(const std::string& body, const std::string& sender);

private:
    std::string url_;
    std::string sender_;
    std::chrono::milliseconds timeout_;
};

} // namespace services::firebase
