/*
 * Connects libmicrohttpd's C callbacks to the one C++ handler. For each request answer() runs
 * several times: first to collect the headers, then once per piece of the body, and at last to
 * call the handler and queue its reply. A PendingRequest carries the request between these calls,
 * and completed() frees it. start() and stop() own the daemon, whose pool threads may call the
 * handler at the same time, so the handler must be thread-safe.
 */
#include "titleserver/HttpServer.h"

#include <arpa/inet.h>
#include <cstring>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <strings.h>
#include <sys/socket.h>

namespace titleserver
{

namespace
{

// Created by the first answer() call of a request and kept in libmicrohttpd's per-request state
// pointer.
struct PendingRequest
{
    HttpRequest request;
};

// The lookup gives null for a missing header, which becomes an empty string here.
std::string header(MHD_Connection* connection, const char* name)
{
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "";
}

MHD_Result answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                  const char* uploadData, size_t* uploadSize, void** state)
{
    auto* server = static_cast<HttpServer*>(cls);
    auto* pending = static_cast<PendingRequest*>(*state);
    // The first call brings only the headers. Returning MHD_YES without a reply asks libmicrohttpd
    // to go on with the body.
    if (!pending)
    {
        pending = new PendingRequest();
        pending->request.method = method;
        pending->request.path = url;
        pending->request.contentType = header(connection, "Content-Type");
        pending->request.authorization = header(connection, "X-Authorization");
        pending->request.reportErrorAsSuccess =
            strcasecmp(header(connection, "X-ReportErrorAsSuccess").c_str(), "true") == 0;
        *state = pending;
        return MHD_YES;
    }
    if (*uploadSize > 0)
    {
        HttpRequest& request = pending->request;
        // With a limit of 1000, a piece of 600 bytes is kept, and a further 500 sets the flag and
        // empties the body. The flag must be tested as well, or a later small piece would fit
        // again and pass for the whole body.
        if (!request.bodyTooLarge && request.body.size() + *uploadSize <= server->maxBodyBytes())
        {
            request.body.append(uploadData, *uploadSize);
        }
        else
        {
            request.bodyTooLarge = true;
            request.body.clear();
            request.body.shrink_to_fit();
        }
        *uploadSize = 0;
        // The zeroed uploadSize tells libmicrohttpd that the piece was consumed.
        return MHD_YES;
    }
    HttpResponse reply;
    try
    {
        // Oversized requests come here too, with an empty body and the flag set.
        reply = server->handler()(pending->request);
    }
    catch (...)
    {
        // No exception may travel up through the C library's frames, so any failure turns into a
        // fixed reply.
        reply.status = 500;
        reply.body = R"({"code":500,"status":"InternalServerError","error":"InternalServerError",)"
                     R"("errorCode":1110,"errorMessage":"The service failed to answer"})";
    }
    // The bytes must be copied, because reply is gone once this function returns while sending may
    // still go on.
    MHD_Response* response =
        MHD_create_response_from_buffer(reply.body.size(), reply.body.data(), MHD_RESPMEM_MUST_COPY);
    if (!response)
    {
        return MHD_NO;
    }
    MHD_add_response_header(response, "Content-Type", "application/json; charset=utf-8");
    for (const auto& [name, value] : reply.headers)
    {
        MHD_add_response_header(response, name.c_str(), value.c_str());
    }
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    // Drops only this function's reference; the queued response keeps its own.
    MHD_destroy_response(response);
    return queued;
}

void completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode)
{
    delete static_cast<PendingRequest*>(*state);
    *state = nullptr;
}

void connectionEvent(void*, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code)
{
    if (code != MHD_CONNECTION_NOTIFY_STARTED)
    {
        return;
    }
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (info)
    {
        const int on = 1;
        setsockopt(info->connect_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    }
}

} // namespace

HttpServer::HttpServer(Handler handler, std::size_t maxBodyBytes, int threads)
    : handler_(std::move(handler)), maxBodyBytes_(maxBodyBytes), threads_(threads < 1 ? 1 : threads)
{
}

HttpServer::~HttpServer()
{
    stop();
}

std::uint16_t HttpServer::start(std::uint16_t port)
{
    if (daemon_)
    {
        throw std::logic_error("the HTTP server is already running");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The options pass through C varargs, so each value must have exactly the type the library
    // reads, hence the cast and the u suffixes. The socket address overrides the port argument and
    // limits listening to loopback.
    daemon_ = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, port, nullptr, nullptr,
                               &answer, this, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
                               MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(threads_),
                               MHD_OPTION_NOTIFY_COMPLETED, &completed, nullptr, MHD_OPTION_NOTIFY_CONNECTION,
                               &connectionEvent, nullptr, MHD_OPTION_CONNECTION_TIMEOUT, 120u,
                               MHD_OPTION_CONNECTION_LIMIT, 4096u, MHD_OPTION_END);
    if (!daemon_)
    {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) +
                                 " (is the port already in use?)");
    }
    // With port 0 the system picks the port, so the real one has to be asked for.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    return info ? info->port : port;
}

void HttpServer::stop()
{
    if (daemon_)
    {
        MHD_stop_daemon(daemon_);
        // Null makes a second stop() do nothing and lets start() run again.
        daemon_ = nullptr;
    }
}

} // namespace titleserver
