/*
 * Issues and checks signed codes that carry an account id and an issue time. The id is hex-encoded
 * so that it can't contain the dot that separates the parts. Verification splits the code from the
 * right, checks the signature, and only then reads the time and decodes the id. It keeps no state,
 * so the same code verifies again until it ages out; single use is up to the caller.
 */
#include "titleserver/AuthCode.h"

#include "titleserver/Crypto.h"

#include <charconv>

namespace titleserver
{

namespace
{

constexpr std::string_view kPrefix = "gac1.";
constexpr std::size_t kMaxAccountIdBytes = 128;

std::string toHex(std::string_view text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text)
    {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0f]);
    }
    return out;
}

// Refuses empty input, so a code issued for an empty account id doesn't verify.
std::optional<std::string> fromHex(std::string_view hex)
{
    if (hex.empty() || hex.size() % 2 != 0)
    {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2)
    {
        unsigned value = 0;
        const auto result = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // Both digits must be consumed: for "4g" from_chars succeeds with 4 but stops at the g,
        // and only the pointer check catches it.
        if (result.ec != std::errc() || result.ptr != hex.data() + i + 2)
        {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(value));
    }
    return out;
}

} // namespace

std::string AuthCode::issue(std::string_view key, std::string_view accountId,
                            std::chrono::system_clock::time_point issuedAt)
{
    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(issuedAt.time_since_epoch()).count();
    const std::string body =
        std::string(kPrefix) + toHex(accountId) + "." + std::to_string(seconds) + "." + Crypto::randomHex(8);
    return body + "." + Crypto::hmacSha256Hex(key, body);
}

std::optional<std::string> AuthCode::verify(std::string_view key, std::string_view code,
                                            std::chrono::system_clock::time_point now,
                                            std::chrono::seconds maxAge)
{
    // The size cap, 2 * 128 + 128 = 384 characters, bounds the work before any hashing.
    if (code.substr(0, kPrefix.size()) != kPrefix || code.size() > 2 * kMaxAccountIdBytes + 128)
    {
        return std::nullopt;
    }
    // Always found, since the prefix itself ends in a dot. The checks against the prefix size
    // below keep that dot from being taken for a later separator.
    const std::size_t signatureDot = code.rfind('.');
    const std::size_t nonceDot = code.rfind('.', signatureDot - 1);
    if (nonceDot == std::string_view::npos || nonceDot < kPrefix.size())
    {
        return std::nullopt;
    }
    const std::size_t timeDot = code.rfind('.', nonceDot - 1);
    if (timeDot == std::string_view::npos || timeDot < kPrefix.size())
    {
        return std::nullopt;
    }
    const std::string_view body = code.substr(0, signatureDot);
    if (!Crypto::constantTimeEquals(code.substr(signatureDot + 1), Crypto::hmacSha256Hex(key, body)))
    {
        return std::nullopt;
    }
    const std::string_view timeText = code.substr(timeDot + 1, nonceDot - timeDot - 1);
    long long issued = 0;
    const auto parsed = std::from_chars(timeText.data(), timeText.data() + timeText.size(), issued);
    if (parsed.ec != std::errc() || parsed.ptr != timeText.data() + timeText.size())
    {
        return std::nullopt;
    }
    const long long nowSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // Both limits are inclusive: a code dated 60 seconds ahead passes and 61 fails, and an age of
    // exactly maxAge still passes.
    if (issued > nowSeconds + 60 || nowSeconds - issued > maxAge.count())
    {
        return std::nullopt;
    }
    auto accountId = fromHex(code.substr(kPrefix.size(), timeDot - kPrefix.size()));
    if (!accountId || accountId->size() > kMaxAccountIdBytes)
    {
        return std::nullopt;
    }
    return accountId;
}

} // namespace titleserver
