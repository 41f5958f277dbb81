#pragma once
// A piece of behaviour attached to a scene object. The scene calls the lifecycle hooks in this order:
//   awake()     once, when the component is created (or copied from a template) in a running scene, or when
//               the scene finishes building; singletons publish themselves here.
//   onEnable()  each time the component becomes active and enabled (object active in the hierarchy).
//   start()     once, before its first frame step.
//   update()    every frame while active and enabled, in the scene's stable creation order.
//   onDisable() each time it stops being active and enabled.
// Components are owned by their object; they refer to each other through plain non-owning pointers.
#include <memory>
#include <unordered_map>

namespace engine
{

class GameObject;
class Scene;
class Platform;
class Scheduler;
class Tweener;
struct Time;

// Maps every object and component of a copied template to its copy, so that copies can re-point references
// that pointed inside the template at their own counterparts.
struct CloneMap
{
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const class Component*, class Component*> components;

    template <class T> T* remap(T* original) const;
};

class Component
{
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Where the component lives.
    GameObject* gameObject() const { return gameObject_; }
    Scene* scene() const;
    Platform& platform() const;
    const Time& time() const;
    Scheduler& scheduler() const;
    Tweener& tweens() const;

    // Enabled flag; a component runs when it is enabled and its object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, see the class comment.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}

    // Copying for template instantiation: a deep copy of the fields, then a chance to re-point references.
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void remapReferences(const CloneMap&) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false; // onEnable delivered and onDisable not yet
};

// Base for concrete components: supplies clone() through the copy constructor.
template <class Derived> class Behaviour : public Component
{
public:
    std::unique_ptr<Component> clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

template <class T> T* CloneMap::remap(T* original) const
{
    if (original == nullptr)
    {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<GameObject, T>)
    {
        auto it = objects.find(original);
        return it != objects.end() ? it->second : original;
    }
    else
    {
        auto it = components.find(original);
        return it != components.end() ? static_cast<T*>(it->second) : original;
    }
}

} // namespace engine
