/*
 * Forwards a component's service lookups to its object's scene, so they need an attached
 * component, and turns changes of the enabled flag into enable and disable deliveries.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine
{

// Only the enabled flag is copied; owner and lifecycle flags start afresh, so the copy can be
// attached and woken itself.
Component::Component(const Component& other) : enabled_(other.enabled_) {}

Scene* Component::scene() const
{
    return gameObject_->scene();
}

Platform& Component::platform() const
{
    return scene()->platform();
}

const Time& Component::time() const
{
    return scene()->time();
}

Scheduler& Component::scheduler() const
{
    return scene()->scheduler();
}

Tweener& Component::tweens() const
{
    return scene()->tweens();
}

bool Component::isActiveAndEnabled() const
{
    return enabled_ && awoken_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled)
{
    if (enabled == enabled_)
    {
        return;
    }
    enabled_ = enabled;
    // Testing awoken_ first also protects a component that has no object yet.
    if (!awoken_ || !gameObject_->activeInHierarchy())
    {
        return;
    }
    if (enabled)
    {
        scene()->deliverEnable(this);
    }
    else
    {
        scene()->deliverDisable(this);
    }
}

} // namespace engine
