/*
 * Wraps OpenSSL's random, digest and HMAC calls and returns their output as lower-case hex.
 * OpenSSL failures become std::runtime_error, so callers never receive a partial or empty result
 * in place of a digest.
 */
#include "titleserver/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace titleserver
{

namespace
{

// Writes two digits per byte, high half first, so 0x0f gives "0f" and the output is always twice
// the input size.
std::string toHex(const unsigned char* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i)
    {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0f]);
    }
    return out;
}

} // namespace

std::string Crypto::randomHex(std::size_t bytes)
{
    std::vector<unsigned char> buffer(bytes);
    // Any result but 1 means the buffer can't be relied on as random, so no token is made from it.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
    {
        throw std::runtime_error("no random bytes available");
    }
    return toHex(buffer.data(), buffer.size());
}

std::string Crypto::sha256Hex(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    {
        throw std::runtime_error("SHA-256 failed");
    }
    return toHex(digest, size);
}

std::string Crypto::hmacSha256Hex(std::string_view key, std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &size))
    {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return toHex(digest, size);
}

bool Crypto::constantTimeEquals(std::string_view a, std::string_view b)
{
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // inputs.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace titleserver
