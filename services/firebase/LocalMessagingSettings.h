#pragma once
// Where the local messaging keeps its token, and where it collects the messages queued for this device: the
// title service's base URL (empty: no messages arrive), asked every pollInterval.
#include <chrono>
#include <filesystem>
#include <string>

namespace services::firebase
{

struct LocalMessagingSettings
{
    std::filesystem::path dataFolder;
    std::string inboxUrl;
    std::chrono::milliseconds pollInterval{2000};
    std::chrono::milliseconds requestTimeout{5000};
    // The sender named in every message collected.
    std::string sender = "sidestrike-title";
};

} // namespace services::firebase
