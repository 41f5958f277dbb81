/*
 * Turns a scene into one SDL frame. render() works out the letterbox, drops cached textures if it
 * changed, has collect() gather and sort what is to be drawn, then paints background, sprites and
 * canvas trees. The draw methods reduce an object to a Quad, a pivot on screen with an unrotated
 * rect around it, which drawQuad() or drawRadial() passes to SDL. They share box_, the two texture
 * caches and the drawn_ list, all of which render() prepares, so they must run inside it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiRect.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine
{

namespace
{
// Clamping comes first because a value above 1, which a product of tints can give, would not fit
// in a Uint8. Rounding is to the nearest step: 0.5 becomes 127.5 and then 128.
Uint8 channel(float v)
{
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c)
{
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// What a UI object carries, found in one pass over its components.
struct UiParts
{
    const Canvas* canvas = nullptr;
    const UiRect* rect = nullptr;
    const Image* image = nullptr;
    const Label* label = nullptr;
    const Button* button = nullptr;

    // A component lands in the first slot whose type matches. Disabled components leave their slot
    // null, and when an object carries two of a kind the later one wins.
    static UiParts of(const GameObject& object)
    {
        UiParts parts;
        for (const auto& component : object.components())
        {
            const Component* c = component.get();
            if (!c->enabled())
            {
                continue;
            }
            if (auto* canvas = dynamic_cast<const Canvas*>(c))
            {
                parts.canvas = canvas;
            }
            else if (auto* rect = dynamic_cast<const UiRect*>(c))
            {
                parts.rect = rect;
            }
            else if (auto* image = dynamic_cast<const Image*>(c))
            {
                parts.image = image;
            }
            else if (auto* label = dynamic_cast<const Label*>(c))
            {
                parts.label = label;
            }
            else if (auto* button = dynamic_cast<const Button*>(c))
            {
                parts.button = button;
            }
        }
        return parts;
    }
};
} // namespace

Renderer::Renderer(SDL_Renderer* target, const SpriteLibrary& sprites, FontLibrary& fonts, Log* log)
    : target_(target), sprites_(sprites), fonts_(fonts), log_(log), spriteCache_(target, log), textCache_(target)
{
    // Plain fills take their blend mode from the renderer, and SDL's default is no blending.
    // Without this a translucent rectangle would overwrite what lies behind it.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<Renderer> Renderer::offscreen(int width, int height, const SpriteLibrary& sprites,
                                              FontLibrary& fonts, Log* log)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (target == nullptr)
    {
        if (log != nullptr)
        {
            log->error(std::string("renderer: cannot make an off-screen target: ") + SDL_GetError());
        }
        // The surface may exist even though the renderer failed, so it is released here; SDL
        // accepts null when the surface itself was what failed.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto renderer = std::make_unique<Renderer>(target, sprites, fonts, log);
    // Setting surface_ marks the target as owned: the destructor then destroys both, and present()
    // has nothing to do.
    renderer->surface_ = surface;
    return renderer;
}

Renderer::~Renderer()
{
    // Textures belong to the SDL renderer; free them before an owned one goes.
    spriteCache_.clear();
    textCache_.clear();
    if (surface_ != nullptr)
    {
        // The software renderer draws into the surface, so it has to go first. When surface_ is
        // null the target belongs to the caller and is left alone.
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(surface_);
    }
}

// Refills the lists from scratch. They hold raw pointers into the scene, so they are good only
// until the scene changes and must be rebuilt before each frame is drawn.
void Renderer::collect(const Scene& scene)
{
    spriteList_.clear();
    canvasList_.clear();
    camera_ = nullptr;
    int index = 0;
    for (const auto& object : scene.objects())
    {
        // Counted before the active check, so the index is the object's place in the scene and
        // does not shift when others are switched off. Entries of equal order therefore keep their
        // relative depth.
        ++index;
        if (!object->activeInHierarchy())
        {
            continue;
        }
        for (const auto& component : object->components())
        {
            const Component* c = component.get();
            if (!c->enabled())
            {
                continue;
            }
            if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c))
            {
                spriteList_.push_back({sprite, sprite->order, index});
            }
            else if (auto* canvas = dynamic_cast<const Canvas*>(c))
            {
                canvasList_.push_back({canvas, canvas->sortOrder, index});
            }
            else if (auto* camera = dynamic_cast<const Camera*>(c))
            {
                if (camera_ == nullptr)
                {
                    camera_ = camera;
                }
            }
        }
    }
    // (order, index) is unique, so the unstable sort gives a stable, allocation-free result.
    std::sort(spriteList_.begin(), spriteList_.end(), [](const SpriteEntry& a, const SpriteEntry& b)
              { return a.order != b.order ? a.order < b.order : a.index < b.index; });
    std::sort(canvasList_.begin(), canvasList_.end(), [](const CanvasEntry& a, const CanvasEntry& b)
              { return a.order != b.order ? a.order < b.order : a.index < b.index; });
}

// Limits drawing to the canvas rect, so that a sprite crossing its edge does not paint over the
// bars.
void Renderer::applyClip()
{
    const SDL_Rect clip{static_cast<int>(std::lround(box_.offsetX)), static_cast<int>(std::lround(box_.offsetY)),
                        static_cast<int>(std::lround(box_.canvasWidth())),
                        static_cast<int>(std::lround(box_.canvasHeight()))};
    SDL_RenderSetClipRect(target_, &clip);
}

void Renderer::render(const Scene& scene)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(target_, &width, &height);
    const Letterbox box = Letterbox::fit(width, height);
    // The comparison covers the window size as well as the scale, so a resize counts even when the
    // scale stays put: going from 800x1280 to 900x1280 keeps scale 1 but moves offsetX from 40 to
    // 90.
    if (!(box == box_))
    {
        // Every texture was made for the old size.
        spriteCache_.clear();
        textCache_.clear();
        box_ = box;
    }
    drawn_.clear();
    collect(scene);

    SDL_RenderSetClipRect(target_, nullptr);
    const SDL_Color background = toSdl(camera_ != nullptr ? camera_->background : Color::black());
    // Below half a pixel an offset rounds to no bar at all. An 800x1280 output has offsetX 40 and
    // so gets bars; 1080x1920 scales by 1.5 both ways and gets none.
    const bool bars = box_.offsetX >= 0.5f || box_.offsetY >= 0.5f;
    // One pass over the frame when the canvas covers it all; the bars need a second colour.
    SDL_SetRenderDrawColor(target_, bars ? 0 : background.r, bars ? 0 : background.g, bars ? 0 : background.b, 255);
    SDL_RenderClear(target_);
    applyClip();
    if (bars)
    {
        SDL_SetRenderDrawColor(target_, background.r, background.g, background.b, background.a);
        const SDL_FRect canvasRect{box_.offsetX, box_.offsetY, box_.canvasWidth(), box_.canvasHeight()};
        SDL_RenderFillRectF(target_, &canvasRect);
    }

    // World sprites cannot be projected without a camera, so they are skipped; canvases need none
    // and still draw, over black.
    if (camera_ != nullptr)
    {
        for (const SpriteEntry& entry : spriteList_)
        {
            drawSprite(*entry.sprite, *camera_);
        }
    }
    for (const CanvasEntry& entry : canvasList_)
    {
        drawCanvasNode(*entry.canvas->gameObject());
    }
    textCache_.endFrame();
    // Must run once per frame, after the last draw: get() compares against this frame count to
    // tell whether a sprite's size has settled.
    spriteCache_.endFrame();
    SDL_RenderSetClipRect(target_, nullptr);
}

// Size and visibility are settled before the cache is asked, so a sprite that is culled costs no
// rasterising.
void Renderer::drawSprite(const SpriteRenderer& sprite, const Camera& camera)
{
    const SpriteDef* def = sprites_.find(sprite.sprite);
    if (def == nullptr)
    {
        return;
    }
    const Transform& t = sprite.gameObject()->transform();
    const Vec3 scale = t.lossyScale();
    const float ppu = sprites_.pixelsPerUnit();
    // The component's size counts only when both sides are positive. Otherwise the art's pixels
    // are converted to world units: at 100 pixels per unit, a 200x50 sprite measures 2 by 0.5.
    const Vec2 natural = sprite.size.x > 0.0f && sprite.size.y > 0.0f ? sprite.size
                                                                        : Vec2{def->size.x / ppu, def->size.y / ppu};
    const float k = camera.pixelsPerUnit(box_);
    const float w = natural.x * std::fabs(scale.x) * k;
    const float h = natural.y * std::fabs(scale.y) * k;
    if (w < 0.5f || h < 0.5f || sprite.color.a <= 0.0f)
    {
        return;
    }
    const Vec2 at = camera.worldToScreen(t.position(), box_);
    // A rect turned about a pivot inside it reaches no farther than its diagonal, which is at most
    // w + h. The bound is loose but needs no trigonometry: a 30x40 sprite has a diagonal of 50 and
    // a reach of 70. It holds for pivots between 0 and 1.
    const float reach = w + h;
    if (at.x + reach < box_.offsetX || at.x - reach > box_.offsetX + box_.canvasWidth() ||
        at.y + reach < box_.offsetY || at.y - reach > box_.offsetY + box_.canvasHeight())
    {
        return;
    }
    // Two mirrorings cancel out: flipX on an object with a negative x scale draws unflipped.
    const bool flipX = sprite.flipX != (scale.x < 0.0f);
    const bool flipY = scale.y < 0.0f;
    // Mirroring happens about the pivot, which stays on the object's position.
    const float px = flipX ? 1.0f - def->pivot.x : def->pivot.x;
    const float py = flipY ? 1.0f - def->pivot.y : def->pivot.y;
    // The pivot's y counts up from the bottom while a Quad's y runs down, hence 1 - py: a bottom
    // pivot of 0 gives y0 = -h, and the sprite stands above its position. The angle is negated
    // because Quad angles run clockwise.
    Quad quad{at, -px * w, -(1.0f - py) * h, w, h, -(t.eulerAngles().z - camera.roll())};
    const SpriteCache::Choice choice = spriteCache_.get(*def, w, h, flipX);
    if (choice.texture == nullptr)
    {
        return;
    }
    if (choice.exact)
    {
        fitExact(quad, choice);
    }
    // An exact texture already carries the x mirroring in its pixels, so flipping it again would
    // undo it. Level textures are stored unmirrored and leave the flip to SDL, as the y flip is in
    // both cases.
    drawQuad(choice.texture, quad, 1.0f, sprite.color, flipX && !choice.exact, flipY);
    record(*sprite.gameObject(), DrawnItem::Kind::Sprite, sprite.sprite, quad, sprite.color, 1.0f);
}

// Walks depth first, parent before children, so deeper nodes and later siblings cover earlier
// ones. Within one object the image goes before the label to keep the text on top. An inactive
// object ends its whole branch.
void Renderer::drawCanvasNode(const GameObject& object)
{
    if (!object.activeInHierarchy())
    {
        return;
    }
    const UiParts parts = UiParts::of(object);
    if (parts.image != nullptr)
    {
        drawImage(object, *parts.image);
    }
    if (parts.label != nullptr)
    {
        drawLabel(object, *parts.label);
    }
    for (const GameObject* child : object.children())
    {
        // A nested canvas draws in its own turn.
        if (child->getComponent<Canvas>() == nullptr)
        {
            drawCanvasNode(*child);
        }
    }
}

void Renderer::drawImage(const GameObject& object, const Image& image)
{
    const SpriteDef* def = nullptr;
    // An empty name means a plain coloured rectangle and leaves def null; a name the library does
    // not know draws nothing.
    if (!image.sprite.empty())
    {
        def = sprites_.find(image.sprite);
        if (def == nullptr)
        {
            return;
        }
    }
    const UiRect* rect = object.getComponent<UiRect>();
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    if (rect != nullptr)
    {
        size = rect->size;
        pivot = rect->pivot;
    }
    else if (def != nullptr)
    {
        size = def->size;
    }
    const UiPlacement placement = UiPlacement::of(object);
    // Only the magnitude of the scale is used, so a negative scale does not mirror UI art.
    float w = size.x * std::fabs(placement.scale.x) * box_.scale;
    float h = size.y * std::fabs(placement.scale.y) * box_.scale;
    const Button* button = object.getComponent<Button>();
    const Color color = button != nullptr && button->enabled() ? image.color * button->tint() : image.color;
    if (w < 0.5f || h < 0.5f || color.a <= 0.0f)
    {
        return;
    }
    Quad quad{box_.canvasToScreen(placement.position), -pivot.x * w, -(1.0f - pivot.y) * h, w, h,
              -placement.rotation};
    // Shrinks the side that is too long and centres the art in the rect. For a 200x100 rect and a
    // square sprite, w / h = 2 exceeds 1, so the width becomes 100 and x0 moves right by 50. The
    // pivot is untouched, so a rotation still turns about the same point.
    if (image.preserveAspect && def != nullptr && def->size.y > 0.0f)
    {
        const float aspect = def->size.x / def->size.y;
        if (w / h > aspect)
        {
            quad.w = h * aspect;
            quad.x0 += (w - quad.w) * 0.5f;
        }
        else
        {
            quad.h = w / aspect;
            quad.y0 += (h - quad.h) * 0.5f;
        }
        // The cache must be asked for the shrunken size, or the raster would have the proportions
        // of the full rect.
        w = quad.w;
        h = quad.h;
    }
    SDL_Texture* texture = nullptr;
    if (def != nullptr)
    {
        const SpriteCache::Choice choice = spriteCache_.get(*def, w, h);
        if (choice.texture == nullptr)
        {
            return;
        }
        if (choice.exact)
        {
            fitExact(quad, choice);
        }
        texture = choice.texture;
    }
    const float fill = image.fill == Image::Fill::None ? 1.0f : std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == Image::Fill::Radial)
    {
        drawRadial(texture, quad, fill, color);
    }
    else if (fill > 0.0f)
    {
        // Quad and texture are cut by the same share, so the art is uncovered from the left, not
        // squeezed: a fill of 0.25 on a 200-pixel quad draws 50 pixels from the left quarter of
        // the texture.
        Quad cropped = quad;
        cropped.w *= fill;
        drawQuad(texture, cropped, fill, color, false, false);
    }
    // Records the full quad with the fill beside it. An image at fill 0 is listed too, although
    // nothing was painted for it.
    record(object, DrawnItem::Kind::Image, image.sprite, quad, color, fill);
}

void Renderer::drawLabel(const GameObject& object, const Label& label)
{
    if (label.text.empty() || label.color.a <= 0.0f)
    {
        return;
    }
    // The font follows the window scale only: size 24 at scale 0.5 asks for 12 pixels. The
    // object's own scale comes in later, when sx and sy stretch the finished texture.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * box_.scale)));
    TTF_Font* font = fonts_.font(pixelSize, label.bold);
    const UiRect* rect = object.getComponent<UiRect>();
    const int wrap = rect != nullptr ? static_cast<int>(rect->size.x * box_.scale) : 0;
    const TextCache::Entry& text =
        textCache_.get(&label, label.text, font, std::max(wrap, 0), static_cast<int>(label.align));
    if (text.texture == nullptr)
    {
        return;
    }
    const UiPlacement placement = UiPlacement::of(object);
    const float sx = std::fabs(placement.scale.x);
    const float sy = std::fabs(placement.scale.y);
    const float tw = static_cast<float>(text.width) * sx;
    const float th = static_cast<float>(text.height) * sy;
    float left = 0.0f;
    float top = -th * 0.5f;
    float space = 0.0f; // room beside the text inside the rect
    if (rect != nullptr)
    {
        const float rw = rect->size.x * sx * box_.scale;
        const float rh = rect->size.y * sy * box_.scale;
        left = -rect->pivot.x * rw;
        // The top of the rect plus half the leftover height. With rh 100, th 40 and a centred
        // pivot this is -50 + 30 = -20.
        top = -(1.0f - rect->pivot.y) * rh + (rh - th) * 0.5f;
        space = rw - tw;
    }
    else
    {
        // Without a rect the position itself is the anchor: the text starts at it, ends at it or
        // straddles it.
        left = label.align == Label::Align::Left ? 0.0f : label.align == Label::Align::Right ? -tw : -tw * 0.5f;
    }
    if (rect != nullptr)
    {
        // When the text is wider than the rect, space is negative: right-aligned text then sticks
        // out on the left, and centred text equally on both sides.
        left += label.align == Label::Align::Left ? 0.0f : label.align == Label::Align::Right ? space : space * 0.5f;
    }
    const Quad quad{box_.canvasToScreen(placement.position), left, top, tw, th, -placement.rotation};
    drawQuad(text.texture, quad, 1.0f, label.color, false, false);
    record(object, DrawnItem::Kind::Label, label.text, quad, label.color, 1.0f);
}

void Renderer::fitExact(Quad& quad, const SpriteCache::Choice& choice)
{
    // Whole pixels, the pivot kept in place: the software renderer then copies without scaling.
    const float sx = static_cast<float>(choice.width) / quad.w;
    const float sy = static_cast<float>(choice.height) / quad.h;
    quad.x0 *= sx;
    quad.y0 *= sy;
    quad.w = static_cast<float>(choice.width);
    quad.h = static_cast<float>(choice.height);
    // Moves the pivot by at most half a pixel so that pivot + x0 is whole: 100.3 with x0 = -50
    // gives round(50.3) + 50 = 100.
    quad.pivot = {std::round(quad.pivot.x + quad.x0) - quad.x0, std::round(quad.pivot.y + quad.y0) - quad.y0};
}

// Picks the simplest SDL call that will do: a fill, two triangles, a straight copy or a rotated
// copy. A null texture means a plain colour, and u1 is the share of the texture's width to show,
// counted from the left.
void Renderer::drawQuad(SDL_Texture* texture, const Quad& quad, float u1, Color color, bool flipX, bool flipY)
{
    const SDL_Color c = toSdl(color);
    const SDL_FRect dst{quad.pivot.x + quad.x0, quad.pivot.y + quad.y0, quad.w, quad.h};
    const bool turned = std::fabs(quad.angle) > 0.001f;
    if (texture == nullptr && !turned)
    {
        SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(target_, &dst);
        return;
    }
    if (texture == nullptr)
    {
        // A turned plain rectangle: two triangles.
        const float r = quad.angle * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        std::array<SDL_Vertex, 4> v{};
        const float xs[4] = {quad.x0, quad.x0 + quad.w, quad.x0 + quad.w, quad.x0};
        const float ys[4] = {quad.y0, quad.y0, quad.y0 + quad.h, quad.y0 + quad.h};
        for (int i = 0; i < 4; ++i)
        {
            // With y running down this turns clockwise, matching the textured path: at 90 degrees
            // a corner at (10, 0) goes to (0, 10), below the pivot.
            v[i].position = {quad.pivot.x + xs[i] * cs - ys[i] * sn, quad.pivot.y + xs[i] * sn + ys[i] * cs};
            v[i].color = c;
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(target_, nullptr, v.data(), 4, indices, 6);
        return;
    }
    // The tint is state kept on a cached texture that several objects may share, so it is set
    // before each copy; otherwise the previous user's colour would carry over.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * u1))), th};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (!turned && flip == 0)
    {
        SDL_RenderCopyF(target_, texture, &src, &dst);
        return;
    }
    // SDL measures the rotation centre from the top-left of dst, which puts the pivot at (-x0,
    // -y0). Its flip mirrors the art inside dst without moving dst, so the caller has to mirror
    // the pivot beforehand.
    const SDL_FPoint centre{-quad.x0, -quad.y0};
    SDL_RenderCopyExF(target_, texture, &src, &dst, quad.angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

// Builds a triangle fan around the quad's centre: the top middle, each corner the sweep has
// passed, and the point where it ends. On a square at fill 0.25 the sweep is 90 degrees and the
// points are centre, top middle, top-right corner and right middle, making two triangles.
void Renderer::drawRadial(SDL_Texture* texture, const Quad& quad, float fill, Color color)
{
    if (fill <= 0.0f)
    {
        return;
    }
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    const float sweep = fill * kTau;
    const float hw = quad.w * 0.5f;
    const float hh = quad.h * 0.5f;
    const float cx = quad.x0 + hw;
    const float cy = quad.y0 + hh;
    // Angles clockwise from twelve o'clock, on screen (y down).
    const float corner = std::atan2(hw, hh);
    // Clockwise from the top right, in ascending order; the fan takes the points in this order, so
    // reordering them would make its triangles overlap.
    const float corners[4] = {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                              kTau - corner};
    // Seven is the full turn: centre, start, four corners and end. That makes five triangles,
    // hence the 15 indices below; more points would mean enlarging all three arrays.
    std::array<Vec2, 7> points{};
    int count = 0;
    points[count++] = {cx, cy};
    // Goes from the centre in direction theta to the first side it meets. Straight up, dx is 0, so
    // tx becomes 1e30 and ty, equal to hh, wins without a division by zero.
    auto edge = [&](float theta)
    {
        const float dx = std::sin(theta);
        const float dy = -std::cos(theta);
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vec2{cx + dx * t, cy + dy * t};
    };
    points[count++] = edge(0.0f);
    for (float c : corners)
    {
        if (c < sweep)
        {
            points[count++] = edge(c);
        }
    }
    points[count++] = edge(sweep);

    const float r = quad.angle * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    const SDL_Color c = toSdl(color);
    std::array<SDL_Vertex, 7> vertices{};
    for (int i = 0; i < count; ++i)
    {
        // The point is still unrotated here. Only the position gets the rotation, while the
        // texture coordinates use the plain point, so the art turns together with the quad.
        const Vec2 p = points[i];
        vertices[i].position = {quad.pivot.x + p.x * cs - p.y * sn, quad.pivot.y + p.x * sn + p.y * cs};
        vertices[i].color = c;
        // SDL refuses texture coordinates even a rounding error outside [0, 1].
        vertices[i].tex_coord = {std::clamp((p.x - quad.x0) / quad.w, 0.0f, 1.0f),
                                 std::clamp((p.y - quad.y0) / quad.h, 0.0f, 1.0f)};
    }
    std::array<int, 15> indices{};
    int indexCount = 0;
    for (int i = 1; i + 1 < count; ++i)
    {
        indices[indexCount++] = 0;
        indices[indexCount++] = i;
        indices[indexCount++] = i + 1;
    }
    if (texture != nullptr)
    {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(target_, texture, vertices.data(), count, indices.data(), indexCount);
}

// Keeps the rect as it is before rotation, in screen pixels; the angle is not stored. Draws that
// return early never get here.
void Renderer::record(const GameObject& object, DrawnItem::Kind kind, std::string_view content, const Quad& quad,
                      Color color, float fill)
{
    drawn_.push_back({object.name(), kind, content, {quad.pivot.x + quad.x0, quad.pivot.y + quad.y0, quad.w, quad.h},
                      color, fill});
}

void Renderer::present()
{
    if (surface_ == nullptr)
    {
        SDL_RenderPresent(target_);
    }
}

SDL_Surface* Renderer::capture() const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(target_, &width, &height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr)
    {
        return nullptr;
    }
    if (SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
    {
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool Renderer::savePng(const std::string& path)
{
    SDL_Surface* shot = capture();
    const bool saved = shot != nullptr && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved && log_ != nullptr)
    {
        // A null shot means SDL failed during the capture; otherwise the PNG writer did, so the
        // message comes from the library that set it.
        log_->error("screenshot " + path + " failed: " + (shot == nullptr ? SDL_GetError() : IMG_GetError()));
    }
    SDL_FreeSurface(shot);
    return saved;
}

} // namespace engine
