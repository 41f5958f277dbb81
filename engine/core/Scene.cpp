/*
 * Creates, copies, runs and removes the objects of one scene. objects_ owns the game objects,
 * while updateOrder_ holds plain component pointers and sets the order in which they are woken,
 * started and updated. The component flags awoken_, running_ and started_ guard the hooks against
 * repeated delivery. step() finishes building if that has not happened yet, then runs the frame.
 * Destruction has two halves: destroy() marks and queues, and flushDestroyed() disables, unlinks
 * and frees.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine
{

namespace
{
// Depth first, with each parent ahead of its children.
void collectSubtree(GameObject* root, std::vector<GameObject*>& out)
{
    out.push_back(root);
    for (GameObject* child : root->children())
    {
        collectSubtree(child, out);
    }
}
} // namespace

// time_ is declared before scheduler_, so it is constructed before the scheduler receives its
// address and is destroyed after it.
Scene::Scene(Platform platform, std::string name)
    : platform_(platform), name_(std::move(name)), scheduler_(&time_)
{
}

Scene::~Scene()
{
    // Routines may hold pointers into objects; end them before the objects go.
    scheduler_.stopEverything();
}

GameObject* Scene::createObject(std::string name, GameObject* parent)
{
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    // Growth of objects_ moves the owning pointers, not the objects, so this raw pointer stays
    // valid until the object is removed.
    GameObject* object = objects_.back().get();
    if (parent != nullptr)
    {
        object->parent_ = parent;
        parent->children_.push_back(object);
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return object;
}

GameObject* Scene::copyTree(const GameObject& source, GameObject* parent, CloneMap& map,
                            std::vector<Component*>& fresh)
{
    GameObject* copy = createObject(source.name(), parent);
    copy->transform().setLocalPosition(source.transform().localPosition());
    copy->transform().setLocalEulerAngles(source.transform().localEulerAngles());
    copy->transform().setLocalScale(source.transform().localScale());
    // The map pairs each original with its copy; instantiate() hands it to the copied components
    // to redirect their references.
    map.objects[&source] = copy;
    // Activation is settled after the copy, so no hook runs on a half-built object.
    copy->setActive(source.activeSelf());
    for (const auto& component : source.components())
    {
        std::unique_ptr<Component> clone = component->clone();
        map.components[component.get()] = clone.get();
        fresh.push_back(clone.get());
        copy->attachCopied(std::move(clone));
    }
    for (const GameObject* child : source.children())
    {
        copyTree(*child, copy, map, fresh);
    }
    return copy;
}

GameObject* Scene::instantiate(const GameObject& original, GameObject* parent)
{
    CloneMap map;
    std::vector<Component*> fresh;
    GameObject* copy = copyTree(original, parent, map, fresh);
    // Remapping waits for the whole tree, because a component may refer to something copied after
    // it.
    for (Component* c : fresh)
    {
        c->remapReferences(map);
    }
    // Before building is finished no hook is delivered here. Afterwards all copies are woken
    // before the first is enabled, the same order finishBuilding() keeps; waking does not depend
    // on being active, enabling does.
    if (built_)
    {
        for (Component* c : fresh)
        {
            wake(c);
        }
        for (Component* c : fresh)
        {
            if (c->isActiveAndEnabled())
            {
                deliverEnable(c);
            }
        }
    }
    return copy;
}

void Scene::destroy(GameObject* object)
{
    // Marking covers the whole subtree, so destroying a child after its ancestor does nothing. In
    // the opposite order both are queued and the child is collected twice, but running_ still
    // limits it to one onDisable().
    if (object == nullptr || object->destroyed_)
    {
        return;
    }
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree)
    {
        o->destroyed_ = true;
    }
    pendingDestroy_.push_back(object);
}

GameObject* Scene::find(std::string_view name) const
{
    for (const auto& object : objects_)
    {
        // An object marked for destruction is no longer found, although it stays in objects_ until
        // the flush.
        if (!object->destroyed_ && object->name() == name)
        {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::registerComponent(Component* component)
{
    updateOrder_.push_back(component);
}

void Scene::wake(Component* component)
{
    if (!component->awoken_)
    {
        // Set before the call, so a nested request from inside awake() does not run it again.
        component->awoken_ = true;
        component->awake();
    }
}

void Scene::deliverEnable(Component* component)
{
    // running_ records that onEnable() was delivered, so enable and disable calls strictly
    // alternate and a component that was never enabled gets no onDisable().
    if (!component->running_)
    {
        component->running_ = true;
        component->onEnable();
    }
}

void Scene::deliverDisable(Component* component)
{
    if (component->running_)
    {
        component->running_ = false;
        component->onDisable();
    }
}

void Scene::finishBuilding()
{
    if (built_)
    {
        return;
    }
    // Set before any hook runs, so that objects instantiated from awake() or onEnable() are woken
    // at once and a nested call returns early.
    built_ = true;
    // Every component is woken before any is enabled, so singletons are published before anyone uses them.
    for (std::size_t i = 0; i < updateOrder_.size(); ++i)
    {
        // Indexed against the live size because a hook may add components, which can reallocate
        // the vector; awoken_ skips those already woken.
        wake(updateOrder_[i]);
    }
    for (std::size_t i = 0; i < updateOrder_.size(); ++i)
    {
        if (updateOrder_[i]->isActiveAndEnabled())
        {
            deliverEnable(updateOrder_[i]);
        }
    }
}

void Scene::step(float unscaledDeltaTime)
{
    finishBuilding();
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.deltaTime = unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDeltaTime;
    ++time_.frameCount;

    // Components added during this frame wait for the next one.
    const std::size_t count = updateOrder_.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = updateOrder_[i];
        if (!c->started_ && c->isActiveAndEnabled())
        {
            c->started_ = true;
            c->start();
        }
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = updateOrder_[i];
        // A component activated by another's update() in this loop has not started yet, so it
        // waits for start() in the next step.
        if (c->started_ && c->isActiveAndEnabled())
        {
            c->update();
        }
    }
    scheduler_.step();
    tweens_.step(time_.deltaTime);
    // Removal comes last: erasing from updateOrder_ earlier would shift entries under the fixed
    // count used above.
    flushDestroyed();
}

void Scene::flushDestroyed()
{
    if (pendingDestroy_.empty())
    {
        return;
    }
    std::vector<GameObject*> doomed;
    for (GameObject* root : pendingDestroy_)
    {
        collectSubtree(root, doomed);
    }
    pendingDestroy_.clear();
    // The whole batch is disabled before anything is unlinked, so onDisable() can still reach
    // parents, siblings and children.
    for (GameObject* object : doomed)
    {
        for (const auto& c : object->components_)
        {
            deliverDisable(c.get());
        }
        tweens_.forget(object);
    }
    for (GameObject* object : doomed)
    {
        // Only a surviving parent needs its child list trimmed; a doomed one goes together with
        // its list.
        if (object->parent_ != nullptr && !object->parent_->destroyed_)
        {
            std::erase(object->parent_->children_, object);
        }
        for (const auto& c : object->components_)
        {
            std::erase(updateOrder_, c.get());
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

} // namespace engine
