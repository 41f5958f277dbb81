/*
 * Ties configuration, clock, database and client API together behind an HTTP server that exists
 * only between start() and stop(). Requests go from the server straight to the API, while the two
 * local helpers bypass HTTP.
 */
#include "titleserver/TitleService.h"

#include "titleserver/AuthCode.h"
#include "titleserver/TimeText.h"

namespace titleserver
{

// The API is given config_, clock_ and database_, so those members must stay declared before it.
TitleService::TitleService(TitleConfig config, const std::string& databasePath, const Clock& clock, Log log)
    : config_(std::move(config)), clock_(clock), database_(databasePath),
      api_(config_, clock_, database_, std::move(log))
{
}

TitleService::~TitleService()
{
    stop();
}

std::uint16_t TitleService::start(std::uint16_t port)
{
    http_ = std::make_unique<HttpServer>([this](const HttpRequest& request) { return api_.handle(request); },
                                         config_.limits.maxBodyBytes, config_.threads);
    port_ = http_->start(port);
    return port_;
}

void TitleService::stop()
{
    // Dropping the server makes a second call do nothing, which the destructor relies on after an
    // explicit stop. port_ keeps its last value.
    if (http_)
    {
        http_->stop();
        http_.reset();
    }
}

std::string TitleService::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

bool TitleService::queuePushMessage(const std::string& playFabId, const std::string& title,
                                    const std::string& body, const nlohmann::json& data)
{
    auto db = database_.acquire();
    return api_.push().queue(*db, playFabId, title, body, data, TimeText::toUnixMs(clock_.now()));
}

std::string TitleService::issueGoogleAuthCode(const std::string& googleAccountId) const
{
    return AuthCode::issue(config_.googleAuthCodeKey, googleAccountId, clock_.now());
}

} // namespace titleserver
