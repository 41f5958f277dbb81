#pragma once
// Draws a scene with SDL: the world through the first enabled Camera (sprites sorted by order, then by
// creation), then every Canvas by sortOrder, each in hierarchy order. The picture fills the letterboxed
// reference rect of the output; the bars outside stay black. The same code draws into a window's renderer
// and into an off-screen software surface for headless runs and screenshots.
//
// Window:   Renderer r(sdlRenderer, sprites, fonts, &log);  each frame r.render(scene); r.present();
// Headless: auto r = Renderer::offscreen(720, 1280, sprites, fonts, &log); r->render(scene);
// Screenshot: r.savePng("shot.png") after render() (before present() in a window).
#include "engine/render/DrawnItem.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{

class Camera;
class Canvas;
class FontLibrary;
class GameObject;
class Image;
class Label;
class Log;
class Scene;
class SpriteLibrary;
class SpriteRenderer;
struct UiPlacement;

class Renderer
{
public:
    // Draws into an SDL renderer the caller owns (a window's).
    Renderer(SDL_Renderer* target, const SpriteLibrary& sprites, FontLibrary& fonts, Log* log = nullptr);
    // Draws into an owned software surface of this size; nullptr (and a log line) when SDL refuses.
    static std::unique_ptr<Renderer> offscreen(int width, int height, const SpriteLibrary& sprites,
                                               FontLibrary& fonts, Log* log = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(const Scene& scene);
    // Shows the frame in a window; nothing to do off-screen.
    void present();
    // Writes the last rendered frame as PNG; false (and a log line) on failure.
    bool savePng(const std::string& path);
    // A copy of the last rendered frame in ARGB8888; the caller frees it. nullptr on failure.
    SDL_Surface* capture() const;

    const std::vector<DrawnItem>& drawnItems() const { return drawn_; }
    const Letterbox& letterbox() const { return box_; }
    SDL_Renderer* sdlRenderer() const { return target_; }
    int cachedSprites() const { return spriteCache_.size(); }

private:
    struct SpriteEntry
    {
        const SpriteRenderer* sprite;
        int order;
        int index;
    };
    struct CanvasEntry
    {
        const Canvas* canvas;
        int order;
        int index;
    };
    // A rect relative to a pivot on screen, in pixels, y down.
    struct Quad
    {
        Vec2 pivot;
        float x0, y0, w, h;
        float angle; // degrees clockwise on screen
    };

    void collect(const Scene& scene);
    void drawSprite(const SpriteRenderer& sprite, const Camera& camera);
    void drawCanvasNode(const GameObject& object);
    void drawImage(const GameObject& object, const Image& image);
    void drawLabel(const GameObject& object, const Label& label);
    static void fitExact(Quad& quad, const SpriteCache::Choice& choice);
    void drawQuad(SDL_Texture* texture, const Quad& quad, float u1, Color color, bool flipX, bool flipY);
    void drawRadial(SDL_Texture* texture, const Quad& quad, float fill, Color color);
    void record(const GameObject& object, DrawnItem::Kind kind, std::string_view content, const Quad& quad,
                Color color, float fill);
    void applyClip();

    SDL_Renderer* target_;
    SDL_Surface* surface_ = nullptr; // owned off-screen target
    const SpriteLibrary& sprites_;
    FontLibrary& fonts_;
    Log* log_;
    SpriteCache spriteCache_;
    TextCache textCache_;
    Letterbox box_;
    std::vector<SpriteEntry> spriteList_;
    std::vector<CanvasEntry> canvasList_;
    const Camera* camera_ = nullptr;
    std::vector<DrawnItem> drawn_;
};

} // namespace engine
