#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services::playfab
{

// Non-blocking HTTP POSTs over libcurl's multi interface. Nothing runs in the background: poll() moves
// every transfer on as far as it can without waiting and calls the completions of finished ones, on the
// caller's thread. Connections are kept alive and reused. HTTPS always checks certificates.
class HttpTransport
{
public:
    struct Reply
    {
        long status = 0;
        std::string body;
        // Set when no answer arrived: curl's description, and whether a time limit ended it.
        std::string failure;
        bool timedOut = false;
    };
    using Completion = std::function<void(const Reply&)>;

    HttpTransport(std::chrono::milliseconds requestTimeout, std::chrono::milliseconds connectTimeout,
                  std::string caBundle);
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;
    ~HttpTransport();

    void post(const std::string& url, const std::vector<std::string>& headers, std::string body,
              Completion done);
    void poll();
    int inFlight() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace services::playfab
