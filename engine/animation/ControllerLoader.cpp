/*
 * Turns the JSON text of an animation controller into an AnimatorController, checking fields as it
 * goes and throwing AnimationError at the first fault. readFile yields the JSON tree, baseOf tells
 * whether it names a base, and then either parse builds a controller from nothing or derive copies
 * a finished one and renames its sprite ids. The helpers above them descend the tree with a Where
 * that grows a path alongside, so a fault deep in a key can be located. Names in the JSON become
 * indexes into the controller's vectors, so parse reads whatever is referred to before whatever
 * refers to it.
 */
#include "engine/animation/ControllerLoader.h"

#include "engine/animation/AnimationError.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine
{

namespace
{
using nlohmann::json;

// The spelling used in the JSON. AnimatorTransition::kAnyState is its counterpart in the loaded
// data, an index value instead of a name; stateIndex converts one to the other.
constexpr std::string_view kAnyState = "Any State";

// A position in the file being read, so that every message names the field it is about.
struct Where
{
    // A reference, not a copy, so the file name passed to parse, derive or baseOf must outlive the
    // Where objects made from it.
    const std::string& file;
    std::string path;

    // Leaves this position as it is and returns a longer one, so one Where can serve several
    // fields. At the root the path is empty and no dot is put in front: "states", then
    // "states.Idle", then "states.Idle.clip".
    Where at(std::string_view key) const
    {
        return {file, path.empty() ? std::string(key) : path + "." + std::string(key)};
    }
    // Indexes attach without a dot, as in "clips.Run.curves[0].keys[2][1]" for the value of the
    // third key. Calls with a literal write std::size_t{0}, because a plain 0 could also convert
    // to the string_view overload's argument.
    Where at(std::size_t index) const { return {file, path + "[" + std::to_string(index) + "]"}; }
    [[noreturn]] void fail(const std::string& problem) const { throw AnimationError(file, path, problem); }
};

// Formats a number for messages with %g, which drops trailing zeros: 0.5 reads "0.5", where
// std::to_string would give "0.500000".
std::string show(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Keys beginning with '_' are comments; anything else must be one of the allowed keys.
void allowOnly(const json& object, const Where& where, std::initializer_list<std::string_view> allowed)
{
    // Expects an object, so callers run objectAt first. The keys of "parameters", "clips",
    // "states" and "spriteSwap" are names chosen by the file's writer and do not pass through this
    // check; the objects below the first three do.
    for (const auto& item : object.items())
    {
        const std::string& key = item.key();
        if (key.starts_with('_'))
        {
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        {
            std::string list;
            for (std::string_view a : allowed)
            {
                list += (list.empty() ? "" : ", ") + std::string(a);
            }
            where.at(key).fail("unknown key (expected one of: " + list + ")");
        }
    }
}

// Returns a reference into the JSON tree, valid as long as the tree is. The dereference after the
// check is sound because fail throws and cannot return. The fault is placed at the absent key's
// own path, not at the object around it.
const json& member(const json& object, const Where& where, std::string_view key)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        where.at(key).fail("missing");
    }
    return *it;
}

const json& objectAt(const json& value, const Where& where)
{
    if (!value.is_object())
    {
        where.fail("expected an object");
    }
    return value;
}

const json& arrayAt(const json& value, const Where& where)
{
    if (!value.is_array())
    {
        where.fail("expected an array");
    }
    return value;
}

// Whole numbers pass too and are converted, so a duration may be written 1 as well as 1.0.
float number(const json& value, const Where& where)
{
    if (!value.is_number())
    {
        where.fail("expected a number");
    }
    return value.get<float>();
}

// Goes by how the number is written: 3 passes, while 3.0 is stored by the JSON library as floating
// point and is refused.
int integer(const json& value, const Where& where)
{
    if (!value.is_number_integer())
    {
        where.fail("expected a whole number");
    }
    return value.get<int>();
}

bool flag(const json& value, const Where& where)
{
    if (!value.is_boolean())
    {
        where.fail("expected true or false");
    }
    return value.get<bool>();
}

// Refusing the empty string here spares the callers a check of their own. A field where empty has
// a meaning, such as a curve's "target", must be read without this helper.
const std::string& text(const json& value, const Where& where)
{
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
    {
        where.fail("expected a non-empty string");
    }
    return value.get_ref<const std::string&>();
}

// The fallback covers an absent key and nothing else. A key that is present with the wrong type,
// null included, still fails in number.
float optionalNumber(const json& object, const Where& where, std::string_view key, float fallback)
{
    auto it = object.find(key);
    return it == object.end() ? fallback : number(*it, where.at(key));
}

bool optionalFlag(const json& object, const Where& where, std::string_view key, bool fallback)
{
    auto it = object.find(key);
    return it == object.end() ? fallback : flag(*it, where.at(key));
}

// "#RRGGBB" or "#RRGGBBAA" in sRGB hex, as the style guide writes colours.
std::array<float, 4> hexColour(const std::string& hex, const Where& where)
{
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#' ||
        hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    {
        where.fail("expected a colour as #RRGGBB or #RRGGBBAA, got '" + hex + "'");
    }
    // Alpha starts at 1, so the six-digit form comes out opaque.
    std::array<float, 4> out{1, 1, 1, 1};
    // Each turn reads the two digits at 1 + 2i. "#FF8000" has size 7 and stops after i = 2, giving
    // 1, 128/255 (about 0.502) and 0; with nine characters i = 3 also reads alpha. The digit check
    // above must come first, since std::stoi throws its own exception type on text that is not a
    // number.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i)
    {
        out[i] = static_cast<float>(std::stoi(hex.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
    }
    return out;
}

// A property together with the run of its components that a curve drives: "localPosition.yz" gives
// first 1 and count 2, "color.a" gives first 3 and count 1.
struct PropertyName
{
    AnimatedProperty property;
    int first;
    int count;
};

// "localPosition", "localPosition.x", "localScale.xy", "color", "color.a", "sprite", ...
PropertyName propertyName(const std::string& name, const Where& where)
{
    const std::size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    // Everything after the first dot, so a second dot ends up among the letters and is refused by
    // the search below.
    const std::string axes = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    struct Known
    {
        std::string_view name;
        AnimatedProperty property;
        // The component letters in storage order; a letter's position here becomes its component
        // index.
        std::string_view letters;
    };
    static constexpr Known known[] = {{"localPosition", AnimatedProperty::LocalPosition, "xyz"},
                                      {"localScale", AnimatedProperty::LocalScale, "xyz"},
                                      {"localEuler", AnimatedProperty::LocalEuler, "xyz"},
                                      {"color", AnimatedProperty::Color, "rgba"},
                                      {"sprite", AnimatedProperty::Sprite, ""}};
    for (const Known& k : known)
    {
        if (base != k.name)
        {
            continue;
        }
        if (k.property == AnimatedProperty::Sprite)
        {
            if (!axes.empty())
            {
                where.fail("'sprite' has no components");
            }
            // A sprite counts as one component so that the result has the same form, but readCurve
            // stores its keys separately and does not pass them to readValue.
            return {k.property, 0, 1};
        }
        if (axes.empty())
        {
            return {k.property, 0, static_cast<int>(k.letters.size())};
        }
        // Searching for the letters as a substring accepts just adjacent components in their
        // stored order: "xy" and "yz" are found in "xyz", while "xz" and "yx" are not. A curve can
        // therefore be described by a first index and a count.
        const std::size_t first = k.letters.find(axes);
        if (first == std::string_view::npos)
        {
            where.fail("'" + axes + "' is not a run of the components " + std::string(k.letters) + " of " +
                       std::string(k.name));
        }
        return {k.property, static_cast<int>(first), static_cast<int>(axes.size())};
    }
    where.fail("unknown property '" + name +
               "' (expected localPosition, localScale, localEuler, color, sprite, optionally with components "
               "such as .x or .xy)");
}

// Fills the first componentCount entries of key.value, counted from 0 whichever component the
// curve starts at. The curve's property, firstComponent and componentCount must be set before the
// call.
void readValue(const json& value, const Where& where, const AnimationCurve& curve, Keyframe& key)
{
    const int count = curve.componentCount;
    if (value.is_number())
    {
        // One number serves every animated component (a uniform scale, a grey level).
        std::fill(key.value.begin(), key.value.begin() + count, value.get<float>());
        return;
    }
    // Strings count as colours on color curves alone; on other curves they fall through to the
    // failure below.
    if (value.is_string() && curve.property == AnimatedProperty::Color)
    {
        const std::array<float, 4> rgba = hexColour(value.get<std::string>(), where);
        for (int c = 0; c < count; ++c)
        {
            // Picks the curve's own part out of the full colour: for "color.a", firstComponent is
            // 3, so "#FF000080" stores 128/255 in value[0] and ignores the red.
            key.value[c] = rgba[curve.firstComponent + c];
        }
        return;
    }
    // The length must match exactly. A "localScale.xy" curve takes [1, 2] but neither [1] nor [1,
    // 2, 3]; a curve with one component takes both 5 and [5].
    if (!value.is_array() || static_cast<int>(value.size()) != count)
    {
        where.fail("expected a number or an array of " + std::to_string(count) + " numbers" +
                   (curve.property == AnimatedProperty::Color ? " or a #RRGGBB(AA) colour" : ""));
    }
    for (int c = 0; c < count; ++c)
    {
        key.value[c] = number(value[c], where.at(static_cast<std::size_t>(c)));
    }
}

// Returns the key's time, clamped to the clip. The caller must have made sure that key is an array
// with at least one element, and passes the previous key's returned time as previous.
float keyTime(const json& key, const Where& where, float previous, float duration)
{
    const float time = number(key[0], where.at(std::size_t{0}));
    // The small margin forgives rounding in a last key meant to sit exactly on the clip's end; the
    // min at the bottom then pulls it back, so no stored time exceeds the duration.
    if (time < 0.0f || time > duration + 1e-6f)
    {
        where.fail("time " + show(time) + " lies outside the clip (0 to " + show(duration) + ")");
    }
    // Equal times are allowed, so two keys may share a moment to make a jump; only going backwards
    // is a fault.
    if (time < previous)
    {
        where.fail("time " + show(time) + " comes before the previous key's");
    }
    return std::min(time, duration);
}

// Reads one curve, settling its property and flags before its keys, because readValue needs the
// component run to know how many numbers a key holds. A sprite curve fills spriteKeys, the others
// fill keys.
AnimationCurve readCurve(const json& value, const Where& where, float duration)
{
    objectAt(value, where);
    allowOnly(value, where, {"target", "property", "keys", "additive", "mirror", "step"});
    AnimationCurve curve;
    // Read without text(), since an empty path is legal here and means the animator's own object.
    if (auto it = value.find("target"); it != value.end())
    {
        if (!it->is_string())
        {
            where.at("target").fail("expected a '/'-path of child names (empty for the animator's object)");
        }
        curve.target = it->get<std::string>();
    }
    const PropertyName property =
        propertyName(text(member(value, where, "property"), where.at("property")), where.at("property"));
    curve.property = property.property;
    curve.firstComponent = property.first;
    curve.componentCount = property.count;
    curve.additive = optionalFlag(value, where, "additive", false);
    curve.mirror = optionalFlag(value, where, "mirror", false);
    // Applies to the whole curve: each numeric key starts from this value, and a third element
    // "step" can switch a single key on but not off.
    const bool allStep = optionalFlag(value, where, "step", false);
    const bool spatial = curve.property == AnimatedProperty::LocalPosition ||
                         curve.property == AnimatedProperty::LocalScale ||
                         curve.property == AnimatedProperty::LocalEuler;
    if (curve.additive && !spatial)
    {
        where.at("additive").fail("only localPosition, localScale and localEuler curves can be additive");
    }
    if (curve.mirror && curve.property != AnimatedProperty::LocalPosition &&
        curve.property != AnimatedProperty::LocalEuler)
    {
        where.at("mirror").fail("only localPosition (x) and localEuler (z) curves can be mirrored");
    }

    const Where keysWhere = where.at("keys");
    const json& keys = arrayAt(member(value, where, "keys"), keysWhere);
    if (keys.empty())
    {
        keysWhere.fail("a curve needs at least one key");
    }
    // Zero suits the first key, because keyTime has already refused negative times when it
    // compares against this.
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const Where keyWhere = keysWhere.at(i);
        const json& key = keys[i];
        if (!key.is_array() || key.size() < 2 || key.size() > 3)
        {
            keyWhere.fail("expected [time, value] or [time, value, \"step\"]");
        }
        const float time = keyTime(key, keyWhere, previous, duration);
        previous = time;
        if (curve.property == AnimatedProperty::Sprite)
        {
            // Sprite ids cannot be blended, so a "step" marker would say nothing and is refused
            // instead of ignored.
            if (key.size() != 2)
            {
                keyWhere.fail("sprite keys are [time, \"sprite id\"] (they always step)");
            }
            curve.spriteKeys.push_back({time, text(key[1], keyWhere.at(std::size_t{1}))});
            continue;
        }
        Keyframe frame;
        frame.time = time;
        readValue(key[1], keyWhere.at(std::size_t{1}), curve, frame);
        frame.step = allStep;
        if (key.size() == 3)
        {
            if (!key[2].is_string() || key[2].get<std::string>() != "step")
            {
                keyWhere.at(std::size_t{2}).fail("expected \"step\"");
            }
            frame.step = true;
        }
        curve.keys.push_back(frame);
    }
    return curve;
}

// Builds one clip. The events argument is the controller's declared list, which must be complete
// by now, as a clip may fire only names found in it.
AnimationClip readClip(const std::string& name, const json& value, const Where& where,
                       const std::vector<std::string>& events)
{
    objectAt(value, where);
    allowOnly(value, where, {"duration", "curves", "events"});
    AnimationClip clip;
    clip.name = name;
    // Read ahead of curves and events, whose times are checked against it. Zero is accepted and
    // makes a one-pose clip whose times all end up at 0.
    clip.duration = number(member(value, where, "duration"), where.at("duration"));
    if (clip.duration < 0.0f)
    {
        where.at("duration").fail("must not be negative");
    }
    if (auto it = value.find("curves"); it != value.end())
    {
        const Where curvesWhere = where.at("curves");
        arrayAt(*it, curvesWhere);
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            clip.curves.push_back(readCurve((*it)[i], curvesWhere.at(i), clip.duration));
        }
    }
    if (auto it = value.find("events"); it != value.end())
    {
        const Where eventsWhere = where.at("events");
        arrayAt(*it, eventsWhere);
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            const Where eventWhere = eventsWhere.at(i);
            const json& event = objectAt((*it)[i], eventWhere);
            allowOnly(event, eventWhere, {"time", "name"});
            AnimationEvent out;
            out.time = number(member(event, eventWhere, "time"), eventWhere.at("time"));
            out.name = text(member(event, eventWhere, "name"), eventWhere.at("name"));
            if (out.time < 0.0f || out.time > clip.duration + 1e-6f)
            {
                eventWhere.at("time").fail("lies outside the clip (0 to " + show(clip.duration) + ")");
            }
            // Same margin and clamp as for curve keys: with a duration of 0.5, a time of 0.5000005
            // is stored as 0.5.
            out.time = std::min(out.time, clip.duration);
            // Catches a misspelt event name at load, where otherwise the clip would carry an event
            // nobody declared.
            if (std::find(events.begin(), events.end(), out.name) == events.end())
            {
                eventWhere.at("name").fail("event '" + out.name +
                                           "' is not in the controller's \"events\" list");
            }
            clip.events.push_back(std::move(out));
        }
        // Unlike curve keys, events may be written in any order. The sort is stable, so events at
        // the same time keep their order in the file: times 0.4, 0.1, 0.4 become 0.1 followed by
        // the two at 0.4 as written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// Accepts a short form, "combo": "int", and a long one, "combo": {"type": "int", "default": 2}.
// Parameters are appended in the order the JSON library iterates, which is sorted by key and not
// the order in the file; conditions look them up by name, so this does not affect them.
void readParameters(const json& value, const Where& where, AnimatorController& controller)
{
    objectAt(value, where);
    for (const auto& item : value.items())
    {
        const Where at = where.at(item.key());
        AnimatorParameter parameter;
        parameter.name = item.key();
        // Points at the value itself in the short form and at its "type" member in the long form,
        // so both go through the same type check.
        const json* type = &item.value();
        if (item.value().is_object())
        {
            allowOnly(item.value(), at, {"type", "default"});
            type = &member(item.value(), at, "type");
        }
        const std::string& typeName = text(*type, at);
        if (typeName == "trigger")
        {
            parameter.type = ParameterType::Trigger;
        }
        else if (typeName == "int")
        {
            parameter.type = ParameterType::Int;
        }
        else if (typeName == "bool")
        {
            parameter.type = ParameterType::Bool;
        }
        else
        {
            at.fail("unknown parameter type '" + typeName + "' (expected trigger, int or bool)");
        }
        if (item.value().is_object())
        {
            if (auto it = item.value().find("default"); it != item.value().end())
            {
                if (parameter.type == ParameterType::Trigger)
                {
                    at.at("default").fail("a trigger has no default; it starts cleared");
                }
                // Both kinds share one integer field: an int keeps its value, a bool becomes 1 or
                // 0.
                parameter.defaultValue = parameter.type == ParameterType::Int
                                             ? integer(*it, at.at("default"))
                                             : (flag(*it, at.at("default")) ? 1 : 0);
            }
        }
        controller.parameters.push_back(std::move(parameter));
    }
}

// Resolves a condition's parameter name to an index, so the controller's parameters must be
// complete. The first of "trigger", "bool" and "int" that is present decides the kind; each branch
// then allows just its own keys, so an object mixing two kinds fails as having an unknown key.
TransitionCondition readCondition(const json& value, const Where& where, const AnimatorController& controller)
{
    objectAt(value, where);
    TransitionCondition condition;
    // Looks up the parameter named under kind and insists on the matching type, so a trigger
    // cannot be tested as a bool. Call it only once the key is known to be present, since value.at
    // throws the JSON library's exception otherwise.
    const auto parameterOf = [&](std::string_view kind, ParameterType type)
    {
        const std::string& name = text(value.at(std::string(kind)), where.at(kind));
        const int index = controller.findParameter(name);
        if (index < 0)
        {
            where.at(kind).fail("unknown parameter '" + name + "'");
        }
        if (controller.parameters[index].type != type)
        {
            where.at(kind).fail("parameter '" + name + "' is not a " + std::string(kind));
        }
        return index;
    };
    if (value.contains("trigger"))
    {
        allowOnly(value, where, {"trigger"});
        condition.parameter = parameterOf("trigger", ParameterType::Trigger);
        condition.mode = ConditionMode::If;
    }
    else if (value.contains("bool"))
    {
        allowOnly(value, where, {"bool", "is"});
        condition.parameter = parameterOf("bool", ParameterType::Bool);
        // "is" is required, so a bool condition states which value it waits for: true becomes If,
        // the mode triggers use as well, and false becomes IfNot.
        condition.mode =
            flag(member(value, where, "is"), where.at("is")) ? ConditionMode::If : ConditionMode::IfNot;
    }
    else if (value.contains("int"))
    {
        allowOnly(value, where, {"int", "equals", "notEquals", "greater", "less"});
        condition.parameter = parameterOf("int", ParameterType::Int);
        static constexpr std::pair<std::string_view, ConditionMode> modes[] = {
            {"equals", ConditionMode::Equals},
            {"notEquals", ConditionMode::NotEquals},
            {"greater", ConditionMode::Greater},
            {"less", ConditionMode::Less}};
        // Counts the comparisons instead of stopping at the first, so that {"int": "combo",
        // "greater": 1, "less": 4} is refused and not cut down to one half. A range takes two
        // conditions in the transition's list.
        int found = 0;
        for (const auto& [key, mode] : modes)
        {
            if (auto it = value.find(key); it != value.end())
            {
                condition.mode = mode;
                condition.value = integer(*it, where.at(key));
                ++found;
            }
        }
        if (found != 1)
        {
            where.fail("an int condition needs exactly one of equals, notEquals, greater, less");
        }
    }
    else
    {
        where.fail("expected a condition: {\"trigger\": name}, {\"int\": name, \"equals\": n} or "
                   "{\"bool\": name, \"is\": true}");
    }
    return condition;
}

// Turns a state name into its index in controller.states, which must be filled already. With
// anyAllowed false, "Any State" is looked up like other names and fails as unknown, because parse
// refuses a state of that name.
int stateIndex(const json& value, const Where& where, const AnimatorController& controller, bool anyAllowed)
{
    const std::string& name = text(value, where);
    if (anyAllowed && name == kAnyState)
    {
        return AnimatorTransition::kAnyState;
    }
    const int index = controller.findState(name);
    if (index < 0)
    {
        where.fail("unknown state '" + name + "'");
    }
    return index;
}

// Reads one transition; parse calls it after the states and parameters, to which both ends and the
// conditions refer.
AnimatorTransition readTransition(const json& value, const Where& where, const AnimatorController& controller)
{
    objectAt(value, where);
    allowOnly(value, where, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
    AnimatorTransition transition;
    transition.from = stateIndex(member(value, where, "from"), where.at("from"), controller, true);
    transition.to = stateIndex(member(value, where, "to"), where.at("to"), controller, false);
    if (auto it = value.find("conditions"); it != value.end())
    {
        const Where conditionsWhere = where.at("conditions");
        arrayAt(*it, conditionsWhere);
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            transition.conditions.push_back(readCondition((*it)[i], conditionsWhere.at(i), controller));
        }
    }
    if (auto it = value.find("exitTime"); it != value.end())
    {
        // Kept as a separate flag because 0 is a valid exit time and could not also stand for
        // "none".
        transition.hasExitTime = true;
        transition.exitTime = number(*it, where.at("exitTime"));
        if (transition.exitTime < 0.0f)
        {
            where.at("exitTime").fail("must not be negative");
        }
    }
    transition.canTransitionToSelf = optionalFlag(value, where, "canTransitionToSelf", true);
    // An empty "conditions" array counts as none, and an exit time alone does not satisfy this
    // rule either.
    if (transition.from == AnimatorTransition::kAnyState && transition.conditions.empty())
    {
        where.fail("a transition from \"Any State\" needs a condition, or it would fire every frame");
    }
    // Tests for the key's presence, not its value, so even writing the default true on an ordinary
    // transition is reported.
    if (transition.from != AnimatorTransition::kAnyState && value.contains("canTransitionToSelf"))
    {
        where.at("canTransitionToSelf").fail("only applies to transitions from \"Any State\"");
    }
    return transition;
}
} // namespace

nlohmann::json ControllerLoader::readFile(const std::string& path)
{
    // Binary mode hands the parser the bytes as they are, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw AnimationError(path, "", "cannot be read");
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Converts the JSON library's exception into AnimationError, so that bad syntax reaches
    // callers as the same type as other faults. An empty file takes this path too, as empty text
    // is not valid JSON.
    try
    {
        return nlohmann::json::parse(buffer.str());
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw AnimationError(path, "", std::string("is not valid JSON: ") + error.what());
    }
}

// Because text refuses an empty "extends", an empty result can mean only that the key is absent.
// Call it before choosing between parse and derive: parse does not accept "extends", and derive
// does not look at its value but relies on the caller to pass the right base.
std::string ControllerLoader::baseOf(const nlohmann::json& root, const std::string& file)
{
    const Where where{file, ""};
    objectAt(root, where);
    auto it = root.find("extends");
    return it == root.end() ? std::string() : text(*it, where.at("extends"));
}

// Builds the controller section by section, in an order set by the references: events before the
// clips that fire them, clips before the states that play them, states and parameters before the
// transitions. Moving a section up would make valid names fail as unknown.
AnimatorController ControllerLoader::parse(const nlohmann::json& root, const std::string& name,
                                           const std::string& file)
{
    const Where where{file, ""};
    objectAt(root, where);
    allowOnly(root, where, {"parameters", "events", "states", "defaultState", "transitions", "clips"});
    AnimatorController controller;
    controller.name = name;
    controller.file = file;

    if (auto it = root.find("parameters"); it != root.end())
    {
        readParameters(*it, where.at("parameters"), controller);
    }
    if (auto it = root.find("events"); it != root.end())
    {
        const Where eventsWhere = where.at("events");
        arrayAt(*it, eventsWhere);
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            controller.events.push_back(text((*it)[i], eventsWhere.at(i)));
        }
    }
    if (auto it = root.find("clips"); it != root.end())
    {
        const Where clipsWhere = where.at("clips");
        objectAt(*it, clipsWhere);
        for (const auto& item : it->items())
        {
            controller.clips.push_back(
                readClip(item.key(), item.value(), clipsWhere.at(item.key()), controller.events));
        }
    }

    const Where statesWhere = where.at("states");
    const json& states = objectAt(member(root, where, "states"), statesWhere);
    if (states.empty())
    {
        statesWhere.fail("a controller needs at least one state");
    }
    // Iteration is sorted by key, so states written Run, Attack are stored as Attack 0, Run 1.
    // Adding a state can shift the others' indexes; code outside should hold on to names, not
    // numbers taken from an earlier load.
    for (const auto& item : states.items())
    {
        const Where at = statesWhere.at(item.key());
        // Without this, a transition's "from" could not tell such a state from the wildcard.
        if (item.key() == kAnyState)
        {
            at.fail("\"Any State\" is reserved for transitions");
        }
        objectAt(item.value(), at);
        allowOnly(item.value(), at, {"clip", "speed", "loop"});
        AnimatorState state;
        state.name = item.key();
        // "clip" is optional; a state without one keeps the index AnimatorState starts with.
        if (auto clip = item.value().find("clip"); clip != item.value().end())
        {
            const std::string& clipName = text(*clip, at.at("clip"));
            state.clip = controller.findClip(clipName);
            if (state.clip < 0)
            {
                at.at("clip").fail("unknown clip '" + clipName + "'");
            }
        }
        state.speed = optionalNumber(item.value(), at, "speed", 1.0f);
        state.loop = optionalFlag(item.value(), at, "loop", false);
        if (state.speed < 0.0f)
        {
            at.at("speed").fail("must not be negative");
        }
        controller.states.push_back(std::move(state));
    }
    // Stored as an index, like the ends of transitions, so the states must not be reordered from
    // here on.
    controller.defaultState =
        stateIndex(member(root, where, "defaultState"), where.at("defaultState"), controller, false);

    if (auto it = root.find("transitions"); it != root.end())
    {
        const Where transitionsWhere = where.at("transitions");
        arrayAt(*it, transitionsWhere);
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            controller.transitions.push_back(readTransition((*it)[i], transitionsWhere.at(i), controller));
        }
    }
    // Comes last here and in derive, once the contents no longer change.
    controller.finalize();
    return controller;
}

// Leaves base untouched and works on a copy, where states, transitions, timings and parameters
// stay as they were. The base may itself be a derived controller; the prefixes are then matched
// against its already renamed ids. Without "spriteSwap" the result differs in name and file alone.
AnimatorController ControllerLoader::derive(const nlohmann::json& root, const AnimatorController& base,
                                            const std::string& name, const std::string& file)
{
    const Where where{file, ""};
    objectAt(root, where);
    allowOnly(root, where, {"extends", "spriteSwap"});
    AnimatorController controller = base;
    controller.name = name;
    controller.file = file;
    std::vector<std::pair<std::string, std::string>> swaps;
    if (auto it = root.find("spriteSwap"); it != root.end())
    {
        const Where swapWhere = where.at("spriteSwap");
        objectAt(*it, swapWhere);
        for (const auto& item : it->items())
        {
            swaps.emplace_back(item.key(), text(item.value(), swapWhere.at(item.key())));
        }
    }
    for (AnimationClip& clip : controller.clips)
    {
        for (AnimationCurve& curve : clip.curves)
        {
            for (SpriteKeyframe& key : curve.spriteKeys)
            {
                for (const auto& [from, to] : swaps)
                {
                    if (key.sprite.starts_with(from))
                    {
                        // Replaces the prefix and keeps the rest: with "hero_" mapped to
                        // "knight_", "hero_run_0" becomes "knight_run_0". Ids that match no prefix
                        // stay as they are.
                        key.sprite = to + key.sprite.substr(from.size());
                        // One rename per key at most. Without the break, the new id would be
                        // tested against the remaining swaps, and with "a" to "b" and "b" to "c",
                        // "a1" would end as "c1" instead of "b1".
                        break;
                    }
                }
            }
        }
    }
    controller.finalize();
    return controller;
}

} // namespace engine
