#pragma once

#include "services/playfab/Client.h"
#include "titleserver/Clock.h"
#include "titleserver/TitleConfig.h"
#include "titleserver/TitleService.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace titletest
{

using services::playfab::Client;
using services::playfab::PlayFabError;

// A fresh temporary folder, removed with everything in it at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sidestrike-title-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What one call ended with: its result or its error.
template <typename Result> struct Outcome
{
    std::optional<Result> result;
    std::optional<PlayFabError> error;

    bool ok() const { return result.has_value(); }
    std::string errorName() const { return error ? error->error : std::string("(none)"); }
};

// Polls the client, as the frame loop would, until `done` holds; fails the test after 20 s.
template <typename Done> void pollUntil(Client& client, Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done())
    {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no answer from the title service";
        client.poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Starts one call through `start(onSuccess, onError)` and waits for its answer.
template <typename Result, typename Start> Outcome<Result> await(Client& client, Start start)
{
    Outcome<Result> outcome;
    bool done = false;
    start(
        [&](const Result& r)
        {
            outcome.result = r;
            done = true;
        },
        [&](const PlayFabError& e)
        {
            outcome.error = e;
            done = true;
        });
    pollUntil(client, [&] { return done; });
    return outcome;
}

// The embedded title service on a temporary database and a pinned clock, and one client for it.
class TitleFixture : public ::testing::Test
{
protected:
    // 2026-05-01T10:00:00Z: far from a daily boundary.
    static constexpr long long kStartSeconds = 1777629600;

    void SetUp() override { startService(titleserver::TitleConfig::defaults()); }

    void startService(titleserver::TitleConfig config)
    {
        clients_.clear();
        service_.reset();
        clock_.pin(std::chrono::system_clock::time_point(std::chrono::seconds(kStartSeconds)));
        config.rateLimit.requestsPerSecond = rateLimitOff_ ? 0 : config.rateLimit.requestsPerSecond;
        service_ =
            std::make_unique<titleserver::TitleService>(config, (dir_.path() / "title.db").string(), clock_);
        service_->start(0);
        client_ = &newClient();
    }

    Client& newClient()
    {
        services::playfab::ClientSettings settings;
        settings.titleId = service_->config().titleId;
        settings.baseUrl = service_->baseUrl();
        clients_.push_back(std::make_unique<Client>(settings));
        return *clients_.back();
    }

    services::playfab::LoginResult loginCustom(Client& client, const std::string& customId)
    {
        services::playfab::LoginWithCustomIDRequest request;
        request.customId = customId;
        request.createAccount = true;
        auto outcome = await<services::playfab::LoginResult>(client, [&](auto ok, auto err)
                                                             { client.loginWithCustomID(request, ok, err); });
        EXPECT_TRUE(outcome.ok()) << outcome.errorName();
        return outcome.result.value_or(services::playfab::LoginResult{});
    }

    void advance(std::chrono::milliseconds by) { clock_.advance(by); }

    TempDir dir_;
    titleserver::Clock clock_;
    bool rateLimitOff_ = true;
    std::unique_ptr<titleserver::TitleService> service_;
    std::vector<std::unique_ptr<Client>> clients_;
    Client* client_ = nullptr;
};

} // namespace titletest
