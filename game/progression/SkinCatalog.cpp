/*
 * Builds the wardrobe records from a JSON file. readSkins parses and checks each entry, dangling
 * looks up the controller and clip names in the two libraries, and f_Load creates scene objects
 * only once both have passed. f_Check runs the same two steps without touching a scene and returns
 * the problems as text. The file's order is kept throughout, so a record's index equals its m_ID.
 */
#include "game/progression/SkinCatalog.h"

#include "engine/animation/ControllerLibrary.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Scene.h"
#include "game/match/ContentError.h"
#include "game/match/ContentReader.h"
#include "game/progression/Clothes_Scriptable.h"

namespace
{
// A skin between parsing and creation. The controller and clips are still names here, while the
// matching pointers in values stay empty until f_Load resolves them.
struct Skin
{
    std::string name;
    Clothes_Scriptable values;
    std::string controller;
    std::vector<std::string> hitAudio;
};

std::vector<Skin> readSkins(const std::string& path)
{
    const nlohmann::json root = ContentReader::f_ReadFile(path);
    const ContentReader file(root, path, "");
    std::vector<Skin> skins;
    const std::vector<ContentReader> items = file.f_Objects("skins");
    if (items.empty())
    {
        file.f_Fail("skins", "expected at least one skin");
    }
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const ContentReader& item = items[i];
        Skin skin;
        Clothes_Scriptable& values = skin.values;
        skin.name = item.f_String("name");
        values.m_ID = item.f_Int("m_ID");
        // The second entry, at index 1, must carry m_ID 1; a gap, duplicate or swapped entry is
        // reported, because the equipped number indexes this list.
        if (values.m_ID != static_cast<int>(i))
        {
            item.f_Fail("m_ID", "expected " + std::to_string(i) + ", the skin's place in the list");
        }
        values.m_Locked = item.f_Bool("m_Locked");
        values.m_ComingSoon = item.f_Bool("m_ComingSoon");
        values.m_Price = item.f_Float("m_Price");
        values.m_FragPrice = item.f_Int("m_FragPrice");
        const int tier = item.f_Int("m_Type");
        // Checked before the cast, which would accept a number that names no tier.
        if (tier < 0 || tier > 3)
        {
            item.f_Fail("m_Type", "expected a fragment tier 0 to 3");
        }
        values.m_Type = static_cast<Enumerator::FRAGMENT_TYPE>(tier);
        skin.controller = item.f_String("m_Animator");
        values.m_IdleFXId = item.f_Int("m_IdleFXId");
        values.m_TapFXId = item.f_Int("m_TapFXId");
        values.m_MaxHit = item.f_Int("m_MaxHit");
        // A cycle needs at least one position. The minimum also matters for the conversion to
        // std::size_t below, where a negative number would become a huge one.
        if (values.m_MaxHit < 1)
        {
            item.f_Fail("m_MaxHit", "expected at least 1");
        }
        values.m_DescriptionLore = item.f_String("m_DescriptionLore");
        values.m_DescEffect = item.f_String("m_DescEffect");
        skin.hitAudio = item.f_Strings("m_HitAudio");
        values.m_IsCrimson = item.f_Bool("m_IsCrimson");
        values.m_IsAndroid = item.f_Bool("m_IsAndroid");
        values.m_IsGrandMaster = item.f_Bool("m_IsGrandMaster");
        if (skin.hitAudio.empty())
        {
            item.f_Fail("m_HitAudio", "expected at least one clip");
        }
        // The Android and Grand Master strikes play the clip of each position of the cycle.
        if ((values.m_IsAndroid || values.m_IsGrandMaster) && skin.hitAudio.size() < static_cast<std::size_t>(values.m_MaxHit))
        {
            // An Android skin with m_MaxHit 4 and three clips ends up here; a skin with neither
            // flag passes with a single clip.
            item.f_Fail("m_HitAudio", "a cycle-bound skin needs one clip per position of its m_MaxHit cycle");
        }
        skins.push_back(std::move(skin));
    }
    return skins;
}

std::vector<std::string> dangling(const std::string& path, const std::vector<Skin>& skins,
                                  const engine::ClipLibrary& clips, const engine::ControllerLibrary& controllers)
{
    // Collects every unresolved name instead of stopping at the first, so f_Check can list them
    // together.
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < skins.size(); ++i)
    {
        const std::string where = path + ": skins[" + std::to_string(i) + "].";
        if (controllers.find(skins[i].controller) == nullptr)
        {
            problems.push_back(where + "m_Animator: unknown controller \"" + skins[i].controller + "\"");
        }
        for (const std::string& clip : skins[i].hitAudio)
        {
            if (!clips.has(clip))
            {
                problems.push_back(where + "m_HitAudio: unknown clip \"" + clip + "\"");
            }
        }
    }
    return problems;
}
} // namespace

std::string SkinCatalog::f_DefaultPath()
{
    // The directory comes from a macro, so the path is fixed at compile time and not looked up at
    // run time.
    return std::string(SIDESTRIKE_SOURCE_DIR) + "/content/skins.json";
}

std::vector<Clothes_Scriptable*> SkinCatalog::f_Load(engine::Scene& p_Scene, engine::GameObject* p_Parent,
                                                     const std::string& p_Path, const engine::ClipLibrary& p_Clips,
                                                     const engine::ControllerLibrary& p_Controllers)
{
    const std::vector<Skin> skins = readSkins(p_Path);
    const std::vector<std::string> problems = dangling(p_Path, skins, p_Clips, p_Controllers);
    if (!problems.empty())
    {
        // Thrown before the first createObject, so an unknown name leaves no half-built wardrobe
        // in the scene. The error carries just the first problem.
        throw ContentError(problems.front());
    }
    std::vector<Clothes_Scriptable*> records;
    for (const Skin& skin : skins)
    {
        engine::GameObject* holder = p_Scene.createObject("Skin_" + skin.name, p_Parent);
        Clothes_Scriptable* record = holder->addComponent<Clothes_Scriptable>(skin.values);
        record->m_Animator = p_Controllers.find(skin.controller);
        for (const std::string& clip : skin.hitAudio)
        {
            // Clips keep the file's order, which the cycle-bound skins need to match clip and hit
            // position.
            record->m_HitAudio.push_back(p_Clips.find(clip));
        }
        records.push_back(record);
    }
    return records;
}

std::vector<std::string> SkinCatalog::f_Check(const std::string& p_Path, const engine::ClipLibrary& p_Clips,
                                              const engine::ControllerLibrary& p_Controllers)
{
    try
    {
        return dangling(p_Path, readSkins(p_Path), p_Clips, p_Controllers);
    }
    catch (const ContentError& error)
    {
        // A failure while reading ends the check with this one message, since names are looked up
        // only after the whole file has been read.
        return {error.what()};
    }
}
