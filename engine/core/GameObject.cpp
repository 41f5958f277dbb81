/*
 * Keeps an object's components, its links to parent and children, and its cached
 * activeInHierarchy_ flag in step. setActive() and setParent() both end in refreshHierarchy(),
 * which recomputes the flag down the tree and has the scene deliver the enable and disable hooks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine
{

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(this) {}

Component* GameObject::attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
    if (scene_->built())
    {
        // Waking comes first: isActiveAndEnabled() is false until awoken_ is set, so onEnable
        // would be skipped.
        scene_->wake(c);
        if (c->isActiveAndEnabled())
        {
            scene_->deliverEnable(c);
        }
    }
    return c;
}

void GameObject::attachCopied(std::unique_ptr<Component> component)
{
    component->gameObject_ = this;
    scene_->registerComponent(component.get());
    components_.push_back(std::move(component));
}

void GameObject::setActive(bool active)
{
    if (active == activeSelf_)
    {
        return;
    }
    activeSelf_ = active;
    refreshHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void GameObject::refreshHierarchy(bool parentActive)
{
    const bool now = parentActive && activeSelf_;
    // The children depend only on this value, so the walk can stop. Activating a child under an
    // inactive parent ends here with no hooks delivered.
    if (now == activeInHierarchy_)
    {
        return;
    }
    // Set before the hooks run, so they already see the new state.
    activeInHierarchy_ = now;
    // Indexes, not iterators: a hook may add components or objects.
    for (std::size_t i = 0; i < components_.size(); ++i)
    {
        Component* c = components_[i].get();
        if (!c->awoken_)
        {
            continue;
        }
        if (now && c->enabled_)
        {
            scene_->deliverEnable(c);
        }
        else if (!now)
        {
            // Unlike enabling, this goes to the scene even for a component whose enabled flag is
            // off.
            scene_->deliverDisable(c);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
    {
        children_[i]->refreshHierarchy(activeInHierarchy_);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld)
{
    if (parent == parent_ || parent == this)
    {
        return;
    }
    // Read before relinking, since the world pose depends on the old parent.
    const Vec3 worldPos = transform_.position();
    const Vec3 worldRot = transform_.eulerAngles();
    if (parent_ != nullptr)
    {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr)
    {
        parent_->children_.push_back(this);
    }
    if (keepWorld)
    {
        transform_.setPosition(worldPos);
        transform_.setEulerAngles(worldRot);
    }
    // The new parent may differ in activity, so moving an active object under an inactive one
    // disables its components.
    refreshHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

// Tries each child with a matching name in turn: if the first "Panel" has no "Title", the search
// goes on to the next "Panel".
GameObject* GameObject::find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_)
    {
        if (child->name_ == head)
        {
            if (slash == std::string_view::npos)
            {
                return child;
            }
            if (GameObject* found = child->find(path.substr(slash + 1)))
            {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace engine
