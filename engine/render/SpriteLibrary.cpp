/*
 * Builds a map from sprite id to SpriteDef, taking each picture's natural size from its SVG root
 * element or PNG header without decoding any pixels. load() first checks the manifest as a whole
 * and then goes through its entries one by one, while add() takes a single file without a
 * manifest. Both rely on measure(), and a def enters the map only after that has succeeded.
 * Failures found on the way are reported through fail() and turn the result false.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/SvgDocument.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine
{

namespace
{
bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Ignores the case of s but needs the suffix in lower case, since only s is lowered: "Hero.SVG"
// ends with ".svg".
bool endsWith(std::string_view s, std::string_view suffix)
{
    // Keeps the subtraction from s.end() below from reaching before the start of s.
    if (s.size() < suffix.size())
    {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Width and height from a PNG's IHDR chunk, which always comes first.
bool pngSize(const std::string& bytes, Vec2& size)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the 8-byte signature, the chunk's 4-byte length and 4-byte type, then width
    // at 16 and height at 20, so both reads below stay in range.
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin(),
                                         [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
    {
        return false;
    }
    // PNG stores numbers with the high byte first: bytes 00 00 01 40 give 320. Going through
    // unsigned char stops a byte of 0x80 or more from being sign-extended over the higher bits.
    auto be32 = [&](std::size_t at)
    {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    const unsigned w = be32(16);
    const unsigned h = be32(20);
    if (w == 0 || h == 0)
    {
        return false;
    }
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}
} // namespace

SpriteLibrary::SpriteLibrary(Log* log) : log_(log) {}

void SpriteLibrary::fail(std::string_view message) const
{
    if (log_ != nullptr)
    {
        log_->error(message);
    }
}

// Fills in def.svg and def.size; def.path must be set before the call, and def.id is used in the
// messages.
bool SpriteLibrary::measure(SpriteDef& def) const
{
    std::string bytes;
    if (!readFile(def.path, bytes))
    {
        fail("sprite '" + def.id + "': cannot read " + def.path);
        return false;
    }
    // The extension alone selects the SVG branch; a file with any other name has to pass as a PNG.
    def.svg = endsWith(def.path, ".svg");
    if (def.svg)
    {
        const auto natural = SvgDocument::naturalSize(bytes);
        if (!natural)
        {
            fail("sprite '" + def.id + "': " + def.path + " has no width/height or viewBox");
            return false;
        }
        def.size = *natural;
        return true;
    }
    if (!pngSize(bytes, def.size))
    {
        fail("sprite '" + def.id + "': " + def.path + " is neither an SVG nor a PNG");
        return false;
    }
    return true;
}

bool SpriteLibrary::add(std::string id, const std::string& path, Vec2 pivot)
{
    SpriteDef def;
    def.id = std::move(id);
    def.file = path;
    def.path = path;
    def.pivot = pivot;
    if (!measure(def))
    {
        return false;
    }
    // The key is a separate copy because def, including its id, is moved into the map in the next
    // statement.
    std::string key = def.id;
    sprites_.insert_or_assign(std::move(key), std::move(def));
    return true;
}

bool SpriteLibrary::load(const std::string& manifestPath)
{
    std::string text;
    if (!readFile(manifestPath, text))
    {
        fail("sprite manifest: cannot read " + manifestPath);
        return false;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check turns into an ordinary failure.
    const nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object())
    {
        fail("sprite manifest " + manifestPath + ": not a JSON object");
        return false;
    }
    // Optional: without it the current value stays, which is 100 unless an earlier load changed
    // it. It is stored before the sprites are looked at, so it holds even if a later check fails.
    if (manifest.contains("pixelsPerUnit"))
    {
        const auto& ppu = manifest["pixelsPerUnit"];
        if (!ppu.is_number() || ppu.get<float>() <= 0.0f)
        {
            fail("sprite manifest " + manifestPath + ": pixelsPerUnit must be a positive number");
            return false;
        }
        pixelsPerUnit_ = ppu.get<float>();
    }
    const auto sprites = manifest.find("sprites");
    if (sprites == manifest.end() || !sprites->is_object())
    {
        fail("sprite manifest " + manifestPath + ": no \"sprites\" object");
        return false;
    }
    // A manifest at content/sprites.json with the file art/x.svg gives the path content/art/x.svg.
    const std::filesystem::path base = std::filesystem::path(manifestPath).parent_path();
    bool allLoaded = true;
    // A bad entry is skipped and the rest still load, so a false result can leave the library
    // partly filled.
    for (const auto& [id, entry] : sprites->items())
    {
        const auto file = entry.find("file");
        if (!entry.is_object() || file == entry.end() || !file->is_string())
        {
            fail("sprite '" + id + "': needs a \"file\" string");
            allLoaded = false;
            continue;
        }
        SpriteDef def;
        def.id = id;
        def.file = file->get<std::string>();
        def.path = (base / def.file).lexically_normal().string();
        const auto pivot = entry.find("pivot");
        // A missing pivot keeps the centre default of SpriteDef, but a malformed one rejects the
        // whole sprite.
        if (pivot != entry.end())
        {
            if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number())
            {
                fail("sprite '" + id + "': pivot must be [x, y]");
                allLoaded = false;
                continue;
            }
            def.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
        }
        if (!measure(def))
        {
            allLoaded = false;
            continue;
        }
        // Loading an id again overwrites the def in place, so a pointer obtained earlier from
        // find() then sees the new values.
        sprites_.insert_or_assign(id, std::move(def));
    }
    return allLoaded;
}

// Takes a string_view without building a string, thanks to the transparent hash and comparison.
// The pointer stays good while the map grows, because unordered_map does not move its elements.
const SpriteDef* SpriteLibrary::find(std::string_view id) const
{
    const auto it = sprites_.find(id);
    return it != sprites_.end() ? &it->second : nullptr;
}

std::vector<std::string> SpriteLibrary::ids() const
{
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const auto& [id, def] : sprites_)
    {
        out.push_back(id);
    }
    // The map has no defined order; sorting makes the list the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
