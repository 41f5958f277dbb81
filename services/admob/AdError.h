#pragma once
// Why an ad did not load or show: the network's code and a line for the log.
#include <string>

namespace services::admob
{

struct AdError
{
    int code = 0;
    std::string message;
};

} // namespace services::admob
