#pragma once

#include "titleserver/HttpExchange.h"

#include <cstdint>
#include <functional>

struct MHD_Daemon;

namespace titleserver
{

// The service's HTTP/1.1 front: libmicrohttpd with epoll and a small pool of worker threads, bound to the
// loopback interface, keep-alive connections with Nagle's delay turned off. Every complete request goes to
// one handler, called on a worker thread; bodies above the size limit are dropped and flagged instead.
class HttpServer
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpServer(Handler handler, std::size_t maxBodyBytes, int threads);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // Listens on 127.0.0.1:port (0 picks a free port) and returns the bound port; throws when it cannot.
    std::uint16_t start(std::uint16_t port);
    // Stops accepting and waits for the workers; safe to call twice.
    void stop();
    bool running() const { return daemon_ != nullptr; }

    // libmicrohttpd's entry points; public only so the C callbacks can reach them.
    const Handler& handler() const { return handler_; }
    std::size_t maxBodyBytes() const { return maxBodyBytes_; }

private:
    Handler handler_;
    std::size_t maxBodyBytes_;
    int threads_;
    MHD_Daemon* daemon_ = nullptr;
};

} // namespace titleserver
