#pragma once
// Textures of sprites for one SDL renderer, in two kinds:
//  - a level texture: the SVG rasterised at its displayed size rounded up to the next quarter octave, so
//    that changing scale (pops, zoom) reuses a few textures and is never blurred by enlarging; a PNG is
//    loaded once at its own size. Level textures live until clear().
//  - an exact texture: once a sprite has shown at the same whole-pixel size (and mirroring) two frames
//    running, it is rasterised at exactly that size, mirrored if asked, so the steady picture is drawn by a
//    plain copy (the software renderer scales, mirrors and tints far slower than it copies). Exact textures
//    unused for a while are dropped.
// A sprite that fails to load is logged once and then draws nothing.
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

    static constexpr long long kKeepFrames = 120;

    struct Choice
    {
        SDL_Texture* texture = nullptr; // nullptr when the sprite cannot be loaded
        bool exact = false;             // texture is width x height pixels and already mirrored as asked
        int width = 0;
        int height = 0;
    };

    // A texture good for drawing the sprite at this many screen pixels.
    Choice get(const SpriteDef& sprite, float pixelWidth, float pixelHeight, bool mirrored = false);
    // Called once per frame: ages exact textures and drops the unused ones.
    void endFrame();
    void clear();
    int size() const { return static_cast<int>(textures_.size() + exact_.size()); }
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

    struct ExactKey
    {
        const SpriteDef* sprite;
        int width;
        int height;
        bool mirrored;
        bool operator==(const ExactKey&) const = default;
    };
    struct ExactHash
    {
        std::size_t operator()(const ExactKey& k) const
        {
            return std::hash<const void*>{}(k.sprite) ^ (static_cast<std::size_t>(k.width) * 0x9e3779b97f4a7c15ull) ^
                   (static_cast<std::size_t>(k.height) * 0xc2b2ae3d27d4eb4full) ^ (k.mirrored ? 1u : 0u);
        }
    };
    struct Exact
    {
        SDL_Texture* texture = nullptr;
        long long lastSeen = -2; // never
        bool failed = false;
    };

    SDL_Texture* level(const SpriteDef& sprite, float pixelWidth, float pixelHeight);
    SDL_Texture* load(const SpriteDef& sprite, int width, int height, bool mirrored);

    SDL_Renderer* renderer_;
    Log* log_;
    long long frame_ = 1;
    std::unordered_map<Key, SDL_Texture*, KeyHash> textures_;
    std::unordered_map<ExactKey, Exact, ExactHash> exact_;
};

} // namespace engine
