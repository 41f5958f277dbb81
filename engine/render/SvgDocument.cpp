/*
 * Treats an SVG as plain text and looks only at its root tag, without an XML parser. findRoot()
 * locates the tag, attribute() reads a value from it and withoutAttribute() cuts one out.
 * naturalSize() combines the first two to get a size, and resized() uses them all to splice a
 * rewritten root tag between the untouched text before and after it.
 */
#include "engine/render/SvgDocument.h"

#include <cstdlib>

namespace engine
{

namespace
{
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A length such as "240", "240px" or "240.5"; percentages and other units mean no fixed size.
std::optional<float> length(std::string_view text)
{
    // strtof needs a terminated string, which a string_view does not promise, hence the copy.
    std::string copy(text);
    char* endPtr = nullptr;
    const float value = std::strtof(copy.c_str(), &endPtr);
    if (endPtr == copy.c_str())
    {
        return std::nullopt;
    }
    // Whatever strtof left unread decides: "240px" leaves "px" and passes, "100%" leaves "%" and
    // counts as no size.
    std::string_view rest(endPtr);
    if (!rest.empty() && rest != "px")
    {
        return std::nullopt;
    }
    return value;
}
} // namespace

// The range runs from '<' up to but not including '>', so callers cut out the tag without its
// closing bracket.
std::optional<SvgDocument::Root> SvgDocument::findRoot(std::string_view document)
{
    std::size_t at = 0;
    while ((at = document.find("<svg", at)) != std::string_view::npos)
    {
        const std::size_t after = at + 4;
        // The character after the name must end it, so that a longer element name starting with
        // "<svg" is passed over.
        if (after < document.size() && (isSpace(document[after]) || document[after] == '>'))
        {
            const std::size_t close = document.find('>', after);
            if (close == std::string_view::npos)
            {
                return std::nullopt;
            }
            return Root{at, close};
        }
        at = after;
    }
    return std::nullopt;
}

// Returns the text between the quotes, single or double, as a view into tag, so it must not
// outlive the text behind tag.
std::optional<std::string_view> SvgDocument::attribute(std::string_view tag, std::string_view name)
{
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos)
    {
        // Whitespace must come before the name; otherwise looking for "width" would stop at the
        // end of "stroke-width".
        const bool startsWord = at > 0 && isSpace(tag[at - 1]);
        std::size_t p = at + name.size();
        while (p < tag.size() && isSpace(tag[p]))
        {
            ++p;
        }
        if (startsWord && p < tag.size() && tag[p] == '=')
        {
            ++p;
            while (p < tag.size() && isSpace(tag[p]))
            {
                ++p;
            }
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\''))
            {
                const std::size_t close = tag.find(tag[p], p + 1);
                if (close != std::string_view::npos)
                {
                    return tag.substr(p + 1, close - p - 1);
                }
            }
            return std::nullopt;
        }
        at += name.size();
    }
    return std::nullopt;
}

// Removes each quoted occurrence of the attribute, and gives the tag back as it stands on meeting
// a value that is unquoted or unclosed.
std::string SvgDocument::withoutAttribute(std::string tag, std::string_view name)
{
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos)
    {
        const bool startsWord = at > 0 && isSpace(tag[at - 1]);
        std::size_t p = at + name.size();
        while (p < tag.size() && isSpace(tag[p]))
        {
            ++p;
        }
        if (!startsWord || p >= tag.size() || tag[p] != '=')
        {
            at += name.size();
            continue;
        }
        ++p;
        while (p < tag.size() && isSpace(tag[p]))
        {
            ++p;
        }
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\''))
        {
            return tag;
        }
        const std::size_t close = tag.find(tag[p], p + 1);
        if (close == std::string::npos)
        {
            return tag;
        }
        // The whitespace before the name goes too, so no gap is left: <svg width="10" height="20"
        // becomes <svg height="20". The search resumes at the cut, where the next attribute now
        // begins.
        tag.erase(at - 1, close + 1 - (at - 1));
        at = at - 1;
    }
    return tag;
}

std::optional<Vec2> SvgDocument::naturalSize(std::string_view document)
{
    const auto root = findRoot(document);
    if (!root)
    {
        return std::nullopt;
    }
    const std::string_view tag = document.substr(root->begin, root->end - root->begin);
    const auto w = attribute(tag, "width");
    const auto h = attribute(tag, "height");
    // Both must be positive plain lengths; with width="100%", for instance, the viewBox below
    // decides instead.
    if (w && h)
    {
        const auto wv = length(*w);
        const auto hv = length(*h);
        if (wv && hv && *wv > 0.0f && *hv > 0.0f)
        {
            return Vec2{*wv, *hv};
        }
    }
    if (const auto box = attribute(tag, "viewBox"))
    {
        std::string numbers(*box);
        // A viewBox may separate its numbers with commas or spaces; strtof skips only the spaces.
        for (char& c : numbers)
        {
            if (c == ',')
            {
                c = ' ';
            }
        }
        const char* p = numbers.c_str();
        float values[4] = {};
        for (float& v : values)
        {
            char* endPtr = nullptr;
            v = std::strtof(p, &endPtr);
            if (endPtr == p)
            {
                return std::nullopt;
            }
            p = endPtr;
        }
        // The four numbers are left, top, width and height, so "0 0 24 32" gives 24 by 32.
        if (values[2] > 0.0f && values[3] > 0.0f)
        {
            return Vec2{values[2], values[3]};
        }
    }
    return std::nullopt;
}

std::string SvgDocument::resized(std::string_view document, int width, int height)
{
    const auto root = findRoot(document);
    if (!root)
    {
        return {};
    }
    std::string tag(document.substr(root->begin, root->end - root->begin));
    // The slash of a self-closing tag is taken off here and put back at the end, so that the new
    // attributes land in front of it.
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing)
    {
        tag.pop_back();
    }
    std::string extra;
    // Without a viewBox the new size would only enlarge the canvas around unscaled art. A 24 by 24
    // root resized to 96 by 96 gets width="96" height="96" and a viewBox of 0 0 24 24, so the
    // content grows fourfold.
    if (!attribute(tag, "viewBox"))
    {
        const auto natural = naturalSize(document);
        if (natural)
        {
            extra = " viewBox=\"0 0 " + std::to_string(natural->x) + " " + std::to_string(natural->y) + "\"";
        }
    }
    // The old attributes must go first, as XML forbids the same attribute twice in one tag.
    tag = withoutAttribute(withoutAttribute(std::move(tag), "width"), "height");
    tag += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"" + extra;
    if (selfClosing)
    {
        tag += '/';
    }
    std::string out;
    out.reserve(document.size() + 64);
    out.append(document.substr(0, root->begin));
    out.append(tag);
    // Starts at the '>' that was left out of tag, which closes the rewritten root again.
    out.append(document.substr(root->end));
    return out;
}

} // namespace engine
