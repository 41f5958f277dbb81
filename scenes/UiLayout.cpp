/*
 * Builds UI objects from a JSON layout and afterwards serves as a lookup from node name to object
 * or component. Canvases are created first, and their nodes are added recursively, each with a
 * rectangle and whatever image, label, button or animator its entry asks for. All names share one
 * flat map, so a lookup needs no knowledge of the nesting. Broken structure and failed lookups
 * throw ContentError, and the lookups never return null.
 */
#include "scenes/UiLayout.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/match/ContentError.h"

#include <fstream>

namespace
{
// The centre of a 720 by 1280 layout area. Nodes directly under a canvas are placed relative to
// this point.
constexpr engine::Vec2 kCanvasCentre{360.0f, 640.0f};

// Accepts exactly two numbers, whole or fractional. Anything else throws with the file and the
// place in the tree, such as "canvases[0].children[1].at".
engine::Vec2 readPair(const nlohmann::json& p_Value, const std::string& p_Where, const std::string& p_File)
{
    if (!p_Value.is_array() || p_Value.size() != 2 || !p_Value[0].is_number() || !p_Value[1].is_number())
    {
        throw ContentError(p_File + ": " + p_Where + ": expected [x, y]");
    }
    return {p_Value[0].get<float>(), p_Value[1].get<float>()};
}
} // namespace

UiLayout UiLayout::f_Build(engine::Scene& p_Scene, const std::string& p_Path,
                           const engine::ControllerLibrary* p_Controllers)
{
    UiLayout layout;
    // Set before anything can fail, because f_Fail, readPair and the later lookups put the file
    // name into their messages.
    layout.m_File = p_Path;
    std::ifstream in(p_Path);
    if (!in)
    {
        throw ContentError(p_Path + ": cannot be read");
    }
    // Exceptions are off, so a syntax error gives a discarded value and ends in the same
    // ContentError as a wrong structure.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("canvases") ||
        !root["canvases"].is_array())
    {
        throw ContentError(p_Path + ": expected an object with a \"canvases\" array");
    }
    int index = 0;
    for (const nlohmann::json& canvasNode : root["canvases"])
    {
        const std::string where = "canvases[" + std::to_string(index++) + "]";
        if (!canvasNode.is_object() || !canvasNode.contains("name") || !canvasNode["name"].is_string())
        {
            layout.f_Fail(where, "expected an object with a name");
        }
        engine::GameObject* canvas = p_Scene.createObject(canvasNode["name"].get<std::string>());
        canvas->addComponent<engine::Canvas>()->sortOrder = canvasNode.value("sortOrder", 0);
        // Canvases go into the same map as nodes. f_Object can therefore find them, and a node
        // cannot take the name of a canvas that is already built.
        layout.m_Objects[canvas->name()] = canvas;
        int child = 0;
        for (const nlohmann::json& node : canvasNode.value("children", nlohmann::json::array()))
        {
            layout.f_Node(p_Scene, node, canvas, kCanvasCentre,
                          where + ".children[" + std::to_string(child++) + "]", p_Controllers);
        }
    }
    return layout;
}

// p_ParentAt is the parent's position in file coordinates, not its transform. The object is
// registered before its children are built, so a descendant reusing its name is caught.
void UiLayout::f_Node(engine::Scene& p_Scene, const nlohmann::json& p_Node, engine::GameObject* p_Parent,
                      engine::Vec2 p_ParentAt, const std::string& p_Where,
                      const engine::ControllerLibrary* p_Controllers)
{
    if (!p_Node.is_object() || !p_Node.contains("name") || !p_Node["name"].is_string())
    {
        f_Fail(p_Where, "expected an object with a name");
    }
    const std::string name = p_Node["name"].get<std::string>();
    // Uniqueness holds for the whole file and not just among siblings, since lookups go by name
    // alone.
    if (m_Objects.count(name) != 0)
    {
        f_Fail(p_Where, "the name \"" + name + "\" is used twice");
    }
    if (!p_Node.contains("at") || !p_Node.contains("size"))
    {
        f_Fail(p_Where, "\"" + name + "\" needs \"at\" and \"size\"");
    }
    const engine::Vec2 at = readPair(p_Node["at"], p_Where + ".at", m_File);
    const engine::Vec2 size = readPair(p_Node["size"], p_Where + ".size", m_File);

    engine::GameObject* object = p_Scene.createObject(name, p_Parent);
    // The file measures from the top-left with y down; UI transforms are relative to the parent with y up.
    object->transform().setLocalPosition(engine::Vec3(at.x - p_ParentAt.x, p_ParentAt.y - at.y, 0.0f));
    object->addComponent<engine::UiRect>()->size = size;
    m_Objects[name] = object;

    if (p_Node.contains("image"))
    {
        const nlohmann::json& spec = p_Node["image"];
        auto* image = object->addComponent<engine::Image>();
        image->sprite = spec.value("sprite", std::string());
        if (spec.contains("color"))
        {
            image->color = f_ParseColor(spec["color"].get<std::string>(), p_Where + ".image.color");
        }
        // A missing "fill" means "none" and leaves the image's fill mode at its default; a
        // misspelt one throws.
        const std::string fill = spec.value("fill", std::string("none"));
        if (fill == "horizontal")
        {
            image->fill = engine::Image::Fill::Horizontal;
        }
        else if (fill == "radial")
        {
            image->fill = engine::Image::Fill::Radial;
        }
        else if (fill != "none")
        {
            f_Fail(p_Where + ".image.fill", "expected \"none\", \"horizontal\" or \"radial\"");
        }
        // Unless the file says otherwise, the image is completely filled and is a raycast target.
        image->fillAmount = spec.value("fillAmount", 1.0f);
        image->raycastTarget = spec.value("raycast", true);
    }
    if (p_Node.contains("label"))
    {
        const nlohmann::json& spec = p_Node["label"];
        auto* label = object->addComponent<engine::Label>();
        label->text = spec.value("text", std::string());
        label->fontSize = spec.value("size", 32);
        label->bold = spec.value("bold", false);
        if (spec.contains("color"))
        {
            label->color = f_ParseColor(spec["color"].get<std::string>(), p_Where + ".label.color");
        }
        // Only "left" and "right" are told apart; every other value centres the text, as does a
        // missing key.
        const std::string align = spec.value("align", std::string("center"));
        label->align = align == "left"    ? engine::Label::Align::Left
                       : align == "right" ? engine::Label::Align::Right
                                          : engine::Label::Align::Center;
    }
    if (p_Node.value("button", false))
    {
        object->addComponent<engine::Button>();
    }
    if (p_Node.contains("animator"))
    {
        const std::string controller = p_Node["animator"].get<std::string>();
        // Without a library every "animator" key fails just like an unknown name, so a layout that
        // uses animators needs p_Controllers.
        const engine::AnimatorController* found = p_Controllers ? p_Controllers->find(controller) : nullptr;
        if (found == nullptr)
        {
            f_Fail(p_Where + ".animator", "unknown animation controller \"" + controller + "\"");
        }
        object->addComponent<engine::Animator>()->setController(found);
    }
    // An inactive node still gets its children built and registered below, so controls inside a
    // hidden panel can be looked up and bound.
    object->setActive(p_Node.value("active", true));

    int child = 0;
    for (const nlohmann::json& node : p_Node.value("children", nlohmann::json::array()))
    {
        // Passes on this node's own file position, because children are written in absolute file
        // coordinates and not as offsets from their parent.
        f_Node(p_Scene, node, object, at, p_Where + ".children[" + std::to_string(child++) + "]",
               p_Controllers);
    }
}

engine::GameObject* UiLayout::f_Object(const std::string& p_Name) const
{
    auto it = m_Objects.find(p_Name);
    if (it == m_Objects.end())
    {
        throw ContentError(m_File + ": no node named \"" + p_Name + "\"");
    }
    return it->second;
}

// Shared by the four typed lookups. A missing node already throws in f_Object; a node without the
// component throws here, and p_Kind tells the layout's author which key to add, as in: node
// "MuteIcon" needs an "image".
template <class T>
static T* typedComponent(const UiLayout& p_Layout, const std::string& p_Name, const char* p_Kind,
                         const std::string& p_File)
{
    T* component = p_Layout.f_Object(p_Name)->template getComponent<T>();
    if (component == nullptr)
    {
        throw ContentError(p_File + ": node \"" + p_Name + "\" needs " + p_Kind);
    }
    return component;
}

engine::Image* UiLayout::f_Image(const std::string& p_Name) const
{
    return typedComponent<engine::Image>(*this, p_Name, "an \"image\"", m_File);
}

engine::Label* UiLayout::f_Label(const std::string& p_Name) const
{
    return typedComponent<engine::Label>(*this, p_Name, "a \"label\"", m_File);
}

engine::Button* UiLayout::f_Button(const std::string& p_Name) const
{
    return typedComponent<engine::Button>(*this, p_Name, "\"button\": true", m_File);
}

engine::Animator* UiLayout::f_Animator(const std::string& p_Name) const
{
    return typedComponent<engine::Animator>(*this, p_Name, "an \"animator\"", m_File);
}

engine::Color UiLayout::f_ParseColor(const std::string& p_Text, const std::string& p_Where)
{
    // The search starts at index 1 to skip the '#'. Once the length and digits have passed,
    // std::stoi below always gets two hex digits and cannot fail.
    const bool shaped = (p_Text.size() == 7 || p_Text.size() == 9) && p_Text[0] == '#' &&
                        p_Text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped)
    {
        throw ContentError(p_Where + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + p_Text +
                           "\"");
    }
    // Each pair of digits becomes a value from 0 to 1. "#FF8000" gives 255/255 = 1.0, 128/255 =
    // about 0.502 and 0.0, with alpha 1.0 because there is no fourth pair; in the nine-character
    // form alpha is read at index 7.
    auto channel = [&](std::size_t at)
    { return static_cast<float>(std::stoi(p_Text.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {channel(1), channel(3), channel(5), p_Text.size() == 9 ? channel(7) : 1.0f};
}

// Always throws. Callers depend on that: the code after a failed check goes on to use the value,
// for example the controller pointer in f_Node, without testing it again.
void UiLayout::f_Fail(const std::string& p_Where, const std::string& p_What) const
{
    throw ContentError(m_File + ": " + p_Where + ": " + p_What);
}
