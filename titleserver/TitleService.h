#pragma once

#include "titleserver/ClientApi.h"
#include "titleserver/Clock.h"
#include "titleserver/Database.h"
#include "titleserver/HttpServer.h"
#include "titleserver/TitleConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace titleserver
{

// The local PlayFab-compatible title service: the title configuration, its SQLite store and the HTTP
// front, on a loopback port. The game embeds one (port 0: a free port, the database in its data folder);
// the standalone binary runs the same class. Construction opens and checks the database (throwing
// std::runtime_error for a damaged one); start() begins serving.
class TitleService
{
public:
    using Log = std::function<void(std::string_view)>;

    // The clock is the caller's and must outlive the service; the log receives one line per failure
    // (never a session ticket or a request body).
    TitleService(TitleConfig config, const std::string& databasePath, const Clock& clock, Log log = {});
    TitleService(const TitleService&) = delete;
    TitleService& operator=(const TitleService&) = delete;
    ~TitleService();

    // Serves on 127.0.0.1:port (0 picks a free port); returns the bound port.
    std::uint16_t start(std::uint16_t port = 0);
    // Stops serving and waits for requests in progress; safe to call twice.
    void stop();

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>", the base URL to give the PlayFab client.
    std::string baseUrl() const;
    const TitleConfig& config() const { return config_; }

    // Queues a push message for a player (see /Local/CollectPushMessages); false for an unknown player.
    bool queuePushMessage(const std::string& playFabId, const std::string& title, const std::string& body,
                          const nlohmann::json& data = nlohmann::json::object());
    // A Google server auth code for an account, signed with this title's key at the service's time.
    std::string issueGoogleAuthCode(const std::string& googleAccountId) const;

private:
    TitleConfig config_;
    const Clock& clock_;
    Database database_;
    ClientApi api_;
    std::unique_ptr<HttpServer> http_;
    std::uint16_t port_ = 0;
};

} // namespace titleserver
