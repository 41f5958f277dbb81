#pragma once
// Textures of sprites for one SDL renderer. An SVG is rasterised at the size it is displayed, rounded up to
// the next quarter octave, so that small changes of scale (pops, zoom) reuse a texture and the picture is
// never blurred by enlarging; a PNG is loaded once at its own size. Textures live until clear() or the
// cache goes. A sprite that fails to load is logged once and then draws nothing.
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{

class Log;
struct SpriteDef;

class SpriteCache
{
public:
    static constexpr int kMaxTextureSide = 4096;

    SpriteCache(SDL_Renderer* renderer, Log* log);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture good for drawing the sprite at this many screen pixels; nullptr when it cannot be loaded.
    SDL_Texture* get(const SpriteDef& sprite, float pixelWidth, float pixelHeight);
    void clear();
    int size() const { return static_cast<int>(textures_.size()); }
    // Quarter-octave step of a raster scale: the texture is natural size * 2^(level / 4).
    static int levelFor(float scale);
    static float scaleOf(int level);

private:
    struct Key
    {
        const SpriteDef* sprite;
        int level;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<const void*>{}(k.sprite) ^ (static_cast<std::size_t>(k.level) * 0x9e3779b97f4a7c15ull);
        }
    };

    SDL_Texture* load(const SpriteDef& sprite, int level);

    SDL_Renderer* renderer_;
    Log* log_;
    std::unordered_map<Key, SDL_Texture*, KeyHash> textures_;
};

} // namespace engine
