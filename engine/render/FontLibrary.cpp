/*
 * Opens fonts on demand and caches them by pixel size and weight. SDL_ttf starts at the first
 * font() call, not in the constructor. The library owns the returned fonts, so callers must not
 * close them or use them after it is destroyed.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace engine
{

FontLibrary::FontLibrary(Log* log, std::string folder) : log_(log), folder_(std::move(folder)) {}

FontLibrary::~FontLibrary()
{
    // Fonts must be closed before TTF_Quit().
    for (auto& [key, font] : fonts_)
    {
        if (font != nullptr)
        {
            TTF_CloseFont(font);
        }
    }
    if (ttfStarted_)
    {
        TTF_Quit();
    }
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold)
{
    // Clamping before the lookup makes sizes 0 and -5 share the entry for 1.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(pixelSize, bold);
    const auto it = fonts_.find(key);
    if (it != fonts_.end())
    {
        return it->second;
    }
    if (!ttfStarted_)
    {
        if (TTF_Init() != 0)
        {
            if (log_ != nullptr && !reported_)
            {
                log_->error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
            }
            // One flag covers both kinds of failure, so at most one error is logged.
            reported_ = true;
            return nullptr;
        }
        ttfStarted_ = true;
    }
    const std::string path = folder_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr && log_ != nullptr && !reported_)
    {
        log_->error("fonts: cannot open " + path + ": " + TTF_GetError());
        reported_ = true;
    }
    // A null result is cached too, so a font that failed to open is not tried again at that size
    // and weight.
    fonts_.emplace(key, font);
    return font;
}

} // namespace engine
