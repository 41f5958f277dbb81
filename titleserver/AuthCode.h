#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace titleserver
{

// Google server auth codes for local play. The local Play Games stand-in issues a code for its signed-in
// account; the title service checks it on LoginWithGoogleAccount and LinkGoogleAccount. The code is
//   gac1.<account id as lower-case hex of its UTF-8 bytes>.<issue time, Unix seconds>.<nonce>.<signature>
// where the nonce is 16 random hex digits (two codes are never equal) and the signature is the lower-case
// hex HMAC-SHA256, keyed with the title's googleAuthCodeKey, of everything before the last dot. A code is
// good for a limited time after issue, and the service accepts each code once.
class AuthCode
{
public:
    static std::string issue(std::string_view key, std::string_view accountId,
                             std::chrono::system_clock::time_point issuedAt);
    // The account id of a well-signed code issued no longer than maxAge before `now` (and not in the future
    // beyond a minute of clock skew); nothing for any other code.
    static std::optional<std::string> verify(std::string_view key, std::string_view code,
                                             std::chrono::system_clock::time_point now,
                                             std::chrono::seconds maxAge);
};

} // namespace titleserver
