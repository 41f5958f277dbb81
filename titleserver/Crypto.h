#pragma once

#include <string>
#include <string_view>

namespace titleserver
{

// The few cryptographic primitives the service needs, from the system's crypto library: random tokens,
// hashes for stored secrets, and keyed signatures for auth codes.
class Crypto
{
public:
    // Lower-case hex of `bytes` bytes from the operating system's random source.
    static std::string randomHex(std::size_t bytes);
    static std::string sha256Hex(std::string_view data);
    static std::string hmacSha256Hex(std::string_view key, std::string_view data);
    // Comparison whose time does not depend on where the inputs differ.
    static bool constantTimeEquals(std::string_view a, std::string_view b);
};

} // namespace titleserver
