#pragma once
// Owns every object and component of one scene and runs its frame. Frame order:
//   1. time advances (scaled by the time scale);
//   2. start() for components that have not started, in creation order;
//   3. update() of every active and enabled component, in creation order;
//   4. routines resume (scaled time);
//   5. tweens advance;
//   6. objects destroyed during the frame are removed.
// While the scene is being built, components are only attached; finishBuilding() delivers awake() and then
// onEnable() in creation order, so that the builder can set every field first. After that, components added
// or copied from templates are woken at once.
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/Tweener.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene
{
public:
    Scene(Platform platform, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // Objects.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template object with its components and children, placed under parent.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Removal takes effect at the end of the frame step.
    void destroy(GameObject* object);
    // The first object with this name, in creation order; nullptr when absent.
    GameObject* find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // The first component of type T on any object, in creation order.
    template <class T> T* findComponent() const;

    // Lifecycle.
    void finishBuilding();
    bool built() const { return built_; }
    void step(float unscaledDeltaTime);

    // Scene-wide facilities.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Platform& platform() { return platform_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweener& tweens() { return tweens_; }

private:
    friend class GameObject;
    friend class Component;

    void registerComponent(Component* component);
    void wake(Component* component);
    void deliverEnable(Component* component);
    void deliverDisable(Component* component);
    void flushDestroyed();
    GameObject* copyTree(const GameObject& source, GameObject* parent, CloneMap& map,
                         std::vector<Component*>& fresh);

    Platform platform_;
    std::string name_;
    Time time_;
    Scheduler scheduler_;
    Tweener tweens_;
    bool built_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updateOrder_;
    std::vector<GameObject*> pendingDestroy_;
};

template <class T> T* Scene::findComponent() const
{
    for (Component* c : updateOrder_)
    {
        if (auto* typed = dynamic_cast<T*>(c))
        {
            return typed;
        }
    }
    return nullptr;
}

} // namespace engine
