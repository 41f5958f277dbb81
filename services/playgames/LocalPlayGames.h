#pragma once
// The local Play Games sign-in. A sign-in succeeds when an account is set, a configuration was installed
// and Play Games was made the active platform; its server auth code is the one the local title service
// verifies (titleserver::AuthCode), stamped with the time of the sign-in. Answers are queued and handed out
// by poll(), which the application calls once per frame on the main loop. Codes are never logged.
#include "engine/core/Log.h"
#include "services/playgames/LocalPlayGamesSettings.h"
#include "services/playgames/PlayGames.h"

#include <chrono>
#include <functional>
#include <vector>

namespace services::playgames
{

class LocalPlayGames : public PlayGames
{
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    // Throws std::invalid_argument for a key shorter than 16 characters, or an account whose id is empty or
    // longer than 128 bytes. `now` stamps the codes; by default the system clock, as the real issuer's.
    LocalPlayGames(LocalPlayGamesSettings settings, engine::Log& log,
                   Now now = &std::chrono::system_clock::now);

    void initialize(const ClientConfiguration& configuration) override;
    void setDebugLogging(bool enabled) override;
    void activate() override;
    void authenticate(SignInDone done) override;
    std::string serverAuthCode() const override { return serverAuthCode_; }
    std::string displayName() const override { return displayName_; }

    // Delivers the answers of sign-ins asked for before this call; the code and name of an answer become
    // readable as it is delivered.
    void poll();
    // The configuration last installed, empty before initialize().
    const ClientConfiguration& configuration() const { return configuration_; }

private:
    struct Answer
    {
        SignInDone done;
        bool success = false;
        std::string serverAuthCode;
        std::string displayName;
    };

    void debug(const std::string& line);

    LocalPlayGamesSettings settings_;
    engine::Log& log_;
    Now now_;
    ClientConfiguration configuration_;
    bool configured_ = false;
    bool active_ = false;
    bool debugLogging_ = false;
    std::string serverAuthCode_;
    std::string displayName_;
    std::vector<Answer> answers_;
};

} // namespace services::playgames
