#pragma once
// Shared pieces of the service tests: a temporary folder, a captured log, the embedded title service on a
// free loopback port, and a blocking JSON POST to it (the tests' own, so that the layers under test are the
// only clients of their own protocol).
#include "engine/core/Log.h"
#include "titleserver/Clock.h"
#include "titleserver/TitleConfig.h"
#include "titleserver/TitleService.h"

#include <chrono>
#include <curl/curl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

namespace servicestest
{

class TempFolder
{
public:
    TempFolder()
    {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                ("sidestrike-services-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::size_t appendTo(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// POSTs a JSON body and returns the parsed answer (a PlayFab envelope).
inline nlohmann::json post(const std::string& url, const nlohmann::json& body, const std::string& ticket = "")
{
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    if (!ticket.empty())
    {
        headers = curl_slist_append(headers, ("X-Authorization: " + ticket).c_str());
    }
    const std::string text = body.dump();
    std::string answer;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, text.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    EXPECT_EQ(result, CURLE_OK) << curl_easy_strerror(result);
    return nlohmann::json::parse(answer, nullptr, false);
}

struct TitleFixture
{
    TitleFixture()
        : service(titleserver::TitleConfig::defaults(), (folder.path() / "title.db").string(), clock)
    {
        service.start();
    }

    std::string url(const std::string& path) const { return service.baseUrl() + path; }

    // Logs a new player in by a custom id: {PlayFabId, SessionTicket}.
    std::pair<std::string, std::string> newPlayer(const std::string& customId)
    {
        const auto answer =
            post(url("/Client/LoginWithCustomID"),
                 {{"TitleId", service.config().titleId}, {"CustomId", customId}, {"CreateAccount", true}});
        return {answer["data"]["PlayFabId"].get<std::string>(),
                answer["data"]["SessionTicket"].get<std::string>()};
    }

    TempFolder folder;
    titleserver::Clock clock;
    titleserver::TitleService service;
};

// Polls until the condition holds, calling `step` in between (the main loop's work); false after the limit.
inline bool eventually(
    const std::function<bool()>& condition, const std::function<void()>& step = [] {},
    std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true)
    {
        step();
        if (condition())
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > end)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace servicestest
