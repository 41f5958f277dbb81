/*
 * Both level shortcuts go through write(), which holds one mutex while it prints the line and,
 * when capturing, stores it. Lines from different threads therefore do not mix, and contains() and
 * clear() take the same lock.
 */
#include "engine/core/Log.h"

namespace engine
{

Log::Log(std::FILE* out) : out_(out) {}

void Log::info(std::string_view text)
{
    write(Level::Info, text);
}

void Log::error(std::string_view text)
{
    write(Level::Error, text);
}

void Log::write(Level level, std::string_view text)
{
    std::lock_guard lock(mutex_);
    if (echo_ && out_ != nullptr)
    {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(out_, "[%s] %.*s\n", level == Level::Info ? "info" : "error", static_cast<int>(text.size()),
                     text.data());
        std::fflush(out_);
    }
    if (capture_)
    {
        entries_.push_back({level, std::string(text)});
    }
}

void Log::clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
}

bool Log::contains(std::string_view fragment) const
{
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_)
    {
        if (e.text.find(fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

} // namespace engine
