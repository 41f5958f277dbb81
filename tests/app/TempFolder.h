#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it at the end of a test.
#include <filesystem>
#include <random>
#include <string>

namespace apptest
{

class TempFolder
{
public:
    TempFolder()
    {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() / ("sidestrike-test-" + std::to_string(entropy()) + "-" +
                                                          std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace apptest
