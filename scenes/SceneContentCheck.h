#pragma once
// The content check of the scene's own files: every sprite id that content/layout.json and
// content/effects.json name exists in the sprite manifest, every animation controller the layout names
// exists, every node the scene wires by name is present, and both files parse.
namespace engine
{
class ContentCheck;
}

class SceneContentCheck
{
public:
    static void f_Check(engine::ContentCheck& p_Check);
};
