#pragma once
// Owns the game's two audio sources, one for music and one for overlapping sound effects, and the mute
// switch. Mute is not stored: every launch starts unmuted.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine
{
class AudioClip;
class AudioSource;
class Image;
} // namespace engine

class Audio_Manager : public engine::Behaviour<Audio_Manager>
{
public:
    static Audio_Manager* m_Instance;

    engine::AudioSource* m_BgmSource = nullptr;
    engine::AudioSource* m_OneShotSource = nullptr;
    bool m_OnMute = false;
    std::vector<engine::Image*> m_MuteButton;
    std::string m_MuteSprite;
    std::string m_UnmuteSprite;

    void awake() override;

    // The music always restarts from the beginning, even with the clip already playing.
    void f_ChangeBgm(const engine::AudioClip* p_Clip);
    void f_PlayOneShot(const engine::AudioClip* p_Clip);
    void f_ToggleMute();
};
