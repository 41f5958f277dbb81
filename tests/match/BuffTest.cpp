// Buff records and upgrade arithmetic: totals, descriptions, and the two tuning windows.
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/match/GameManager_Manager.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/PotionWindow_GameObject.h"
#include "game/progression/UpgradeWindow_GameObject.h"
#include "tests/match/MatchFixture.h"

#include <gtest/gtest.h>

using Enumerator::UPGRADE_TYPE;

TEST(Buff, TotalsAndDescriptions)
{
    struct Case
    {
        UPGRADE_TYPE type;
        float value;
        float upgrade;
        int level;
        int maxLevel;
        const char* expected;
    };
    // The text shows the total after the next purchase, value + upgrade x (level + 1): 1 + 0.5 x 3
    // gives "2.5X". HPGAIN puts a minus before it, and FEVERTIME shows ten times the total, so 1 +
    // 0.25 x 2 = 1.5 becomes "15%". An upgrade at its maximum shows "MAX LEVEL" instead. Potions
    // keep the bare stem, even REVIVE at level 3 of 3.
    const Case cases[] = {
        {UPGRADE_TYPE::SCORE, 1.0f, 0.5f, 2, 5, "Stem 2.5X"},
        {UPGRADE_TYPE::SCORE, 1.0f, 0.1f, 0, 10, "Stem 1.1X"},
        {UPGRADE_TYPE::HPGAIN, 0.0f, 1.0f, 2, 10, "Stem -3"},
        {UPGRADE_TYPE::FEVERTIME, 1.0f, 0.25f, 1, 4, "Stem 15%"},
        {UPGRADE_TYPE::FEVERTIME, 0.0f, 0.1f, 0, 10, "Stem 1%"},
        {UPGRADE_TYPE::SCORE, 1.0f, 0.5f, 5, 5, "MAX LEVEL"},
        {UPGRADE_TYPE::HPGAIN, 0.0f, 1.0f, 10, 10, "MAX LEVEL"},
        {UPGRADE_TYPE::BARRIER, 2.0f, 0.0f, 0, 0, "Stem"},
        {UPGRADE_TYPE::REVIVE, 1.0f, 0.0f, 3, 3, "Stem"},
        {UPGRADE_TYPE::ACCURACY, 1.0f, 0.0f, 7, 0, "Stem"},
        {UPGRADE_TYPE::FEVERGAIN, 1.5f, 0.0f, 0, 0, "Stem"},
    };
    for (const Case& c : cases)
    {
        // The record stands on its own without a scene, so these methods must work from its fields
        // alone.
        Buff_GameObject buff;
        buff.m_UpgradeType = c.type;
        buff.m_Value = c.value;
        buff.m_UpgradeValue = c.upgrade;
        buff.m_Level = c.level;
        buff.m_MaxLevel = c.maxLevel;
        buff.m_Desc = "Stem";
        EXPECT_EQ(buff.f_GetDesc(), c.expected) << static_cast<int>(c.type) << " level " << c.level;
        // The numeric order of UPGRADE_TYPE matters: values below 3 are upgrades, and 3 and above
        // are potions.
        EXPECT_EQ(buff.f_IsPotion(), static_cast<int>(c.type) >= 3);
    }
    Buff_GameObject score;
    score.m_Value = 1.0f;
    score.m_UpgradeValue = 0.5f;
    score.m_Level = 2;
    // The price is picked by the current level, so level 2 reads the third entry, 30.
    score.m_Price = {10.0f, 20.0f, 30.0f};
    // The current total is 1 + 0.5 x 2 = 2, and the next one adds another 0.5.
    EXPECT_FLOAT_EQ(score.f_GetTotalMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(score.f_GetNextTotalMultiplier(), 2.5f);
    EXPECT_FLOAT_EQ(score.f_GetPrice(), 30.0f);
    float sum = 1.0f;
    // f_ApplyValue changes the variable passed to it. It ends at 2, so the total of 2 is not added
    // on top of the starting 1.
    score.f_ApplyValue(sum);
    EXPECT_FLOAT_EQ(sum, 2.0f);
}

TEST(TuningWindow, TheUpgradeWindowEditsTheRecordAndShowsTheTotalWithTwoDecimals)
{
    MatchFixture f;
    Buff_GameObject* score = f.buff(0);
    engine::Scene& s = *f.scene;
    engine::GameObject* window = s.createObject("UpgradeWindow");
    auto* tuning = window->addComponent<UpgradeWindow_GameObject>();
    // The record and the fields are assigned before the first frame, because that frame fills the
    // texts from them.
    tuning->m_BuffDetails = score;
    tuning->m_BaseValue = s.createObject("Base", window)->addComponent<engine::InputField>();
    tuning->m_ValuePerUpgrade = s.createObject("Per", window)->addComponent<engine::InputField>();
    tuning->m_Level = s.createObject("Level", window)->addComponent<engine::InputField>();
    tuning->m_TotalMultiplier = s.createObject("Total", window)->addComponent<engine::Label>();
    f.frames(1);
    EXPECT_EQ(tuning->m_BaseValue->text, "1");
    EXPECT_EQ(tuning->m_ValuePerUpgrade->text, "0.1");
    EXPECT_EQ(tuning->m_Level->text, "0");
    EXPECT_EQ(tuning->m_TotalMultiplier->text, "1.00");

    tuning->f_SetValue("2");
    tuning->f_SetUpgradeValue("0.25");
    tuning->f_SetLevelValue("3");
    // The total label is checked after another frame: 2 + 0.25 x 3 = 2.75.
    f.frames(1);
    EXPECT_EQ(tuning->m_TotalMultiplier->text, "2.75");

    struct Bad
    {
        // A pointer to member lets one loop drive all three setters, which share this signature.
        void (UpgradeWindow_GameObject::*set)(const std::string&);
        const char* text;
    };
    // The whole text has to be a number of the right kind: "0.5x" is refused despite its numeric
    // start, "3.5" because a level is a whole number, and the empty text too.
    const Bad bad[] = {{&UpgradeWindow_GameObject::f_SetValue, "two"},
                       {&UpgradeWindow_GameObject::f_SetUpgradeValue, "0.5x"},
                       {&UpgradeWindow_GameObject::f_SetLevelValue, "3.5"},
                       {&UpgradeWindow_GameObject::f_SetLevelValue, ""}};
    for (const Bad& b : bad)
    {
        // Clearing the log each time ties the single expected entry to the setter about to be
        // called.
        f.log.clear();
        (tuning->*b.set)(b.text);
        EXPECT_EQ(f.log.entries().size(), 1u) << b.text;
    }
    EXPECT_EQ(tuning->m_BaseValue->text, "two") << "the field shows what was typed";
    EXPECT_FLOAT_EQ(score->m_Value, 2.0f) << "the record keeps its value";
    EXPECT_FLOAT_EQ(score->m_UpgradeValue, 0.25f);
    EXPECT_EQ(score->m_Level, 3);

    // Despite its name, f_GetValue writes the text into the field and leaves the record alone.
    tuning->f_GetValue("9");
    EXPECT_EQ(tuning->m_BaseValue->text, "9");
    EXPECT_FLOAT_EQ(score->m_Value, 2.0f);
}

TEST(TuningWindow, ThePotionWindowPutsTheRecordIntoThePotionListAndTakesItOut)
{
    MatchFixture f;
    Buff_GameObject* barrier = f.buff(4);
    engine::Scene& s = *f.scene;
    engine::GameObject* window = s.createObject("PotionWindow");
    auto* tuning = window->addComponent<PotionWindow_GameObject>();
    tuning->m_BuffDetails = barrier;
    tuning->m_BaseValue = s.createObject("Base", window)->addComponent<engine::InputField>();
    tuning->m_Apply = s.createObject("Apply", window)->addComponent<engine::Button>();
    tuning->m_DisApply = s.createObject("DisApply", window)->addComponent<engine::Button>();
    // The first frame copies the record's value, 2, into the field.
    f.frames(1);
    EXPECT_EQ(tuning->m_BaseValue->text, "2");
    tuning->f_Apply();
    // Comparing the whole list proves that the record was added exactly once.
    EXPECT_EQ(f.game->m_ListPotion, std::vector<Buff_GameObject*>{barrier});
    // Only one of the two buttons is active at a time, following whether the potion is in the
    // list.
    EXPECT_FALSE(tuning->m_Apply->gameObject()->activeSelf());
    EXPECT_TRUE(tuning->m_DisApply->gameObject()->activeSelf());
    EXPECT_FALSE(barrier->m_Applied) << "the window changes only the list";
    // A valid number reaches the record even while the potion is applied; the bad text after it
    // leaves the 3 in place.
    tuning->f_SetValue("3");
    EXPECT_FLOAT_EQ(barrier->m_Value, 3.0f);
    tuning->f_SetValue("lots");
    EXPECT_FLOAT_EQ(barrier->m_Value, 3.0f);
    tuning->f_DisApply();
    EXPECT_TRUE(f.game->m_ListPotion.empty());
    EXPECT_TRUE(tuning->m_Apply->gameObject()->activeSelf());
}
