/*
 * Plays music and one-shot sounds through separate sources, and mutes by volume.
 */
#include "game/presentation/Audio_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Platform.h"
#include "engine/ui/Image.h"

Audio_Manager* Audio_Manager::m_Instance = nullptr;

void Audio_Manager::awake()
{
    m_Instance = this;
}

void Audio_Manager::f_ChangeBgm(const engine::AudioClip* p_Clip)
{
    // Assigned before play(), which then starts the new clip.
    m_BgmSource->clip = p_Clip;
    m_BgmSource->stop();
    m_BgmSource->play();
}

void Audio_Manager::f_PlayOneShot(const engine::AudioClip* p_Clip)
{
    m_OneShotSource->playOneShot(p_Clip);
}

void Audio_Manager::f_ToggleMute()
{
    m_OnMute = !m_OnMute;
    for (engine::Image* image : m_MuteButton)
    {
        image->sprite = m_OnMute ? m_MuteSprite : m_UnmuteSprite;
    }
    // Set on the audio system, not on a source, so music and effects fall silent together without
    // being stopped.
    platform().audio->setVolume(m_OnMute ? 0.0f : 1.0f);
}
