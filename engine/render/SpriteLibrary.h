#pragma once
// The sprites the game can draw, read from a manifest such as content/sprites.json:
//   {"pixelsPerUnit": 100, "sprites": {"id": {"file": "art/x.svg", "pivot": [0.5, 0.0]}}}
// Files are relative to the manifest. Each file's natural size is read at load time (SVG width/height or
// viewBox, PNG header), so that layout never waits for rasterising. Problems are logged and the entry is
// skipped; load() reports whether everything loaded.
#include "engine/render/SpriteDef.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class Log;

class SpriteLibrary
{
public:
    explicit SpriteLibrary(Log* log = nullptr);

    bool load(const std::string& manifestPath);
    // Registers one sprite from a file on disk (used by tools and tests); false when the file is unreadable.
    bool add(std::string id, const std::string& path, Vec2 pivot);

    const SpriteDef* find(std::string_view id) const;
    bool has(std::string_view id) const { return find(id) != nullptr; }
    std::vector<std::string> ids() const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void fail(std::string_view message) const;
    bool measure(SpriteDef& def) const;

    Log* log_;
    float pixelsPerUnit_ = 100.0f;
    std::unordered_map<std::string, SpriteDef, Hash, std::equal_to<>> sprites_;
};

} // namespace engine
