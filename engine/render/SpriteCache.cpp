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

namespace engine
{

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
}

int SpriteCache::levelFor(float scale)
{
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

SDL_Texture* SpriteCache::get(const SpriteDef& sprite, float pixelWidth, float pixelHeight)
{
    int level = 0;
    if (sprite.svg && sprite.size.x > 0.0f && sprite.size.y > 0.0f)
    {
        level = levelFor(std::max(pixelWidth / sprite.size.x, pixelHeight / sprite.size.y));
    }
    const Key key{&sprite, level};
    const auto it = textures_.find(key);
    if (it != textures_.end())
    {
        return it->second;
    }
    SDL_Texture* texture = load(sprite, level);
    textures_.emplace(key, texture);
    return texture;
}

SDL_Texture* SpriteCache::load(const SpriteDef& sprite, int level)
{
    SDL_Surface* surface = nullptr;
    if (sprite.svg)
    {
        std::ifstream in(sprite.path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const float scale = scaleOf(level);
        const int w = std::clamp(static_cast<int>(std::ceil(sprite.size.x * scale)), 1, kMaxTextureSide);
        const int h = std::clamp(static_cast<int>(std::ceil(sprite.size.y * scale)), 1, kMaxTextureSide);
        const std::string document = SvgDocument::resized(text.str(), w, h);
        if (!document.empty())
        {
            SDL_RWops* rw = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
            surface = IMG_LoadSVG_RW(rw);
            SDL_RWclose(rw);
        }
    }
    else
    {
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
