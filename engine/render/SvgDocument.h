#pragma once
// Just enough understanding of an SVG file's root element to size it: its width, height and viewBox, and a
// copy of the document whose root asks for another pixel size. SDL_image rasterises an SVG at the root's
// width and height, scaling the viewBox into them, so rewriting those two attributes rasterises the art
// sharply at any displayed size.
#include "engine/core/Vec.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class SvgDocument
{
public:
    // The natural size: width/height when both are given, else the viewBox's.
    static std::optional<Vec2> naturalSize(std::string_view document);
    // The document with the root's width and height set to these pixels; a viewBox is added when missing
    // so that the content scales. Empty when the document has no root svg element.
    static std::string resized(std::string_view document, int width, int height);

private:
    struct Root
    {
        std::size_t begin = 0; // index of '<svg'
        std::size_t end = 0;   // index of the closing '>'
    };
    static std::optional<Root> findRoot(std::string_view document);
    static std::optional<std::string_view> attribute(std::string_view tag, std::string_view name);
    static std::string withoutAttribute(std::string tag, std::string_view name);
};

} // namespace engine
