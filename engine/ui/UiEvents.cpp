/*
 * Turns the frame's pointer and key state into calls on controls. First gather rebuilds two lists:
 * the objects that catch the pointer, in draw order, and the controls that are live. A hit is
 * found by topmost, and controlOf climbs from it to a control. Then process runs press, drag,
 * release and keys in that order, carrying pressed_, swipe_ and focused_ from one frame to the
 * next. Those are raw pointers that may outlive their objects, so process checks them against
 * live_ before using them.
 */
#include "engine/ui/UiEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
bool isControl(const Component* c)
{
    return dynamic_cast<const Button*>(c) != nullptr || dynamic_cast<const Slider*>(c) != nullptr ||
           dynamic_cast<const InputField*>(c) != nullptr || dynamic_cast<const PagedView*>(c) != nullptr;
}

bool isInteractable(const Component* c)
{
    if (auto* b = dynamic_cast<const Button*>(c))
    {
        return b->interactable;
    }
    if (auto* s = dynamic_cast<const Slider*>(c))
    {
        return s->interactable;
    }
    if (auto* f = dynamic_cast<const InputField*>(c))
    {
        return f->interactable;
    }
    if (auto* p = dynamic_cast<const PagedView*>(c))
    {
        return p->interactable;
    }
    return false;
}
} // namespace

UiEvents::UiEvents(Scene& scene) : scene_(scene) {}

void UiEvents::gather()
{
    canvases_.clear();
    targets_.clear();
    live_.clear();
    int index = 0;
    for (const auto& object : scene_.objects())
    {
        ++index;
        if (!object->activeInHierarchy())
        {
            continue;
        }
        if (const Canvas* canvas = object->getComponent<Canvas>(); canvas != nullptr && canvas->enabled())
        {
            canvases_.push_back({canvas, canvas->sortOrder, index});
        }
    }
    // Canvases with equal sortOrder keep their scene order; the index is needed because std::sort
    // is not stable.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b)
              { return a.order != b.order ? a.order < b.order : a.index < b.index; });
    for (const CanvasEntry& entry : canvases_)
    {
        gatherNode(entry.canvas->gameObject());
    }
}

void UiEvents::gatherNode(GameObject* object)
{
    if (!object->activeInHierarchy())
    {
        return;
    }
    const UiRect* rect = nullptr;
    bool catches = false;
    for (const auto& component : object->components())
    {
        const Component* c = component.get();
        if (!c->enabled())
        {
            continue;
        }
        if (auto* r = dynamic_cast<const UiRect*>(c))
        {
            rect = r;
        }
        else if (isControl(c))
        {
            catches = true;
            // Recorded even when the object has no UiRect and so cannot be hit, because this list
            // answers whether a control still exists, not where it is.
            live_.push_back(c);
        }
        else if (auto* image = dynamic_cast<const Image*>(c))
        {
            catches = catches || image->raycastTarget;
        }
        else if (auto* label = dynamic_cast<const Label*>(c))
        {
            catches = catches || label->raycastTarget;
        }
    }
    // Added before the children are visited, so a parent lies under its children in the list.
    if (rect != nullptr && catches)
    {
        targets_.push_back({object, rect});
    }
    for (GameObject* child : object->children())
    {
        // A nested canvas that is active and enabled has its own entry in canvases_. Descending
        // into it here would list its targets twice and ignore its sortOrder.
        if (child->getComponent<Canvas>() == nullptr)
        {
            gatherNode(child);
        }
    }
}

const UiEvents::Target* UiEvents::topmost(Vec2 canvasPoint) const
{
    // The list runs from bottom to top, so the search goes backwards and the first match is the
    // one drawn last.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
    {
        if (it->rect->contains(canvasPoint))
        {
            return &*it;
        }
    }
    return nullptr;
}

Component* UiEvents::controlOf(GameObject* object) const
{
    for (GameObject* o = object; o != nullptr; o = o->parent())
    {
        for (const auto& component : o->components())
        {
            if (component->enabled() && isControl(component.get()))
            {
                return component.get();
            }
        }
        // The canvas object's own components have been checked by now; the climb ends here so that
        // a press does not reach controls outside this canvas.
        if (o->getComponent<Canvas>() != nullptr)
        {
            break;
        }
    }
    return nullptr;
}

PagedView* UiEvents::pagedViewOf(GameObject* object) const
{
    for (GameObject* o = object; o != nullptr; o = o->parent())
    {
        if (PagedView* view = o->getComponent<PagedView>(); view != nullptr && view->enabled())
        {
            return view;
        }
    }
    return nullptr;
}

// Compares addresses only and does not dereference the pointer, which may belong to a destroyed
// component.
bool UiEvents::alive(const void* component) const
{
    return component != nullptr && std::find(live_.begin(), live_.end(), component) != live_.end();
}

Component* UiEvents::controlAt(Vec2 screenPx)
{
    // Queries gather for themselves, so they reflect the hierarchy at the time of the call and do
    // not depend on process having run.
    box_ = Letterbox::forPlatform(scene_.platform());
    gather();
    const Target* hit = topmost(box_.screenToCanvas(screenPx));
    return hit != nullptr ? controlOf(hit->object) : nullptr;
}

Button* UiEvents::findButtonAt(Vec2 screenPx)
{
    return dynamic_cast<Button*>(controlAt(screenPx));
}

bool UiEvents::blocksAt(Vec2 screenPx)
{
    box_ = Letterbox::forPlatform(scene_.platform());
    gather();
    return topmost(box_.screenToCanvas(screenPx)) != nullptr;
}

void UiEvents::process()
{
    if (const Input* input = scene_.platform().input)
    {
        process(*input);
    }
}

void UiEvents::process(const Input& input)
{
    // Reset ahead of the early return below, so a press caught in an earlier frame is not reported
    // again.
    pressCaught_ = false;
    // The hierarchy walk is skipped on frames with no press or release and nothing remembered from
    // before.
    const bool busy = input.pointerPressed() || input.pointerReleased() || pressed_ != nullptr ||
                      swipe_ != nullptr || focused_ != nullptr;
    if (!busy)
    {
        return;
    }
    box_ = Letterbox::fit(input.screenWidth(), input.screenHeight());
    gather();
    // Controls remembered from earlier frames may have gone with their objects.
    if (pressed_ != nullptr && !alive(pressed_))
    {
        pressed_ = nullptr;
    }
    if (swipe_ != nullptr && !alive(swipe_))
    {
        swipe_ = nullptr;
    }
    if (focused_ != nullptr && !alive(focused_))
    {
        focused_ = nullptr;
    }
    else if (focused_ != nullptr && !focused_->focused())
    {
        focused_ = nullptr;
    }
    // Press comes first and release last, so a tap that starts and ends within one frame still
    // clicks.
    if (input.pointerPressed())
    {
        press(box_.screenToCanvas(input.pressPosition()));
    }
    // The release frame is included, so a slider ends where the pointer was let go.
    if (input.pointerHeld() || input.pointerReleased())
    {
        drag(box_.screenToCanvas(input.pointerPosition()));
    }
    if (input.pointerReleased())
    {
        release(box_.screenToCanvas(input.pointerPosition()));
    }
    keys(input);
}

void UiEvents::press(Vec2 canvasPoint)
{
    const Target* hit = topmost(canvasPoint);
    pressCaught_ = hit != nullptr;
    pressed_ = hit != nullptr ? controlOf(hit->object) : nullptr;
    swipe_ = hit != nullptr ? pagedViewOf(hit->object) : nullptr;
    pressPoint_ = canvasPoint;
    // Runs before the interactable check clears pressed_, so a press on a disabled control or on
    // empty space also ends the edit, while one on the focused field keeps it.
    if (focused_ != nullptr && pressed_ != focused_)
    {
        endFocus();
    }
    if (pressed_ != nullptr && !isInteractable(pressed_))
    {
        pressed_ = nullptr; // swallowed
    }
    if (auto* button = dynamic_cast<Button*>(pressed_))
    {
        button->pressed_ = true;
    }
    if (swipe_ != nullptr && !swipe_->interactable)
    {
        swipe_ = nullptr;
    }
}

void UiEvents::drag(Vec2 canvasPoint)
{
    if (auto* slider = dynamic_cast<Slider*>(pressed_))
    {
        slider->setFromCanvasX(canvasPoint.x);
    }
}

void UiEvents::release(Vec2 canvasPoint)
{
    // The members are cleared before any callback runs, so a page or click handler that calls back
    // in finds no press in progress.
    Component* pressed = pressed_;
    PagedView* swipe = swipe_;
    pressed_ = nullptr;
    swipe_ = nullptr;
    auto* button = dynamic_cast<Button*>(pressed);
    if (button != nullptr)
    {
        button->pressed_ = false;
    }
    const float dx = canvasPoint.x - pressPoint_.x;
    // Only the distance between press and release counts: from x 300 to 230, dx is -70, which
    // passes the 60 threshold and turns to the next page. Returning here keeps a button under the
    // swipe from clicking.
    if (swipe != nullptr && std::fabs(dx) >= PagedView::kSwipeDistance)
    {
        if (dx < 0.0f)
        {
            swipe->nextPage();
        }
        else
        {
            swipe->previousPage();
        }
        return;
    }
    if (pressed == nullptr)
    {
        return;
    }
    const Target* hit = topmost(canvasPoint);
    // Controls are compared rather than objects, so pressing a button's label and releasing on its
    // background still counts.
    if (hit == nullptr || controlOf(hit->object) != pressed)
    {
        return;
    }
    if (button != nullptr)
    {
        button->click();
    }
    else if (auto* field = dynamic_cast<InputField*>(pressed))
    {
        field->focus();
        // The field may refuse focus, for instance when it is not interactable, so its own state
        // decides what is remembered.
        focused_ = field->focused() ? field : nullptr;
    }
}

void UiEvents::keys(const Input& input)
{
    if (focused_ == nullptr)
    {
        return;
    }
    // Code may have disabled the field since it was focused; the edit then ends before this
    // frame's text reaches it.
    if (!focused_->interactable || !focused_->isActiveAndEnabled())
    {
        endFocus();
        return;
    }
    focused_->type(input.textThisFrame());
    if (input.keyDown("Backspace"))
    {
        focused_->backspace();
    }
    if (input.keyDown("Return") || input.keyDown("Escape"))
    {
        endFocus();
    }
}

void UiEvents::endFocus()
{
    InputField* field = focused_;
    // Forgotten before endEdit, whose onEndEdit callback may run code that asks focused() or comes
    // back here.
    focused_ = nullptr;
    if (field != nullptr)
    {
        field->endEdit();
    }
}

} // namespace engine
