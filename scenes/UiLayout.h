#pragma once
// Builds the user interface from content/layout.json: canvases and a tree of nodes, each with a name, a
// centre and a size in reference-canvas pixels (measured from the canvas top-left, y down), and optionally an
// image, a label, a button and an animation controller. The scene then wires controls by node name; a name
// the file lacks is a ContentError naming the file and the node, so moving or restyling a control needs no
// recompile.
#include "engine/core/Vec.h"

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace engine
{
class Animator;
class Button;
class ControllerLibrary;
class GameObject;
class Image;
class Label;
class Scene;
} // namespace engine

class UiLayout
{
public:
    // Reads and builds the whole file into the scene; bad input throws ContentError.
    static UiLayout f_Build(engine::Scene& p_Scene, const std::string& p_Path,
                            const engine::ControllerLibrary* p_Controllers);

    engine::GameObject* f_Object(const std::string& p_Name) const;
    engine::Image* f_Image(const std::string& p_Name) const;
    engine::Label* f_Label(const std::string& p_Name) const;
    engine::Button* f_Button(const std::string& p_Name) const;
    engine::Animator* f_Animator(const std::string& p_Name) const;

    // "#RRGGBB" or "#RRGGBBAA"; anything else is a ContentError.
    static engine::Color f_ParseColor(const std::string& p_Text, const std::string& p_Where);

private:
    void f_Node(engine::Scene& p_Scene, const nlohmann::json& p_Node, engine::GameObject* p_Parent,
                engine::Vec2 p_ParentAt, const std::string& p_Where,
                const engine::ControllerLibrary* p_Controllers);
    [[noreturn]] void f_Fail(const std::string& p_Where, const std::string& p_What) const;

    std::string m_File;
    std::unordered_map<std::string, engine::GameObject*> m_Objects;
};
