#pragma once
// What a rewarded ad grants when the viewer watches it to the end. The game decides what it means; the
// network only names it.
#include <string>

namespace services::admob
{

struct Reward
{
    std::string type;
    double amount = 0.0;
};

} // namespace services::admob
