// Title service throughput: 64 keep-alive clients on loopback calling GetPlayerStatistics (reads) and
// UpdatePlayerStatistics (durable writes) against the embedded service. Reports requests per second and
// latency percentiles as counters; nothing is asserted.
#include "titleserver/Clock.h"
#include "titleserver/TitleConfig.h"
#include "titleserver/TitleService.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <curl/curl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int kClients = 64;
// The deadline is tested before each request, so a thread can run past it by the length of its
// last request.
constexpr auto kDuration = std::chrono::seconds(5);

// libcurl may deliver one reply in several pieces, hence the append. Returning anything other than
// the full byte count would make it abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// One keep-alive connection's worth of client: a curl easy handle reused for every request.
class Connection
{
public:
    // The handle keeps the address of reply_, so a Connection must stay where it was built;
    // runLoad holds each one through a unique_ptr for that.
    explicit Connection(const std::string& baseUrl) : baseUrl_(baseUrl), easy_(curl_easy_init())
    {
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &reply_);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT, 10L);
    }
    ~Connection()
    {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(easy_);
    }

    // Replaces the whole header list. The handle may still point at the freed one until the next
    // post, which sets the list again before sending.
    void useTicket(const std::string& ticket)
    {
        curl_slist_free_all(headers_);
        headers_ = curl_slist_append(nullptr, "Content-Type: application/json");
        headers_ = curl_slist_append(headers_, ("X-Authorization: " + ticket).c_str());
    }

    // Returns the HTTP status, 0 for a transport failure.
    long post(const std::string& operation, const std::string& body)
    {
        // collect only appends, so the previous reply has to go first.
        reply_.clear();
        curl_easy_setopt(easy_, CURLOPT_URL, (baseUrl_ + "/Client/" + operation).c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        // libcurl does not copy these bytes, so body must live until curl_easy_perform returns.
        // Setting them also makes the request a POST, its length taken up to the terminating zero.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.c_str());
        long status = 0;
        if (curl_easy_perform(easy_) == CURLE_OK)
        {
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        }
        return status;
    }

    const std::string& reply() const { return reply_; }

private:
    std::string baseUrl_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::string reply_;
};

// Builds one entry for each statistic of the default title. The same body seeds every player and
// is the payload of the write benchmark.
std::string statisticsBody()
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& statistic : titleserver::TitleConfig::defaults().statistics)
    {
        list.push_back(
            {{"StatisticName", statistic.name}, {"Value", statistic.name == "GachaTicket" ? 5 : 1}});
    }
    return nlohmann::json{{"Statistics", list}}.dump();
}

void runLoad(benchmark::State& state, const std::string& operation, const std::string& body)
{
    // The process id keeps concurrent runs apart. Both benchmarks of one process use the same
    // path, so the removal at the end is what gives the second an empty database.
    const auto dir =
        std::filesystem::temp_directory_path() / ("sidestrike-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    titleserver::TitleConfig config = titleserver::TitleConfig::defaults();
    config.rateLimit.requestsPerSecond = 0;
    titleserver::Clock clock;
    auto service = std::make_unique<titleserver::TitleService>(config, (dir / "title.db").string(), clock);
    // Must come before baseUrl() is read for the connections, as the port is chosen here.
    service->start(0);

    std::vector<std::unique_ptr<Connection>> connections;
    const std::string seed = statisticsBody();
    for (int i = 0; i < kClients; ++i)
    {
        auto connection = std::make_unique<Connection>(service->baseUrl());
        // libcurl leaves out a header with nothing after its colon, so the login goes out with the
        // content type alone.
        connection->useTicket("");
        const nlohmann::json login = {
            {"TitleId", config.titleId}, {"CustomId", "bench-" + std::to_string(i)}, {"CreateAccount", true}};
        connection->post("LoginWithCustomID", login.dump());
        // A reply without a ticket throws here, since a JSON null does not convert to a string.
        connection->useTicket(nlohmann::json::parse(connection->reply())["data"]["SessionTicket"]);
        connection->post("UpdatePlayerStatistics", seed);
        connections.push_back(std::move(connection));
    }

    // One iteration is a complete timed run of all clients; logins and seeding stay outside it.
    for (auto _ : state)
    {
        std::vector<std::vector<double>> latencies(kClients);
        std::atomic<long> errors{0};
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + kDuration;
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i)
        {
            threads.emplace_back(
                [&, i]
                {
                    // Each thread writes only to its own vector and uses only its own connection,
                    // so neither needs a lock. i is captured by value because the loop goes on
                    // changing it; the rest is captured by reference and outlives the join.
                    auto& mine = latencies[static_cast<std::size_t>(i)];
                    mine.reserve(200000);
                    while (std::chrono::steady_clock::now() < deadline)
                    {
                        const auto sent = std::chrono::steady_clock::now();
                        // A transport failure returns 0 and so counts as an error too. Failed
                        // requests still add a latency, and so enter the rate and the percentiles.
                        if (connections[static_cast<std::size_t>(i)]->post(operation, body) != 200)
                        {
                            ++errors;
                        }
                        mine.push_back(
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                                .count());
                    }
                });
        }
        for (auto& thread : threads)
        {
            thread.join();
        }
        // Measured after the joins, so the time covers the requests that ran past the deadline,
        // which are in the total as well.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::vector<double> all;
        for (const auto& mine : latencies)
        {
            all.insert(all.end(), mine.begin(), mine.end());
        }
        std::sort(all.begin(), all.end());
        // Needs the sorted list. The index is rounded down: with 1001 samples, p = 0.99 reads
        // entry 990.
        auto percentile = [&](double p)
        { return all.empty() ? 0.0 : all[static_cast<std::size_t>(p * (all.size() - 1))]; };
        state.counters["requests_per_s"] = all.size() / seconds;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["errors"] = static_cast<double>(errors.load());
        state.counters["clients"] = kClients;
    }
    // Order matters: the clients disconnect first, then the service goes, and only then is the
    // folder holding its database deleted.
    connections.clear();
    service.reset();
    std::filesystem::remove_all(dir);
}

void BM_GetPlayerStatistics(benchmark::State& state)
{
    runLoad(state, "GetPlayerStatistics", "{}");
}

void BM_UpdatePlayerStatistics(benchmark::State& state)
{
    runLoad(state, "UpdatePlayerStatistics", statisticsBody());
}

} // namespace

// runLoad sets its own duration, so one iteration is enough. Real time is used because the work
// happens on other threads while this one waits in join.
BENCHMARK(BM_GetPlayerStatistics)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_UpdatePlayerStatistics)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
