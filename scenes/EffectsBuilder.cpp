/*
 * Builds the match's effect objects from one JSON file and hands them to the components that play
 * them. The constructor parses the file, and each build method then reads its own section from the
 * kept JSON, so the methods do not depend on each other's order. The objects are made by f_Effect,
 * or copied from a template that f_Effect made, and all timer ids come from one counter. Use the
 * same builder for the whole scene: a second one would start again at 1 and repeat ids.
 */
#include "scenes/EffectsBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/ContentError.h"
#include "game/match/ContentReader.h"
#include "game/match/Player_GameObject.h"
#include "game/presentation/CameraGameObject_GameObject.h"
#include "game/presentation/FX_Manager.h"
#include "game/presentation/objectpooler/CasualParticle_Gameobject.h"
#include "game/presentation/objectpooler/Explosion_Manager.h"
#include "game/presentation/objectpooler/PrefabParticle_Gameobject.h"
#include "game/presentation/objectpooler/Tap_Manager.h"

namespace
{
// Sorting orders that the effects are placed around: strikes use 30, the series 31 and the wood
// 29, while the hero and behind effects use 25 unless the file gives a hero effect its own order.
constexpr int kStrikeOrder = 30;
constexpr int kHeroEffectOrder = 25;

// Flips only x, so one offset in the file serves both sides: (1.5, 0.2, 0) becomes (-1.5, 0.2, 0)
// on the left and stays as it is on the right. Flipping the picture is a separate argument of
// f_Effect.
engine::Vec3 mirrored(engine::Vec3 p_Offset, bool p_Left)
{
    return engine::Vec3(p_Left ? -p_Offset.x : p_Offset.x, p_Offset.y, p_Offset.z);
}
} // namespace

// The file is read through m_Path and not p_Path, which has already been moved from. This relies
// on m_Path being declared before m_Json, since members are initialised in the order of their
// declaration.
EffectsBuilder::EffectsBuilder(engine::Scene& p_Scene, std::string p_Path)
    : m_Scene(p_Scene), m_Path(std::move(p_Path)), m_Json(ContentReader::f_ReadFile(m_Path))
{
}

engine::GameObject* EffectsBuilder::f_Effect(const std::string& p_Name, const std::string& p_Sprite,
                                             engine::GameObject* p_Parent, engine::Vec3 p_Position,
                                             bool p_Mirror, float p_Timer, int p_Order,
                                             const std::string& p_Controller)
{
    engine::GameObject* object = m_Scene.createObject(p_Name, p_Parent);
    object->transform().setPosition(p_Position);
    auto* sprite = object->addComponent<engine::SpriteRenderer>();
    sprite->sprite = p_Sprite;
    sprite->flipX = p_Mirror;
    sprite->order = p_Order;
    // A timer of 0 adds no timer component, so such an effect stays on until something else
    // switches it off. Otherwise the object takes the next id from the shared counter, which keeps
    // its countdown apart from those of other effects alive at the same moment.
    if (p_Timer > 0.0f)
    {
        auto* timer = object->addComponent<CasualParticle_Gameobject>();
        timer->m_Timer = p_Timer;
        timer->m_ID = t_NextID++;
    }
    // An empty name means a still sprite. A name that is given must be found: a scene without a
    // controller library fails in the same way as a misspelt name, and the message carries the
    // file and the effect.
    if (!p_Controller.empty())
    {
        const engine::ControllerLibrary* library = m_Scene.platform().controllers;
        const engine::AnimatorController* controller = library ? library->find(p_Controller) : nullptr;
        if (controller == nullptr)
        {
            throw ContentError(m_Path + ": " + p_Name + ": unknown animation controller \"" + p_Controller +
                               "\"");
        }
        object->addComponent<engine::Animator>()->setController(controller);
    }
    // Switched off last, once the sprite, timer and animator are in place, so that the effect
    // waits complete for its first activation.
    object->setActive(false);
    return object;
}

// Fills FX_Manager's lists by appending, so they should be empty on entry. The same manager cannot
// be filled twice: the number check below compares with the list's size and would reject id 0 the
// second time.
void EffectsBuilder::f_BuildStrikeEffects(FX_Manager& p_Fx, engine::Vec3 p_LeftFront,
                                          engine::Vec3 p_RightFront)
{
    const ContentReader root(m_Json, m_Path, "");
    const engine::Vec3 strikeOffset = root.f_Vec3("strikeOffset");
    const engine::Vec3 woodOffset = root.f_Vec3("woodOffset");
    const float strikeTimer = root.f_Float("strikeTimer");
    const float feverTimer = root.f_Float("feverTimer");
    const float heroTimer = root.f_Float("heroEffectTimer");
    const std::string strikeAnimator = root.f_String("strikeAnimator");
    const std::string feverAnimator = root.f_String("feverAnimator");
    const std::string heroAnimator = root.f_String("heroEffectAnimator");
    engine::GameObject* holder = m_Scene.createObject("StrikeEffects");

    for (const ContentReader& entry : root.f_Objects("tapEffects"))
    {
        const int id = entry.f_Int("id");
        // The effect's number is used as its index in the lists, so each entry must land at the
        // position its id names. With two entries already stored the size is 2, and the next id
        // has to be 2. The right list can stand for the others because each pass adds one element
        // to all six.
        if (id != static_cast<int>(p_Fx.m_RightAttackHitEffect.size()))
        {
            entry.f_Fail("id", "tap-effect numbers must run 0, 1, 2, ... in order");
        }
        const std::string n = std::to_string(id);
        const std::string strike = entry.f_String("strike");
        const std::string fever = entry.f_String("fever");
        for (bool left : {true, false})
        {
            const engine::Vec3 front = left ? p_LeftFront : p_RightFront;
            const std::string side = left ? "Left" : "Right";
            // The strike and the fever strike take the same offset on both sides; only the sprite
            // is flipped for the left.
            engine::GameObject* hit =
                f_Effect(side + "Strike" + n, strike, holder, front + mirrored(strikeOffset, false), left,
                         strikeTimer, kStrikeOrder, strikeAnimator);
            engine::GameObject* feverHit =
                f_Effect(side + "FeverStrike" + n, fever, holder, front + mirrored(strikeOffset, false), left,
                         feverTimer, kStrikeOrder, feverAnimator);
            // Stays null when the entry has no hero key or an empty one. The null is still stored
            // below, because skipping it would shift later effects to the wrong number. Whoever
            // plays a hero effect must therefore expect null.
            engine::GameObject* hero = nullptr;
            if (entry.f_Has("hero") && !entry.f_String("hero").empty())
            {
                // The hero effect sits on the hero (the scene centre line) and faces the struck side.
                hero = f_Effect(side + "HeroEffect" + n, entry.f_String("hero"), holder,
                                engine::Vec3(0.0f, front.y, 0.0f), left, heroTimer, kHeroEffectOrder,
                                heroAnimator);
            }
            (left ? p_Fx.m_LeftAttackHitEffect : p_Fx.m_RightAttackHitEffect).push_back(hit);
            (left ? p_Fx.m_LeftAttackFeverEffect : p_Fx.m_RightAttackFeverEffect).push_back(feverHit);
            (left ? p_Fx.m_BorkaLeftEffect : p_Fx.m_BorkaRightEffect).push_back(hero);
        }
    }

    const ContentReader series = root.f_Object("series");
    const float seriesTimer = series.f_Float("timer");
    const engine::Vec3 seriesOffset = series.f_Vec3("offset");
    const std::vector<std::string> android = series.f_Strings("android");
    const std::vector<std::string> ninja = series.f_Strings("ninja");
    const std::string seriesAnimator = series.f_String("animator");
    for (bool left : {true, false})
    {
        const engine::Vec3 front = left ? p_LeftFront : p_RightFront;
        const std::string side = left ? "Left" : "Right";
        // Object names count from 1 while the lists count from 0, so LeftAndroid1 is
        // m_LeftAndroid[0]. The android and ninja lists may differ in length, but each has the
        // same length on both sides.
        for (std::size_t i = 0; i < android.size(); ++i)
        {
            (left ? p_Fx.m_LeftAndroid : p_Fx.m_RightAndroid)
                .push_back(f_Effect(side + "Android" + std::to_string(i + 1), android[i], holder,
                                    front + seriesOffset, left, seriesTimer, kStrikeOrder + 1,
                                    seriesAnimator));
        }
        for (std::size_t i = 0; i < ninja.size(); ++i)
        {
            (left ? p_Fx.m_LeftNinja : p_Fx.m_RightNinja)
                .push_back(f_Effect(side + "Ninja" + std::to_string(i + 1), ninja[i], holder,
                                    front + seriesOffset, left, seriesTimer, kStrikeOrder + 1,
                                    seriesAnimator));
        }
    }

    const ContentReader wood = root.f_Object("wood");
    // Here the offset is mirrored as well as the sprite: with a left front at x = -2 and an offset
    // of 0.5 the wood sits at -2.5, and with a right front at 2 it sits at 2.5.
    p_Fx.m_WoodLeft =
        f_Effect("WoodLeft", wood.f_String("sprite"), holder, p_LeftFront + mirrored(woodOffset, true), true,
                 wood.f_Float("timer"), kStrikeOrder - 1, wood.f_String("animator"));
    p_Fx.m_WoodRight = f_Effect("WoodRight", wood.f_String("sprite"), holder, p_RightFront + woodOffset,
                                false, wood.f_Float("timer"), kStrikeOrder - 1, wood.f_String("animator"));
    const ContentReader behind = root.f_Object("behind");
    const engine::Vec3 behindOffset = behind.f_Vec3("offset");
    // Both behind effects start from the centre line at the right front's height; the left front's
    // height plays no part in them.
    const engine::Vec3 heroLine(0.0f, p_RightFront.y, 0.0f);
    p_Fx.m_LeftBehind =
        f_Effect("BehindLeft", behind.f_String("sprite"), holder, heroLine + mirrored(behindOffset, true),
                 true, behind.f_Float("timer"), kHeroEffectOrder, behind.f_String("animator"));
    p_Fx.m_RightBehind =
        f_Effect("BehindRight", behind.f_String("sprite"), holder, heroLine + behindOffset, false,
                 behind.f_Float("timer"), kHeroEffectOrder, behind.f_String("animator"));
}

// Hangs the effects under the hero's object, so they belong to the hero and not to the holder used
// for the strikes.
void EffectsBuilder::f_BuildHeroEffects(Player_GameObject& p_Hero)
{
    const ContentReader root(m_Json, m_Path, "");
    const ContentReader hero = root.f_Object("hero");
    engine::GameObject* heroObject = p_Hero.gameObject();
    const engine::Vec3 feet = heroObject->transform().position();
    // Builds one effect from its section under "hero". The timer and order are optional: without a
    // timer the effect gets 0 and so no automatic switch-off, and without an order it gets 25. The
    // sprite, offset and animator are always read. The side moves only the offset, as the sprite
    // is never flipped here.
    auto make = [&](const char* p_Key, const std::string& p_Name, bool p_Left)
    {
        const ContentReader spec = hero.f_Object(p_Key);
        const float timer = spec.f_Has("timer") ? spec.f_Float("timer") : 0.0f;
        const int order = spec.f_Has("order") ? spec.f_Int("order") : kHeroEffectOrder;
        return f_Effect(p_Name, spec.f_String("sprite"), heroObject,
                        feet + mirrored(spec.f_Vec3("offset"), p_Left), false, timer, order,
                        spec.f_String("animator"));
    };
    p_Hero.m_Barrier = make("barrier", "Barrier", false);
    p_Hero.m_BarrierAfterEffect = make("barrierBreak", "BarrierBreak", false);
    p_Hero.m_Revive = make("revive", "Revive", false);
    // Both sides share one section of the file. An x offset of 0.8 puts the left effect 0.8 to the
    // left of the hero and the right one 0.8 to the right.
    p_Hero.m_PrecisionLeft = make("precision", "PrecisionLeft", true);
    p_Hero.m_PrecisionRight = make("precision", "PrecisionRight", false);
    p_Hero.m_FeverGainEffect = make("feverGain", "FeverGainEffect", false);
    p_Hero.m_AndroidEffect = make("androidBomb", "AndroidEffect", false);
    p_Hero.m_MasterEffect = make("masterDodge", "MasterEffect", false);
    p_Hero.m_FeverEffect = make("feverAura", "FeverEffect", false);
}

// Left and right have their own keys and nothing is mirrored, so a change to one side's lean must
// be made by hand on the other.
void EffectsBuilder::f_SetCamera(CameraGameObject_GameObject& p_Camera)
{
    const ContentReader root(m_Json, m_Path, "");
    const ContentReader camera = root.f_Object("camera");
    p_Camera.m_HitLeftComboPos = camera.f_Vec3("hitLeftComboPos");
    p_Camera.m_HitRightComboPos = camera.f_Vec3("hitRightComboPos");
    p_Camera.m_HitLeftComboRot = camera.f_Vec3("hitLeftComboRot");
    p_Camera.m_HitRightComboRot = camera.f_Vec3("hitRightComboRot");
}

void EffectsBuilder::f_BuildPools(Tap_Manager& p_Taps, Explosion_Manager& p_Explosions,
                                  engine::GameObject* p_Parent)
{
    const ContentReader root(m_Json, m_Path, "");
    const ContentReader pools = root.f_Object("pools");

    const ContentReader tap = pools.f_Object("tap");
    // The timer passed here is 0, so f_Effect adds no CasualParticle_Gameobject. The ring's
    // duration goes into its PrefabParticle_Gameobject instead.
    engine::GameObject* tapTemplate = f_Effect("TapRing", tap.f_String("sprite"), p_Parent, engine::Vec3(),
                                               false, 0.0f, tap.f_Int("order"), tap.f_String("animator"));
    tapTemplate->addComponent<PrefabParticle_Gameobject>()->m_Timer = tap.f_Float("timer");
    p_Taps.m_Objects = {tapTemplate->getComponent<PrefabParticle_Gameobject>()};
    p_Taps.m_PoolingParent = p_Parent;
    p_Taps.m_Parent = p_Parent;
    // The copies are made after the template has its duration, so they are taken from a finished
    // ring. The template itself stays in m_Objects and is not part of the container.
    for (int i = 0; i < tap.f_Int("prefill"); ++i)
    {
        engine::GameObject* copy = m_Scene.instantiate(*tapTemplate, p_Parent);
        p_Taps.m_PoolingContainer.push_back(copy->getComponent<PrefabParticle_Gameobject>());
    }

    // Each explosion switches itself off on its own timer id, so six at once (a bombing) never cut each
    // other.
    const ContentReader explosion = pools.f_Object("explosion");
    const float timer = explosion.f_Float("timer");
    std::vector<engine::GameObject*> templates;
    for (const std::string& sprite : explosion.f_Strings("sprites"))
    {
        engine::GameObject* boom = f_Effect("Explosion", sprite, p_Parent, engine::Vec3(), false, timer,
                                            explosion.f_Int("order"), explosion.f_String("animator"));
        // An explosion carries the same duration in two components: the one f_Effect added, which
        // has the timer id, and this one, which the pool's lists refer to.
        boom->addComponent<PrefabParticle_Gameobject>()->m_Timer = timer;
        templates.push_back(boom);
        p_Explosions.m_Objects.push_back(boom->getComponent<PrefabParticle_Gameobject>());
    }
    p_Explosions.m_PoolingParent = p_Parent;
    for (int i = 0; i < explosion.f_Int("prefill"); ++i)
    {
        // Goes round the templates in turn so that the pool holds a mix: with 3 sprites and a
        // prefill of 7 the indexes run 0, 1, 2, 0, 1, 2, 0, giving three copies of the first and
        // two of each other.
        engine::GameObject* copy =
            m_Scene.instantiate(*templates[static_cast<std::size_t>(i) % templates.size()], p_Parent);
        // Each copy takes a fresh id in place of its template's, since copies of one template can
        // be on screen together.
        copy->getComponent<CasualParticle_Gameobject>()->m_ID = t_NextID++;
        p_Explosions.m_PoolingContainer.push_back(copy->getComponent<PrefabParticle_Gameobject>());
    }
}
