/*
 * Builds the one-line log text of a failed request, such as "GetTime failed: ConnectionTimeout (2,
 * HTTP 0): " plus the message.
 */
#include "services/playfab/PlayFabError.h"

#include <string>

namespace services::playfab
{

std::string PlayFabError::summary() const
{
    return operation + " failed: " + error + " (" + std::to_string(errorCode) + ", HTTP " +
           std::to_string(httpStatus) + "): " + errorMessage;
}

} // namespace services::playfab
