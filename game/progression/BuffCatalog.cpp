/*
 * Reads the buff file in two stages: readRecords parses and validates everything into plain Record
 * values, and f_Load then builds scene objects from them. Validation ends before the first object
 * is created, so a refused file leaves the scene unchanged. f_Check runs the same reader without a
 * scene and adds a sprite lookup, which f_Load does not do; an unknown sprite name therefore shows
 * up in the check and does not stop a load.
 */
#include "game/progression/BuffCatalog.h"

#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "game/match/ContentError.h"
#include "game/match/ContentReader.h"
#include "game/progression/Buff_GameObject.h"

#include <array>

namespace
{
// Sizes the seen table and bounds the type check; the "0 to 6" in the error text is written by
// hand and must change with it.
constexpr int kTypeCount = 7;

struct Record
{
    Enumerator::UPGRADE_TYPE type;
    std::vector<float> price;
    float value;
    float upgradeValue;
    int level;
    int maxLevel;
    bool applied;
    bool bought;
    std::string sprite;
    std::string desc;
    std::string names;
};

// Returns exactly one record of each type, in file order, or fails at the first problem found.
std::vector<Record> readRecords(const std::string& path)
{
    const nlohmann::json root = ContentReader::f_ReadFile(path);
    const ContentReader file(root, path, "");
    std::vector<Record> records;
    std::array<bool, kTypeCount> seen{};
    for (const ContentReader& item : file.f_Objects("buffs"))
    {
        Record record;
        const int type = item.f_Int("m_UpgradeType");
        // Has to precede both the lookup in seen and the cast to the enum, since a type of -1 or 7
        // would index outside the array.
        if (type < 0 || type >= kTypeCount)
        {
            item.f_Fail("m_UpgradeType", "expected 0 to 6");
        }
        if (seen[static_cast<std::size_t>(type)])
        {
            item.f_Fail("m_UpgradeType", "a second record of type " + std::to_string(type));
        }
        seen[static_cast<std::size_t>(type)] = true;
        record.type = static_cast<Enumerator::UPGRADE_TYPE>(type);
        record.price = item.f_Floats("m_Price");
        record.value = item.f_Float("m_Value");
        record.upgradeValue = item.f_Float("m_UpgradeValue");
        record.level = item.f_Int("m_Level");
        record.maxLevel = item.f_Int("m_MaxLevel");
        record.applied = item.f_Bool("m_Applied");
        record.bought = item.f_Bool("m_Bought");
        record.sprite = item.f_String("m_BuffSprite");
        record.desc = item.f_String("m_Desc");
        record.names = item.f_String("m_Names");
        // Relies on the numeric order of UPGRADE_TYPE: values above FEVERTIME are potions.
        // Buff_GameObject::f_IsPotion names the upgrades instead, so a new type must satisfy both
        // tests.
        const bool potion = type > static_cast<int>(Enumerator::UPGRADE_TYPE::FEVERTIME);
        if (record.price.empty())
        {
            item.f_Fail("m_Price", "expected at least one price");
        }
        // f_GetPrice uses the level as index, so a maximum of 5 needs prices 0 to 4 and none for
        // the maximum itself. A potion passes with a single price. A negative maximum becomes a
        // huge size in the cast and is refused here for upgrades.
        if (!potion && record.price.size() < static_cast<std::size_t>(record.maxLevel))
        {
            item.f_Fail("m_Price", "an upgrade needs a price for every level below m_MaxLevel");
        }
        // This also refuses a negative maximum for potions, because no level can then fit the
        // range.
        if (record.level < 0 || record.level > record.maxLevel)
        {
            item.f_Fail("m_Level", "expected 0 to m_MaxLevel");
        }
        records.push_back(std::move(record));
    }
    // Together with the duplicate check this guarantees one record per type. The error names the
    // list, as no single item is at fault.
    for (int type = 0; type < kTypeCount; ++type)
    {
        if (!seen[static_cast<std::size_t>(type)])
        {
            file.f_Fail("buffs", "no record of type " + std::to_string(type));
        }
    }
    return records;
}
} // namespace

std::string BuffCatalog::f_DefaultPath()
{
    return std::string(SIDESTRIKE_SOURCE_DIR) + "/content/buffs.json";
}

// The returned pointers refer to components attached to the new holder objects, so the vector does
// not own them.
std::vector<Buff_GameObject*> BuffCatalog::f_Load(engine::Scene& p_Scene, engine::GameObject* p_Parent,
                                                  const std::string& p_Path)
{
    const std::vector<Record> records = readRecords(p_Path);
    std::vector<Buff_GameObject*> buffs;
    for (const Record& record : records)
    {
        engine::GameObject* holder = p_Scene.createObject("Buff_" + record.names, p_Parent);
        Buff_GameObject* buff = holder->addComponent<Buff_GameObject>();
        buff->m_UpgradeType = record.type;
        buff->m_Price = record.price;
        buff->m_Value = record.value;
        buff->m_UpgradeValue = record.upgradeValue;
        buff->m_Level = record.level;
        buff->m_MaxLevel = record.maxLevel;
        buff->m_Applied = record.applied;
        buff->m_Bought = record.bought;
        buff->m_BuffSprite = record.sprite;
        buff->m_Desc = record.desc;
        buff->m_Names = record.names;
        buffs.push_back(buff);
    }
    return buffs;
}

// An empty result means no problem was found. Unknown sprites are all collected, but a reading
// error ends the check at once and is then the only entry.
std::vector<std::string> BuffCatalog::f_Check(const std::string& p_Path, const engine::SpriteLibrary& p_Sprites)
{
    std::vector<std::string> problems;
    try
    {
        const std::vector<Record> records = readRecords(p_Path);
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            if (!p_Sprites.has(records[i].sprite))
            {
                // The index matches the position in the file because readRecords keeps the file
                // order.
                problems.push_back(p_Path + ": buffs[" + std::to_string(i) + "].m_BuffSprite: unknown sprite \"" +
                                   records[i].sprite + "\"");
            }
        }
    }
    catch (const ContentError& error)
    {
        problems.emplace_back(error.what());
    }
    return problems;
}
