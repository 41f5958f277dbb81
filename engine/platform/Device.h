#pragma once
// The device as the game and its services see it: a unique identifier generated once (128 random bits as 32
// lower-case hex digits) and kept in the data folder, the package identifier of this build, and opening a
// URL with the system's opener. The opener is started directly with the URL as its only argument, never
// through a shell, and only for http, https and market URLs without spaces or control characters.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#ifndef SIDESTRIKE_PACKAGE_IDENTIFIER
#define SIDESTRIKE_PACKAGE_IDENTIFIER "com.sidestrike.game"
#endif

namespace engine
{

class DataFolder;
class Log;

class Device
{
public:
    static constexpr std::string_view kIdentifierFile = "device-id";

    // opener is the program openUrl runs (looked up on PATH); tests substitute their own.
    Device(const DataFolder* folder, Log* log, std::string opener = "xdg-open");
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    const std::string& uniqueIdentifier() const { return identifier_; }
    std::string_view packageIdentifier() const { return SIDESTRIKE_PACKAGE_IDENTIFIER; }

    // Starts the opener on url; false (with a log line) when the URL is refused or the opener cannot start.
    bool openUrl(std::string_view url);
    static bool isOpenableUrl(std::string_view url);

    // Waits for the openers started so far (tests; the destructor only collects those already finished).
    void waitForOpeners();

private:
    void loadOrCreateIdentifier();
    static bool isIdentifier(std::string_view text);
    void collectFinished();

    const DataFolder* folder_;
    Log* log_;
    std::string opener_;
    std::string identifier_;
    std::vector<pid_t> children_;
};

} // namespace engine
