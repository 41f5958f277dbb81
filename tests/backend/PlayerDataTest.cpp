// Player data through the real client: the potion and skin codecs in both directions, one write per key with
// its own reload, stored values the game did not write, and the small codecs of the data layer.
#include "BackendFixture.h"
#include "game/backend/DataParser.h"
#include "game/backend/PlayerData_Manager.h"
#include "game/backend/SerializableDictionary.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/Clothes_Scriptable.h"
#include "game/progression/PowerupCheckmark_Gameobject.h"
#include "game/progression/PowerupUI_Manager.h"
#include "game/progression/Wardobe_Manager.h"

#include <algorithm>

namespace
{
// Checks how potions, skins and avatar flags become short stored texts and turn back into game
// state. Most tests change game objects or write a raw text, send it through the player data
// manager, wait for the reload, and then compare both the loaded key map and the objects the
// reload touched. The lookup helpers answer null, "(absent)" or false for a missing item, so the
// failure shows up in the test's own checks. The digit codec is called directly on the parser, and
// the dictionary test at the end needs no running game.
Buff_GameObject* potion(Enumerator::UPGRADE_TYPE p_Type)
{
    for (PowerupCheckmark_Gameobject* row : PowerupUI_Manager::m_Instance->m_Potions)
    {
        if (row->m_BuffType->m_UpgradeType == p_Type)
        {
            return row->m_BuffType;
        }
    }
    return nullptr;
}

// Reads the game's copy from its last load, not the service, so a reload has to finish before the
// result means anything. The "(absent)" text keeps a missing key apart from one stored with an
// empty value.
std::string stored(const char* p_Key)
{
    const c_Data& data = PlayerData_Manager::m_Instance->m_PlayerDataList.Data;
    const auto found = data.find(p_Key);
    return found == data.end() ? std::string("(absent)") : found->second.Value;
}

// Compares pointers: the list must hold this very potion object, not an equal one.
bool inMatchList(const Buff_GameObject* p_Buff)
{
    const auto& list = GameManager_Manager::m_Instance->m_ListPotion;
    return std::find(list.begin(), list.end(), p_Buff) != list.end();
}
} // namespace

class PlayerDataTest : public BackendFixture
{
protected:
    void SetUp() override
    {
        launch();
        settle();
    }

    // The reloads of several writes may answer in any order; one more read shows what the backend holds.
    void reload()
    {
        // Lets the pending writes and their reloads finish first, so that the read below is the
        // last to answer.
        settle();
        PlayerData_Manager::m_Instance->f_GetPlayerData();
        settle();
    }
};

TEST_F(PlayerDataTest, ANewAccountHasNoKeysAndKeepsItsStartFlags)
{
    EXPECT_TRUE(PlayerData_Manager::m_Instance->m_PlayerDataList.Data.empty());
    EXPECT_TRUE(GameManager_Manager::m_Instance->m_ListPotion.empty());
    ASSERT_EQ(PowerupUI_Manager::m_Instance->m_Potions.size(), 4u);
    for (PowerupCheckmark_Gameobject* row : PowerupUI_Manager::m_Instance->m_Potions)
    {
        EXPECT_FALSE(row->m_BuffType->m_Bought);
        EXPECT_FALSE(row->m_CheckMark->activeSelf());
    }
    EXPECT_TRUE(logged("PlayerDatas"));
}

TEST_F(PlayerDataTest, PotionsSaveAsTwoCharactersAndLoadBack)
{
    Buff_GameObject* barrier = potion(Enumerator::UPGRADE_TYPE::BARRIER);
    Buff_GameObject* revive = potion(Enumerator::UPGRADE_TYPE::REVIVE);
    Buff_GameObject* accuracy = potion(Enumerator::UPGRADE_TYPE::ACCURACY);
    ASSERT_TRUE(barrier && revive && accuracy);
    // The first stored character is the bought flag and the second the applied flag: barrier
    // becomes "11", revive "10" and the untouched accuracy "00".
    barrier->m_Bought = true;
    barrier->m_Applied = true;
    revive->m_Bought = true;
    const int before = client().inFlight();
    PowerupUI_Manager::m_Instance->f_SaveDataPotion();
    // Each of the four potions goes out as its own write, changed or not. The count is taken
    // before a frame runs, while all of them are still unanswered.
    EXPECT_EQ(client().inFlight(), before + 4);
    reload();
    EXPECT_EQ(stored("BARRIER"), "11");
    EXPECT_EQ(stored("REVIVE"), "10");
    EXPECT_EQ(stored("ACCURACY"), "00");
    EXPECT_EQ(stored("FEVERGAIN"), "00");
    EXPECT_TRUE(inMatchList(barrier));
    // Bought alone is not enough: with "10" revive stays out, since the list follows the applied
    // flag.
    EXPECT_FALSE(inMatchList(revive));
    EXPECT_EQ(GameManager_Manager::m_Instance->m_ListPotion.size(), 1u);
    // The reload re-applied the worn potion to the hero.
    EXPECT_GT(Player_GameObject::m_Instance->m_BarrierCount, 0);

    // A value the game never writes itself: not bought, yet worn.
    PlayerData_Manager::m_Instance->f_UpdatePlayerAvatarList("ACCURACY", "01");
    settle();
    // The two characters are decoded independently, so "01" clears bought and still sets applied.
    EXPECT_FALSE(accuracy->m_Bought);
    EXPECT_TRUE(accuracy->m_Applied);
    EXPECT_TRUE(inMatchList(accuracy));
    // The check mark sits on the row, not on the potion, so the row is searched by its potion. It
    // is sure to be found, because accuracy came from this same list.
    const auto row = std::find_if(PowerupUI_Manager::m_Instance->m_Potions.begin(),
                                  PowerupUI_Manager::m_Instance->m_Potions.end(),
                                  [accuracy](auto* p_Row) { return p_Row->m_BuffType == accuracy; });
    EXPECT_TRUE((*row)->m_CheckMark->activeSelf());

    // Consumed potions are stored as 00 and leave the match list on reload.
    PowerupUI_Manager::m_Instance->f_ResetPot();
    // Only barrier's bought flag is cleared by hand. Accuracy goes from "01" to "00" through
    // f_ResetPot, which takes off the applied flag.
    barrier->m_Bought = false;
    PowerupUI_Manager::m_Instance->f_SaveDataPotion();
    reload();
    EXPECT_EQ(stored("BARRIER"), "00");
    EXPECT_EQ(stored("ACCURACY"), "00");
    EXPECT_TRUE(GameManager_Manager::m_Instance->m_ListPotion.empty());
}

TEST_F(PlayerDataTest, SkinsSaveEquippedAndOwnershipAndLoadBack)
{
    Wardobe_Manager& wardrobe = *Wardobe_Manager::m_Instance;
    // Indexes 0 and 2 are used below, so a shorter wardrobe has to end the test here.
    ASSERT_GE(wardrobe.m_Clothes.size(), 3u);
    wardrobe.m_Clothes[0]->m_Locked = false;
    wardrobe.m_Clothes[2]->m_Locked = false;
    Player_Manager::m_Instance->m_EquipedClothes = 2;
    wardrobe.f_SaveSkinData();
    reload();
    std::string expected;
    for (const Clothes_Scriptable* skin : wardrobe.m_Clothes)
    {
        // One character per skin in wardrobe order, "1" for owned and "0" for locked.
        expected += skin->m_Locked ? '0' : '1';
    }
    EXPECT_EQ(stored("EquippedSkin"), "2");
    EXPECT_EQ(stored("SkinList"), expected);
    // Pins the derived text to known values: skins 0 and 2 were unlocked above, and skin 1 has to
    // be locked from the start.
    EXPECT_EQ(expected.substr(0, 3), "101");
    // The hero's hit limit comes from skin 2, so equipping reached the hero and not just the
    // stored number.
    EXPECT_EQ(Player_GameObject::m_Instance->m_MaxHit, wardrobe.m_Clothes[2]->m_MaxHit);

    // Any character but "0" owns; skins past the text keep their state.
    wardrobe.m_Clothes[2]->m_Locked = true;
    // In "02" the "0" locks skin 0 and the "2" unlocks skin 1. Skin 2 has no character and keeps
    // the lock set just before.
    PlayerData_Manager::m_Instance->f_UpdatePlayerAvatarList("SkinList", "02");
    settle();
    EXPECT_TRUE(wardrobe.m_Clothes[0]->m_Locked);
    EXPECT_FALSE(wardrobe.m_Clothes[1]->m_Locked);
    EXPECT_TRUE(wardrobe.m_Clothes[2]->m_Locked);

    // A stored skin number the wardrobe does not have is reported and leaves the equipped skin on.
    PlayerData_Manager::m_Instance->f_UpdatePlayerAvatarList("EquippedSkin", "99");
    settle();
    EXPECT_EQ(Player_Manager::m_Instance->m_EquipedClothes, 2);
    EXPECT_TRUE(logged("the stored equipped skin \"99\""));
}

TEST_F(PlayerDataTest, AvatarDataWritesBothKeysWithoutTheOverlay)
{
    PlayerData_Manager::m_Instance->f_UpdatePlayerAvatarData(3, 8);
    // Checked before settle, while the writes are unanswered; later the overlay could be off
    // simply because they had finished.
    EXPECT_FALSE(object("LoadingScreen")->activeSelf());
    settle();
    EXPECT_EQ(stored("CLOTHES"), "3");
    EXPECT_EQ(stored("PANTS"), "8");
    EXPECT_EQ(PlayerData_Manager::m_Instance->m_PlayerDataList.Data.at("PANTS").Permission, "Public");
}

TEST_F(PlayerDataTest, DigitStringCodec)
{
    DataParser& parser = *DataParser::m_Instance;
    parser.m_PlayerAvatarList = {true, false, true};
    EXPECT_EQ(parser.f_AvatarListDataToString(), "101");
    parser.m_PlayerAvatarList = {false, false, false, true};
    // Three digits against four entries: the first three are replaced and the fourth stays true.
    parser.f_AvatarListStringToData("101");
    EXPECT_EQ(parser.m_PlayerAvatarList, (std::vector<bool>{true, false, true, true}));
    // "2" and "9" both count as true, so the result is false, true, true, false.
    parser.f_AvatarListStringToData("0290");
    EXPECT_EQ(parser.m_PlayerAvatarList, (std::vector<bool>{false, true, true, false}));
    // The fifth digit has no entry. The first four are applied, the list does not grow, and the
    // mismatch is logged.
    parser.f_AvatarListStringToData("11111");
    EXPECT_EQ(parser.m_PlayerAvatarList, (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(logged("has 5 entries but the list holds 4"));
    parser.m_PlayerAvatarList.clear();
    EXPECT_EQ(parser.f_AvatarListDataToString(), "");
}

TEST(SerializableDictionaryTest, ListsRoundTripAndMismatchedListsAreAnError)
{
    SerializableDictionary<std::string, int> saved;
    saved["b"] = 2;
    saved["a"] = 1;
    saved["c"] = 3;
    // Fills the key and value lists from the map, so it has to run before f_Keys and f_Values are
    // read.
    saved.f_OnBeforeSerialize();
    SerializableDictionary<std::string, int> loaded;
    // This entry must vanish: loading replaces the contents instead of merging into them.
    loaded["stale"] = 9;
    loaded.f_SetStored(saved.f_Keys(), saved.f_Values());
    loaded.f_OnAfterDeserialize();
    EXPECT_EQ(std::vector(loaded.begin(), loaded.end()), std::vector(saved.begin(), saved.end()));

    loaded.f_SetStored({"x", "y"}, {1});
    try
    {
        loaded.f_OnAfterDeserialize();
        // Reached only if nothing was thrown; FAIL then leaves the test body.
        FAIL() << "lists of different lengths must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(),
                     "there are 2 keys and 1 values after deserialization. Make sure that both key and "
                     "value types are serializable.");
    }
    // A refused load leaves nothing behind, neither the three entries from the earlier load nor a
    // part of the new lists.
    EXPECT_TRUE(loaded.empty());
}
