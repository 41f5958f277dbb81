#pragma once
// The diagnostic log: plain text lines at two levels. Lines go to standard error (standard output carries the
// automation channel), and a test can capture them instead. Writing is safe from any thread, because a few
// outside-service callbacks log from their own threads.
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Log
{
public:
    enum class Level
    {
        Info,
        Error
    };
    struct Entry
    {
        Level level;
        std::string text;
    };

    explicit Log(std::FILE* out = stderr);

    // Writing.
    void info(std::string_view text);
    void error(std::string_view text);
    void write(Level level, std::string_view text);

    // Capture for tests: lines are kept (and still echoed when echo is on).
    void setCapture(bool capture) { capture_ = capture; }
    void setEcho(bool echo) { echo_ = echo; }
    // Read the captured lines only while no other thread is writing.
    const std::vector<Entry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    void clear();

private:
    std::FILE* out_;
    bool echo_ = true;
    bool capture_ = false;
    std::vector<Entry> entries_;
    mutable std::mutex mutex_;
};

} // namespace engine
