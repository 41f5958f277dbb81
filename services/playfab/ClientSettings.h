#pragma once

#include <chrono>
#include <string>

namespace services::playfab
{

// Where and how the client talks to the backend. With only a title id, requests go to the hosted service
// at https://{titleId}.playfabapi.com with certificate checks; baseUrl points it elsewhere instead (the
// local title service, "http://127.0.0.1:PORT"; plain http is accepted for loopback hosts only, so that a
// session ticket never crosses a network in clear).
struct ClientSettings
{
    std::string titleId;
    std::string baseUrl;
    // Whole-request and connection time limits; a request that passes them fails with ConnectionTimeout.
    std::chrono::milliseconds requestTimeout{15000};
    std::chrono::milliseconds connectTimeout{5000};
    // A CA bundle file for HTTPS; empty uses the system's.
    std::string caBundle;
};

} // namespace services::playfab
