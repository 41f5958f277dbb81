/*
 * Locates, creates, reads and replaces files under one root folder. Reading and writing both
 * resolve names through path(), so they depend on root_ alone and keep no state between calls.
 * Writing makes no directories, so create() has to come first unless the folder already exists.
 * create() and writeAtomically() put the reason for a failure in error.
 */
#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine
{

std::filesystem::path DataFolder::defaultRoot()
{
    // XDG base directory rules say a relative value is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
    {
        return std::filesystem::path(xdg) / "sidestrike";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
    {
        return std::filesystem::path(home) / ".local" / "share" / "sidestrike";
    }
    return {};
}

bool DataFolder::create(std::string& error) const
{
    if (root_.empty())
    {
        error = "no data folder: set --data-dir, XDG_DATA_HOME or HOME";
        return false;
    }
    std::error_code ec;
    // The return value is ignored because it is false for a folder that already exists, which
    // counts as success here.
    std::filesystem::create_directories(root_, ec);
    if (ec || !std::filesystem::is_directory(root_))
    {
        error = "cannot create the data folder " + root_.string() + ": " +
                (ec ? ec.message() : std::string("not a directory"));
        return false;
    }
    return true;
}

std::optional<std::string> DataFolder::read(std::string_view fileName) const
{
    std::ifstream in(path(fileName), std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt: inserting no characters sets the fail bit
    // on text, while the check below looks at in.
    text << in.rdbuf();
    if (in.bad())
    {
        return std::nullopt;
    }
    return text.str();
}

bool DataFolder::writeAtomically(std::string_view fileName, std::string_view contents, std::string& error) const
{
    const std::filesystem::path target = path(fileName);
    // The temporary sits beside the target because rename() only works within one file system.
    const std::filesystem::path temporary = target.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    // write() may take fewer bytes than asked: if 4 of 10 go out, the next pass sends 6 from
    // offset 4.
    while (written < contents.size())
    {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushing precedes the rename, so the target name is given only to flushed data. close() is a
    // separate statement so that it runs even when the flush failed.
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed || std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        error = "cannot replace " + target.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine
