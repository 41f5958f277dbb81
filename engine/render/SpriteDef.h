#pragma once
// One entry of the sprite manifest: where the art is, its natural size in reference pixels (the SVG's
// viewBox or the PNG's pixel size) and its pivot as fractions of that size, y from the bottom.
#include "engine/core/Vec.h"

#include <string>

namespace engine
{

struct SpriteDef
{
    std::string id;
    std::string file; // as written in the manifest, relative to it
    std::string path; // resolved on disk
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{0.0f, 0.0f};
    bool svg = false;
};

} // namespace engine
