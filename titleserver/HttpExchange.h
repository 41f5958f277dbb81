#pragma once

#include <string>
#include <utility>
#include <vector>

namespace titleserver
{

// One HTTP request as the title's API sees it: the parts of the request that matter to a PlayFab call.
struct HttpRequest
{
    std::string method;
    std::string path;
    std::string contentType;
    std::string authorization;
    bool reportErrorAsSuccess = false;
    std::string body;
    // The body went past the size limit; its content was dropped.
    bool bodyTooLarge = false;
};

// The answer to one request.
struct HttpResponse
{
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

} // namespace titleserver
