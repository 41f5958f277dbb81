/*
 * Keeps one rendered texture per owner pointer and renders again only when the text, font, wrap
 * width or alignment differs from last time. get() stamps the entry with the current frame, and
 * endFrame() advances that count and sweeps out stale entries. The cache owns the textures, so it
 * has to be cleared or destroyed while the renderer still exists.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine
{

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache()
{
    clear();
}

void TextCache::clear()
{
    for (auto& [owner, entry] : entries_)
    {
        if (entry.texture != nullptr)
        {
            SDL_DestroyTexture(entry.texture);
        }
    }
    entries_.clear();
}

// The owner is used only as a key and is not dereferenced. The reference returned stays valid
// until the entry is swept or cleared, even if other labels are added.
const TextCache::Entry& TextCache::get(const void* owner, std::string_view text, TTF_Font* font, int wrapWidth,
                                       int align)
{
    Entry& entry = entries_[owner];
    entry.lastUsed = frame_;
    if (entry.filled && entry.text == text && entry.font == font && entry.wrapWidth == wrapWidth &&
        entry.align == align)
    {
        return entry;
    }
    entry.text.assign(text);
    entry.font = font;
    entry.wrapWidth = wrapWidth;
    entry.align = align;
    // Set before rendering, so a failed or empty result is cached too and is not tried again until
    // an input changes.
    entry.filled = true;
    rasterise(entry);
    return entry;
}

void TextCache::rasterise(Entry& entry)
{
    if (entry.texture != nullptr)
    {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    entry.width = 0;
    entry.height = 0;
    if (entry.font == nullptr || entry.text.empty())
    {
        return;
    }
    // Alignment is a setting of the font, which several labels may share, so it is set before each
    // render.
    TTF_SetFontWrappedAlign(entry.font, entry.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                        : entry.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                           : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(entry.font, entry.text.c_str(), white,
                                                          static_cast<Uint32>(entry.wrapWidth));
    if (surface == nullptr)
    {
        return;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture != nullptr)
    {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
}

void TextCache::endFrame()
{
    ++frame_;
    // Sweeps run every 300 frames, so an unused entry lasts somewhat longer than that: last used
    // at frame 10, it is 290 old at frame 300 and stays, then goes at frame 600.
    if (frame_ % kKeepFrames != 0)
    {
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end();)
    {
        if (frame_ - it->second.lastUsed > kKeepFrames)
        {
            if (it->second.texture != nullptr)
            {
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries_.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace engine
