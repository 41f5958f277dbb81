// Strike effects: each call restarts exactly one strike effect, at most one hero effect and the wood effect
// of the struck side, chosen by the equipped skin's tap-effect number and the fever flag, and leaves the
// other side alone.
#include "PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "game/presentation/FX_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Clothes_Scriptable.h"
#include "game/progression/Wardobe_Manager.h"

#include <map>

namespace
{

// Counts the (re)starts of an effect object.
class StartCounter : public engine::Behaviour<StartCounter>
{
public:
    // Switching on an object that is already active does not enable it again, so the count rises
    // only when an effect is switched off and on, which is what a restart needs.
    int m_Starts = 0;
    void onEnable() override { ++m_Starts; }
};

class FxTest : public PresentationFixture
{
protected:
    void SetUp() override
    {
        engine::GameObject* managers = scene().createObject("Managers");
        fx_ = managers->addComponent<FX_Manager>();
        profile_ = managers->addComponent<Player_Manager>();
        auto* wardrobe = managers->addComponent<Wardobe_Manager>();
        for (int id = 0; id < 2; ++id)
        {
            auto* skin =
                scene().createObject("Skin" + std::to_string(id))->addComponent<Clothes_Scriptable>();
            // Skin number and tap-effect number are the same here, so skin 1 selects entry 1 of
            // the effect lists.
            skin->m_ID = id;
            skin->m_TapFXId = id;
            wardrobe->m_Clothes.push_back(skin);
        }
        for (int n = 0; n < 2; ++n)
        {
            fx_->m_LeftAttackHitEffect.push_back(effect("LeftHit" + std::to_string(n)));
            fx_->m_RightAttackHitEffect.push_back(effect("RightHit" + std::to_string(n)));
            fx_->m_LeftAttackFeverEffect.push_back(effect("LeftFever" + std::to_string(n)));
            fx_->m_RightAttackFeverEffect.push_back(effect("RightFever" + std::to_string(n)));
        }
        // Skin 0 has no hero effect; skin 1 has one.
        fx_->m_BorkaLeftEffect = {nullptr, effect("LeftHero1")};
        // The empty entry keeps the list aligned with the tap-effect numbers: skin 1 finds its
        // hero effect at index 1, and skin 0 finds nothing to start.
        fx_->m_BorkaRightEffect = {nullptr, effect("RightHero1")};
        fx_->m_WoodLeft = effect("WoodLeft");
        fx_->m_WoodRight = effect("WoodRight");
        // The names count from 1 like the hit numbers, while the lists count from 0: hit 3 plays
        // LeftAndroid3, which is stored at index 2.
        for (int i = 1; i <= 4; ++i)
        {
            fx_->m_LeftAndroid.push_back(effect("LeftAndroid" + std::to_string(i)));
            fx_->m_RightNinja.push_back(effect("RightNinja" + std::to_string(i)));
        }
        scene().finishBuilding();
    }

    // Effects are switched off before the scene is finished, so their counters still read 0 when a
    // test begins and its strikes can be counted exactly.
    engine::GameObject* effect(const std::string& p_Name)
    {
        engine::GameObject* object = scene().createObject(p_Name);
        object->addComponent<StartCounter>();
        object->setActive(false);
        objects_[p_Name] = object;
        return object;
    }

    // Looking up with at() makes a misspelt name throw instead of adding a null entry to the map.
    bool active(const std::string& p_Name) { return objects_.at(p_Name)->activeSelf(); }
    int starts(const std::string& p_Name)
    {
        return objects_.at(p_Name)->getComponent<StartCounter>()->m_Starts;
    }

    FX_Manager* fx_ = nullptr;
    Player_Manager* profile_ = nullptr;
    std::map<std::string, engine::GameObject*> objects_;
};

// The rows run on one scene without a reset in between, so each also proves that the effects of
// the row before were stopped: LeftHit0 must be off once LeftFever0 starts.
TEST_F(FxTest, EachStrikeStartsOneEffectOfTheSkinAndTheWood)
{
    struct Case
    {
        int skin;
        bool fever;
        const char* strike;
        const char* hero; // nullptr: the skin has no hero effect
    };
    const Case cases[] = {
        {0, false, "LeftHit0", nullptr},
        {0, true, "LeftFever0", nullptr},
        {1, false, "LeftHit1", "LeftHero1"},
        {1, true, "LeftFever1", "LeftHero1"},
    };
    for (const Case& c : cases)
    {
        // Writing the equipped number directly is enough, since the skin is looked up at each
        // strike.
        profile_->m_EquipedClothes = c.skin;
        fx_->f_Left(c.fever);
        // Going through all the objects also catches effects that should have stayed off,
        // including those of the right side.
        for (const auto& [name, object] : objects_)
        {
            // The null test on hero has to come first, because comparing a string with a null
            // pointer is undefined.
            const bool expected = name == c.strike || (c.hero && name == c.hero) || name == "WoodLeft";
            EXPECT_EQ(object->activeSelf(), expected)
                << name << " after skin " << c.skin << " fever " << c.fever;
        }
    }
}

TEST_F(FxTest, EnteringFeverStopsTheRunningNormalEffectAndTheOtherSideKeepsRunning)
{
    // The right side is struck first and must still be running after both left strikes.
    fx_->f_Right(false);
    fx_->f_Left(false);
    EXPECT_TRUE(active("LeftHit0"));
    fx_->f_Left(true);
    EXPECT_FALSE(active("LeftHit0"));
    EXPECT_TRUE(active("LeftFever0"));
    EXPECT_TRUE(active("RightHit0"));
    EXPECT_TRUE(active("WoodRight"));
}

TEST_F(FxTest, TwoQuickStrikesRestartTheSameEffects)
{
    fx_->f_Right(false);
    // No frame passes between the strikes, so the second finds the effects still active; a count
    // of 2 shows that they were restarted, not left running.
    fx_->f_Right(false);
    EXPECT_EQ(starts("RightHit0"), 2);
    EXPECT_EQ(starts("WoodRight"), 2);
    EXPECT_TRUE(active("RightHit0"));
}

TEST_F(FxTest, SeriesPlayTheEntryOfTheHitCount)
{
    fx_->f_LeftAndroid(3);
    fx_->f_LeftAndroid(3);
    fx_->f_RightNinja(1);
    EXPECT_EQ(starts("LeftAndroid3"), 2);
    // The neighbouring entry stays at 0 starts, so hit 3 plays its own effect alone and not the
    // ones leading up to it.
    EXPECT_EQ(starts("LeftAndroid1"), 0);
    EXPECT_TRUE(active("RightNinja1"));
}

TEST_F(FxTest, ANumberOutsideItsListIsReportedAndSkipped)
{
    // The list has four entries, so 5 is the first number beyond its end. The call must name the
    // list in the log and start none of its effects.
    fx_->f_LeftAndroid(5);
    EXPECT_TRUE(log_.contains("m_LeftAndroid"));
    for (int i = 1; i <= 4; ++i)
    {
        EXPECT_FALSE(active("LeftAndroid" + std::to_string(i)));
    }
}

} // namespace
