#pragma once
// The label fonts: DejaVu Sans, regular and bold, opened once per pixel size and kept. Initialises SDL_ttf
// on first use. A missing font file is logged once and labels then draw nothing.
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine
{

class Log;

class FontLibrary
{
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(Log* log = nullptr, std::string folder = kDefaultFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at this pixel size; nullptr when it cannot be opened.
    TTF_Font* font(int pixelSize, bool bold);

private:
    Log* log_;
    std::string folder_;
    bool ttfStarted_ = false;
    bool reported_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

} // namespace engine
