/*
 * Checks the two JSON files behind the scene's screens and effects without building anything. Each
 * file is read, then walked as a tree with a visitor that picks out the keys naming sprites,
 * controllers or nodes. Findings are collected in the ContentCheck instead of thrown, so one run
 * can list many problems, and a file that fails to load does not stop the check of the other.
 */
#include "scenes/SceneContentCheck.h"

#include "engine/animation/ControllerLibrary.h"
#include "engine/app/ContentCheck.h"
#include "engine/render/SpriteLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace
{
// Every node name the main scene looks up in the layout.
const char* const kWiredNodes[] = {"GamePlayUI",
                                   "HpUI",
                                   "GameOverUI",
                                   "ContinueMenu",
                                   "MainMenu",
                                   "HowToPlay",
                                   "UpgradePanel",
                                   "LoadingScreen",
                                   "TapSurface",
                                   "PauseButton",
                                   "PausePanel",
                                   "ResumeButton",
                                   "HomeButton",
                                   "PlayButton",
                                   "ContinueAcceptButton",
                                   "ContinueDeclineButton",
                                   "MuteButton",
                                   "MuteIcon",
                                   "ScoreText",
                                   "ComboText",
                                   "ComboGroup",
                                   "BerryText",
                                   "NormalBar",
                                   "NormalFill",
                                   "FeverBar",
                                   "FeverFill",
                                   "ContinueRing",
                                   "HPIcon0",
                                   "HPIcon1",
                                   "HPIcon2",
                                   "HPIcon3",
                                   "HPIcon4"};

// On false the problem has already been reported and the caller just skips the file. p_Out may
// then hold a discarded or non-object value and must not be used.
bool readJson(engine::ContentCheck& p_Check, const char* p_File, nlohmann::json& p_Out)
{
    std::ifstream in(p_Check.contentDir() / p_File);
    if (!in)
    {
        p_Check.problem(p_File, "cannot be read");
        return false;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of throwing. The
    // root must be an object; a file holding a bare array is reported too.
    p_Out = nlohmann::json::parse(in, nullptr, false);
    if (p_Out.is_discarded() || !p_Out.is_object())
    {
        p_Check.problem(p_File, "is not a JSON object");
        return false;
    }
    return true;
}

// Walks a JSON tree, calling p_Visit(key, value, path) for every member.
template <class F> void walk(const nlohmann::json& p_Node, const std::string& p_Path, F&& p_Visit)
{
    if (p_Node.is_object())
    {
        for (auto it = p_Node.begin(); it != p_Node.end(); ++it)
        {
            // The member is visited before its children. Paths grow from an empty root, so a
            // nested sprite may be reported as ".canvases[0].children[2].image.sprite".
            p_Visit(it.key(), it.value(), p_Path + "." + it.key());
            walk(it.value(), p_Path + "." + it.key(), p_Visit);
        }
    }
    else if (p_Node.is_array())
    {
        // Array elements have no key and are not visited themselves; only members of objects
        // inside them are. Lists of plain strings therefore have to be handled by the visitor at
        // the key that holds the list.
        for (std::size_t i = 0; i < p_Node.size(); ++i)
        {
            walk(p_Node[i], p_Path + "[" + std::to_string(i) + "]", p_Visit);
        }
    }
}

// Values that are not strings and empty strings pass without a report. UiLayout gives an image
// without a "sprite" key an empty id as well, so empty counts as no sprite here.
void checkSprite(engine::ContentCheck& p_Check, const char* p_File, const nlohmann::json& p_Value,
                 const std::string& p_Path)
{
    if (p_Value.is_string() && !p_Value.get<std::string>().empty() &&
        !p_Check.sprites().has(p_Value.get<std::string>()))
    {
        p_Check.problem(p_File, p_Path + ": unknown sprite \"" + p_Value.get<std::string>() + "\"");
    }
}
} // namespace

void SceneContentCheck::f_Check(engine::ContentCheck& p_Check)
{
    nlohmann::json layout;
    if (readJson(p_Check, "layout.json", layout))
    {
        // Filled during the walk and compared only afterwards, since a wired node may stand
        // anywhere in the tree, at any depth.
        std::set<std::string> names;
        walk(layout, "",
             [&](const std::string& p_Key, const nlohmann::json& p_Value, const std::string& p_Path)
             {
                 if (p_Key == "sprite")
                 {
                     checkSprite(p_Check, "layout.json", p_Value, p_Path);
                 }
                 else if (p_Key == "animator" && p_Value.is_string() &&
                          p_Check.controllers().find(p_Value.get<std::string>()) == nullptr)
                 {
                     p_Check.problem("layout.json", p_Path + ": unknown animation controller \"" +
                                                        p_Value.get<std::string>() + "\"");
                 }
                 else if (p_Key == "name" && p_Value.is_string())
                 {
                     names.insert(p_Value.get<std::string>());
                 }
             });
        // The list goes beyond the lookups in MainScene.cpp: "PlayButton" and
        // "ContinueAcceptButton" are bound by the core loop. A name newly wired in code needs an
        // entry here to be covered.
        for (const char* wired : kWiredNodes)
        {
            if (names.count(wired) == 0)
            {
                p_Check.problem("layout.json",
                                std::string("no node named \"") + wired + "\", which the scene wires");
            }
        }
    }
    nlohmann::json effects;
    if (readJson(p_Check, "effects.json", effects))
    {
        walk(effects, "",
             [&](const std::string& p_Key, const nlohmann::json& p_Value, const std::string& p_Path)
             {
                 // These keys count as sprite ids only when they hold a string. When one of them
                 // holds an object or array, nothing is checked at this level and the walk goes on
                 // into it.
                 const bool spriteKey =
                     p_Key == "sprite" || p_Key == "strike" || p_Key == "fever" || p_Key == "hero";
                 if (spriteKey && p_Value.is_string())
                 {
                     checkSprite(p_Check, "effects.json", p_Value, p_Path);
                 }
                 else if ((p_Key == "sprites" || p_Key == "android" || p_Key == "ninja") &&
                          p_Value.is_array())
                 {
                     // The walk would pass over the bare strings in these lists, so each element
                     // is checked here, with its index added to the path: the third entry of
                     // "sprites" is reported as "sprites[2]".
                     for (std::size_t i = 0; i < p_Value.size(); ++i)
                     {
                         checkSprite(p_Check, "effects.json", p_Value[i],
                                     p_Path + "[" + std::to_string(i) + "]");
                     }
                 }
             });
    }
}
