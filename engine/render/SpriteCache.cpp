/*
 * Turns sprite files into textures at the pixel sizes asked for and keeps them in two stores. An
 * SVG whose size holds still gets an exact raster that can be copied unscaled; until then, and for
 * other image formats, get() falls back on level(). Both stores fill through load(). The frame
 * count advanced by endFrame() tells get() whether a size is steady and decides when exact entries
 * expire. Keys hold the address of the SpriteDef, so definitions must not move while cached.
 */
#include "engine/render/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteDef.h"
#include "engine/render/SvgDocument.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine
{

namespace
{
// Reverses each row as 32-bit pixels, so the surface must have four bytes per pixel; load() checks
// this first.
void mirror(SDL_Surface* surface)
{
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
    {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        std::reverse(row, row + surface->w);
    }
    SDL_UnlockSurface(surface);
}
} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {}

SpriteCache::~SpriteCache()
{
    clear();
}

void SpriteCache::clear()
{
    for (auto& [key, texture] : textures_)
    {
        if (texture != nullptr)
        {
            SDL_DestroyTexture(texture);
        }
    }
    textures_.clear();
    for (auto& [key, entry] : exact_)
    {
        if (entry.texture != nullptr)
        {
            SDL_DestroyTexture(entry.texture);
        }
    }
    exact_.clear();
}

// Levels are quarter steps of a doubling, rounded up so the raster is not smaller than needed:
// scale 1.5 gives 2.34, so level 3, which scaleOf() turns into about 1.68. The small subtraction
// keeps float noise from pushing an exact step up to the next.
int SpriteCache::levelFor(float scale)
{
    // Written as a negation so that NaN is caught along with zero and negative scales.
    if (!(scale > 0.0f))
    {
        return -64;
    }
    return std::clamp(static_cast<int>(std::ceil(std::log2(scale) * 4.0f - 1e-4f)), -64, 64);
}

float SpriteCache::scaleOf(int level)
{
    return std::exp2(static_cast<float>(level) / 4.0f);
}

SpriteCache::Choice SpriteCache::get(const SpriteDef& sprite, float pixelWidth, float pixelHeight, bool mirrored)
{
    if (sprite.svg)
    {
        const int w = static_cast<int>(std::lround(pixelWidth));
        const int h = static_cast<int>(std::lround(pixelHeight));
        if (w >= 1 && h >= 1 && w <= kMaxTextureSide && h <= kMaxTextureSide)
        {
            Exact& entry = exact_[ExactKey{&sprite, w, h, mirrored}];
            // Demands that this size was also asked for in this frame or the one before. A sprite
            // that is growing or shrinking changes its key constantly and so draws from levels
            // instead of being rasterised anew each frame.
            const bool steady = entry.lastSeen == frame_ - 1 || entry.lastSeen == frame_;
            entry.lastSeen = frame_;
            if (entry.texture == nullptr && steady && !entry.failed)
            {
                entry.texture = load(sprite, w, h, mirrored);
                // Remembers the failure, so the file is not read and the error not logged again on
                // each frame.
                entry.failed = entry.texture == nullptr;
            }
            if (entry.texture != nullptr)
            {
                return {entry.texture, true, w, h};
            }
        }
    }
    return {level(sprite, pixelWidth, pixelHeight), false, 0, 0};
}

SDL_Texture* SpriteCache::level(const SpriteDef& sprite, float pixelWidth, float pixelHeight)
{
    // Images that are not SVG stay at step 0 and so share one texture for all sizes.
    int step = 0;
    if (sprite.svg && sprite.size.x > 0.0f && sprite.size.y > 0.0f)
    {
        step = levelFor(std::max(pixelWidth / sprite.size.x, pixelHeight / sprite.size.y));
    }
    const Key key{&sprite, step};
    const auto it = textures_.find(key);
    if (it != textures_.end())
    {
        return it->second;
    }
    const float scale = scaleOf(step);
    const int w = std::clamp(static_cast<int>(std::ceil(sprite.size.x * scale)), 1, kMaxTextureSide);
    const int h = std::clamp(static_cast<int>(std::ceil(sprite.size.y * scale)), 1, kMaxTextureSide);
    SDL_Texture* texture = load(sprite, w, h, false);
    // A null texture is stored too, so a broken file is tried and logged once per level until
    // clear().
    textures_.emplace(key, texture);
    return texture;
}

void SpriteCache::endFrame()
{
    ++frame_;
    if (frame_ % kKeepFrames != 0)
    {
        return;
    }
    for (auto it = exact_.begin(); it != exact_.end();)
    {
        // The sweep runs every kKeepFrames frames, so an unused exact entry can last up to twice
        // that long. Level textures are not swept and stay until clear().
        if (frame_ - it->second.lastSeen > kKeepFrames)
        {
            if (it->second.texture != nullptr)
            {
                SDL_DestroyTexture(it->second.texture);
            }
            it = exact_.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

SDL_Texture* SpriteCache::load(const SpriteDef& sprite, int width, int height, bool mirrored)
{
    SDL_Surface* surface = nullptr;
    if (sprite.svg)
    {
        std::ifstream in(sprite.path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string document = SvgDocument::resized(text.str(), width, height);
        if (!document.empty())
        {
            // The stream reads from document without copying it, so the string must outlive rw.
            SDL_RWops* rw = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
            surface = IMG_LoadSVG_RW(rw);
            SDL_RWclose(rw);
        }
    }
    else
    {
        // Loads at the file's own size; width and height matter only for SVG.
        surface = IMG_Load(sprite.path.c_str());
    }
    if (surface == nullptr)
    {
        if (log_ != nullptr)
        {
            log_->error("sprite '" + sprite.id + "': cannot rasterise " + sprite.path + ": " + IMG_GetError());
        }
        return nullptr;
    }
    if (mirrored && surface->format->BytesPerPixel == 4)
    {
        mirror(surface);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr)
    {
        if (log_ != nullptr)
        {
            log_->error("sprite '" + sprite.id + "': cannot make a texture: " + SDL_GetError());
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace engine
