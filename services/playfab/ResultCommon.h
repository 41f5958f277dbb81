#pragma once

#include <any>

namespace services::playfab
{

// What every result carries besides its own fields: the custom data the caller attached to the request.
// It does not travel and is not part of the result's JSON.
struct ResultCommon
{
    std::any customData;
};

} // namespace services::playfab
