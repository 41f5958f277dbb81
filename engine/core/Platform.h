#pragma once
// The facilities a running scene reaches besides its own objects: the device, input, sound, content
// libraries. The application owns each one and hands the scene this set of non-owning pointers; a test may
// fill only what it uses.
namespace engine
{

class Log;
class Random;
class Clock;
class Input;
class AudioSystem;
class ClipLibrary;
class SpriteLibrary;
class ControllerLibrary;
class FontLibrary;
class Haptics;
class Preferences;
class Device;
class SceneLoader;

class Platform
{
public:
    Log* log = nullptr;
    Random* random = nullptr;
    Clock* clock = nullptr;
    Input* input = nullptr;
    AudioSystem* audio = nullptr;
    ClipLibrary* clips = nullptr;
    SpriteLibrary* sprites = nullptr;
    ControllerLibrary* controllers = nullptr;
    FontLibrary* fonts = nullptr;
    Haptics* haptics = nullptr;
    Preferences* preferences = nullptr;
    Device* device = nullptr;
    SceneLoader* sceneLoader = nullptr;
};

} // namespace engine
