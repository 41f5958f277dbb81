#pragma once
// A scene object: a name, an own active flag, a place in the hierarchy, a transform and its components.
// The object is active in the hierarchy when it and every ancestor are active; its own flag is kept apart,
// so a child of an inactive parent keeps activeSelf while it is inactive in the hierarchy.
// Objects are created and owned by the Scene.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene;

class GameObject
{
public:
    GameObject(Scene* scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Identity.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Scene* scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Activation: changes deliver onEnable/onDisable at once to every component whose state changes.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy. setParent keeps the local values unless keepWorld is set.
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool keepWorld = false);
    const std::vector<GameObject*>& children() const { return children_; }
    // A descendant by a '/'-separated path of names, e.g. "Panel/Title"; nullptr when absent.
    GameObject* find(std::string_view path) const;

    // Components.
    template <class T, class... Args> T* addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;

    Component* attach(std::unique_ptr<Component> component);
    // Used while copying a template: attaches without waking, the scene wakes the whole copy afterwards.
    void attachCopied(std::unique_ptr<Component> component);
    void refreshHierarchy(bool parentActive);
    bool destroyed_ = false;

    Scene* scene_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args> T* GameObject::addComponent(Args&&... args)
{
    return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* GameObject::getComponent() const
{
    for (const auto& c : components_)
    {
        if (auto* typed = dynamic_cast<T*>(c.get()))
        {
            return typed;
        }
    }
    return nullptr;
}

template <class T> T* GameObject::getComponentInChildren() const
{
    if (T* own = getComponent<T>())
    {
        return own;
    }
    for (GameObject* child : children_)
    {
        if (T* found = child->getComponentInChildren<T>())
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
