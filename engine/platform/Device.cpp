/*
 * Keeps a persistent identifier and starts the URL opener as a child process. The constructor
 * settles the identifier, reading it from the folder or else generating and storing one; without a
 * folder it lasts only as long as the object. openUrl() adds each process it starts to children_.
 * Finished ones are reaped at the next openUrl() or in the destructor, while waitForOpeners()
 * blocks until the recorded ones have ended.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine
{

Device::Device(const DataFolder* folder, Log* log, std::string opener)
    : folder_(folder), log_(log), opener_(std::move(opener))
{
    loadOrCreateIdentifier();
}

Device::~Device()
{
    collectFinished();
}

bool Device::isOpenableUrl(std::string_view url)
{
    const auto colon = url.find(':');
    if (colon == std::string_view::npos)
    {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view rest = url.substr(colon + 1);
    const bool web = (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.substr(0, 2) == "//";
    const bool store = scheme == "market" && !rest.empty();
    if (!web && !store)
    {
        return false;
    }
    // Spaces and control bytes never belong in a URL; the scheme check already rules out a leading '-'.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Device::openUrl(std::string_view url)
{
    // Reaping here keeps finished openers from piling up as zombies over a long run.
    collectFinished();
    if (!isOpenableUrl(url))
    {
        if (log_ != nullptr)
        {
            log_->error("device: refused to open a URL that is not http, https or market: " +
                        std::string(url.substr(0, 200)));
        }
        return false;
    }
    // posix_spawnp() takes non-const argument pointers, so both strings are copied into local
    // buffers that outlive the call.
    std::string program = opener_;
    std::string argument(url);
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
    {
        if (log_ != nullptr)
        {
            // posix_spawnp() returns the error number instead of setting errno, hence
            // strerror(rc).
            log_->error("device: cannot start " + opener_ + ": " + std::strerror(rc));
        }
        return false;
    }
    children_.push_back(pid);
    if (log_ != nullptr)
    {
        log_->info("device: opening " + argument);
    }
    return true;
}

void Device::waitForOpeners()
{
    for (pid_t pid : children_)
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    children_.clear();
}

void Device::collectFinished()
{
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, waitpid() returns 0 while the child still runs, so that pid stays listed.
        // A reaped child returns its pid and one that cannot be waited for returns -1; both are
        // dropped.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool Device::isIdentifier(std::string_view text)
{
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void Device::loadOrCreateIdentifier()
{
    if (folder_ != nullptr)
    {
        if (auto text = folder_->read(kIdentifierFile))
        {
            std::string trimmed = *text;
            // The file is written with a trailing newline, which would make the length 33 and fail
            // isIdentifier().
            while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
            {
                trimmed.pop_back();
            }
            if (isIdentifier(trimmed))
            {
                identifier_ = trimmed;
                return;
            }
            const auto original = folder_->path(kIdentifierFile);
            const auto aside = original.string() + ".unreadable";
            std::error_code ec;
            // The rename comes before the new identifier is written, since that write would
            // replace the old contents.
            std::filesystem::rename(original, aside, ec);
            if (log_ != nullptr)
            {
                log_->error("device: " + original.string() + " does not hold an identifier; kept as " + aside +
                            " and a new one generated");
            }
        }
    }
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    identifier_.clear();
    // Four words of eight hex digits make the 32 that isIdentifier() requires. Digits come out
    // lowest nibble first: 0x1234abcd becomes "dcba4321".
    for (int word = 0; word < 4; ++word)
    {
        std::uint32_t bits = entropy();
        for (int nibble = 0; nibble < 8; ++nibble)
        {
            identifier_.push_back(kHex[bits & 0xf]);
            bits >>= 4;
        }
    }
    if (folder_ != nullptr)
    {
        std::string error;
        // A failed write is only logged; the generated identifier stays in use for this run.
        if (!folder_->writeAtomically(kIdentifierFile, identifier_ + "\n", error) && log_ != nullptr)
        {
            log_->error("device: the identifier could not be kept: " + error);
        }
    }
}

} // namespace engine
