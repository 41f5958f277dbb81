/*
 * Runs HTTP POSTs side by side on one curl multi handle without blocking. post() builds a Transfer
 * that owns what curl points to and files it under its easy handle; poll() drives the sockets,
 * takes finished transfers out of that map, frees their curl handles and then calls their
 * completions. The map therefore holds exactly the requests still waiting for an end. There is no
 * locking, so calls on one transport must not overlap between threads.
 */
#include "services/playfab/HttpTransport.h"

#include <curl/curl.h>
#include <mutex>
#include <unordered_map>

namespace services::playfab
{

namespace
{

// Lives on the heap at a fixed address while curl works, since curl keeps raw pointers to the
// body, the error buffer and the Transfer itself. Moving the unique_ptr leaves those valid.
struct Transfer
{
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    HttpTransport::Reply reply;
    HttpTransport::Completion done;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Called once per received chunk, so it appends. Returning anything but the full byte count would
// make curl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<Transfer*>(user)->reply.body.append(data, size * count);
    return size * count;
}

} // namespace

struct HttpTransport::State
{
    CURLM* multi = nullptr;
    long timeoutMs = 0;
    long connectTimeoutMs = 0;
    std::string caBundle;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
};

HttpTransport::HttpTransport(std::chrono::milliseconds requestTimeout,
                             std::chrono::milliseconds connectTimeout, std::string caBundle)
    : state_(std::make_unique<State>())
{
    // Global setup is per process, so it runs once however many transports are created.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    state_->multi = curl_multi_init();
    state_->timeoutMs = static_cast<long>(requestTimeout.count());
    state_->connectTimeoutMs = static_cast<long>(connectTimeout.count());
    state_->caBundle = std::move(caBundle);
}

HttpTransport::~HttpTransport()
{
    // Transfers still pending are dropped without calling their completions. Each easy handle
    // leaves the multi handle before it is freed, and the header list goes after the handle that
    // used it.
    for (auto& [easy, transfer] : state_->transfers)
    {
        curl_multi_remove_handle(state_->multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
    }
    curl_multi_cleanup(state_->multi);
}

void HttpTransport::post(const std::string& url, const std::vector<std::string>& headers, std::string body,
                         Completion done)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->body = std::move(body);
    transfer->done = std::move(done);
    for (const std::string& header : headers)
    {
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    }
    // No "Expect: 100-continue" round trip on larger bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Curl does not copy this data, which is why the body was moved into the Transfer first. The
    // explicit size below keeps it from being measured up to a zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, state_->timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, state_->connectTimeoutMs);
    // Keeps curl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an ordinary reply with its 3xx status, so the headers are not
    // resent to another address.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    if (!state_->caBundle.empty())
    {
        curl_easy_setopt(easy, CURLOPT_CAINFO, state_->caBundle.c_str());
    }
    // Only queues the request; poll() has to be called for it to progress.
    curl_multi_add_handle(state_->multi, easy);
    state_->transfers.emplace(easy, std::move(transfer));
}

void HttpTransport::poll()
{
    int running = 0;
    curl_multi_perform(state_->multi, &running);
    // Completions may start new transfers, so finished ones are taken out first and reported after.
    std::vector<std::unique_ptr<Transfer>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(state_->multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        CURL* easy = message->easy_handle;
        auto found = state_->transfers.find(easy);
        if (found == state_->transfers.end())
        {
            continue;
        }
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        state_->transfers.erase(found);
        // Copied now because the message is no longer valid once its handle is removed below.
        const CURLcode result = message->data.result;
        // OK means that an HTTP answer arrived, whatever its status: a 404 lands here with failure
        // left empty.
        if (result == CURLE_OK)
        {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->reply.status);
        }
        else
        {
            // Both the connection limit and the whole-request limit end with this code. The body
            // may already hold part of an answer.
            transfer->reply.timedOut = result == CURLE_OPERATION_TIMEDOUT;
            transfer->reply.failure =
                transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
        }
        curl_multi_remove_handle(state_->multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        transfer->headers = nullptr;
        finished.push_back(std::move(transfer));
    }
    for (const auto& transfer : finished)
    {
        // By now the transfer is out of the map, so a completion may call post() or inFlight().
        // The reply is passed by reference and dies when poll() returns.
        transfer->done(transfer->reply);
    }
}

int HttpTransport::inFlight() const
{
    // Requests that finished in the current poll() are no longer counted, even while their
    // completions are waiting to run.
    return static_cast<int>(state_->transfers.size());
}

} // namespace services::playfab
