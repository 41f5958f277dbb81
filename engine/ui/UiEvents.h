#pragma once
// Routes the pointer and the keyboard to the UI once per frame; the app calls process() before the scene's
// frame step. A press goes to the topmost thing under the pointer that catches it, in draw order: a control
// (Button, Slider, InputField, PagedView) or a graphic that blocks (an Image, or a Label with
// raycastTarget); from there it goes to the nearest control on that object or its ancestors, so a label on a
// button clicks the button. Something that catches the pointer but belongs to no control, or a control that
// is not interactable, swallows the press: nothing under it gets it.
//   Button: clicked on release over the same button.
//   Slider: follows the pointer while pressed.
//   InputField: focused on release over it; typing edits it; Return/Escape or a press elsewhere ends it.
//   PagedView: a horizontal swipe that starts on it (even on a button inside) turns the page instead.
#include "engine/core/Vec.h"
#include "engine/render/Letterbox.h"

#include <vector>

namespace engine
{

class Button;
class Canvas;
class Component;
class GameObject;
class Input;
class InputField;
class PagedView;
class Scene;
class Slider;
class UiRect;

class UiEvents
{
public:
    explicit UiEvents(Scene& scene);

    // Reads this frame's pointer and keys from the scene platform's Input (nothing without one).
    void process();
    void process(const Input& input);

    // The control a press at this screen point would reach; nullptr when none would (or it is swallowed).
    Component* controlAt(Vec2 screenPx);
    Button* findButtonAt(Vec2 screenPx);
    // Whether anything on a canvas catches the pointer at this point (the game's tap surface is behind).
    bool blocksAt(Vec2 screenPx);
    // Whether this frame's press landed on the UI.
    bool pressCaught() const { return pressCaught_; }
    InputField* focused() const { return focused_; }

private:
    struct Target
    {
        GameObject* object;
        const UiRect* rect;
    };
    struct CanvasEntry
    {
        const Canvas* canvas;
        int order;
        int index;
    };

    void gather();
    void gatherNode(GameObject* object);
    const Target* topmost(Vec2 canvasPoint) const;
    Component* controlOf(GameObject* object) const;
    PagedView* pagedViewOf(GameObject* object) const;
    bool alive(const void* component) const;
    void press(Vec2 canvasPoint);
    void drag(Vec2 canvasPoint);
    void release(Vec2 canvasPoint);
    void keys(const Input& input);
    void endFocus();

    Scene& scene_;
    Letterbox box_;
    std::vector<CanvasEntry> canvases_;
    std::vector<Target> targets_;    // in draw order
    std::vector<const void*> live_;  // every control this frame, to check remembered pointers
    Component* pressed_ = nullptr;
    PagedView* swipe_ = nullptr;
    Vec2 pressPoint_;
    InputField* focused_ = nullptr;
    bool pressCaught_ = false;
};

} // namespace engine
