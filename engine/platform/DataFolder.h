#pragma once
// The folder where the game keeps its own files (preferences, the device identifier, the local services'
// stores): the --data-dir option when given, else $XDG_DATA_HOME/sidestrike, else ~/.local/share/sidestrike.
// Files are replaced atomically (written to a temporary file beside them, flushed, then renamed over the old
// one), so a crash mid-write leaves either the old or the new contents, never a torn file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class DataFolder
{
public:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder the environment designates when no option names one; empty when neither variable is set.
    static std::filesystem::path defaultRoot();

    // Creates the folder (and its parents); false with a message on failure.
    bool create(std::string& error) const;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(std::string_view fileName) const { return root_ / fileName; }

    // The whole file, or nothing when it does not exist or cannot be read.
    std::optional<std::string> read(std::string_view fileName) const;
    bool writeAtomically(std::string_view fileName, std::string_view contents, std::string& error) const;

private:
    std::filesystem::path root_;
};

} // namespace engine
