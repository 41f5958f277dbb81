#pragma once
// Rendered label text for one SDL renderer, kept per label so that a label whose text, size and wrapping
// have not changed costs no rasterising and no allocation. Text is rendered white; the renderer tints it
// with the label's colour, so colour changes are free too. Entries of labels that stopped drawing are
// dropped after a while.
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine
{

class TextCache
{
public:
    struct Entry
    {
        std::string text;
        TTF_Font* font = nullptr;
        int wrapWidth = 0;
        int align = 0;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
        bool filled = false;
    };

    static constexpr long long kKeepFrames = 300;

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of this text for the label identified by owner; nullptr texture when nothing renders.
    // align is 0 left, 1 centre, 2 right (for wrapped lines).
    const Entry& get(const void* owner, std::string_view text, TTF_Font* font, int wrapWidth, int align);
    // Called once per frame: ages entries and drops those of labels no longer drawn.
    void endFrame();
    void clear();
    int size() const { return static_cast<int>(entries_.size()); }

private:
    void rasterise(Entry& entry);

    SDL_Renderer* renderer_;
    long long frame_ = 0;
    std::unordered_map<const void*, Entry> entries_;
};

} // namespace engine
