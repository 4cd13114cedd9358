/*
 * Plays effects and music through SDL_mixer, with one device shared by the whole process and its
 * state in the globals below. Open must succeed before anything sounds; until then, and after
 * Close, the playing calls do nothing or return false. Clips decode themselves when first played,
 * which is why g_open is tested before a clip is asked for its data.
 */
#include "engine/resources/AudioDevice.h"

#include "engine/core/Log.h"
#include "engine/resources/AudioClip.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

namespace Engine {

namespace {

bool g_open = false;
// This file started the SDL audio subsystem and has not shut it down yet.
bool g_subsystemStarted = false;
// Shared by both failures in Open and never reset, so repeated attempts log one warning in total.
bool g_warned = false;

// Clamps first, then scales to the mixer's 0..MIX_MAX_VOLUME (128): 0.5 gives 64, and 2 gives 128.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

bool AudioDevice::Open() {
    if (g_open) {
        return true;
    }
    // Audio that other code started is used but not recorded as ours, so Close leaves it running.
    if (!g_subsystemStarted && SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (!g_warned) {
                Log::Warning("No audio: {}", SDL_GetError());
                g_warned = true;
            }
            return false;
        }
        g_subsystemStarted = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (!g_warned) {
            Log::Warning("No audio device: {}", Mix_GetError());
            g_warned = true;
        }
        // The subsystem stays up until Close: shutting it down joins the sound backend's
        // device-watch thread, which sleeps in 100 ms steps, and that wait would hold up the
        // start of every run on a machine without sound.
        return false;
    }
    g_open = true;
    // The mixer takes a count here, not an index: EffectChannel + 1 withholds channels 0 to
    // EffectChannel from the automatic choice in PlayEffect.
    Mix_ReserveChannels(EffectChannel + 1);
    return true;
}

bool AudioDevice::IsOpen() {
    return g_open;
}

void AudioDevice::Close() {
    if (g_open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        g_open = false;
    }
    // Tested apart from g_open, since the subsystem may be up after the device failed to open. It
    // goes down last, once the mixer no longer uses it.
    if (g_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_subsystemStarted = false;
    }
}

void AudioDevice::PlayEffect(AudioClip& clip, float volume) {
    if (Mix_Chunk* chunk = g_open ? clip.Chunk() : nullptr) {
        // -1 asks for a free unreserved channel. When all are busy the result is negative and the
        // effect is dropped.
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) {
            Mix_Volume(channel, ToMixVolume(volume));
        }
    }
}

bool AudioDevice::PlayMusic(AudioClip& clip, bool loop, float volume) {
    if (Mix_Music* music = g_open ? clip.Music() : nullptr) {
        Mix_VolumeMusic(ToMixVolume(volume));
        // Music counts plays, so 1 means once; Mix_PlayChannel counts repeats, so there 0 means
        // once. -1 loops forever in both.
        return Mix_PlayMusic(music, loop ? -1 : 1) == 0;
    }
    return false;
}

bool AudioDevice::PlayOnEffectChannel(AudioClip& clip, bool loop, float volume) {
    if (Mix_Chunk* chunk = g_open ? clip.Chunk() : nullptr) {
        Mix_HaltChannel(EffectChannel);
        if (Mix_PlayChannel(EffectChannel, chunk, loop ? -1 : 0) < 0) {
            return false;
        }
        Mix_Volume(EffectChannel, ToMixVolume(volume));
        return true;
    }
    return false;
}

void AudioDevice::StopEffectChannel() {
    if (g_open) {
        Mix_HaltChannel(EffectChannel);
    }
}

void AudioDevice::PauseEffectChannel(bool paused) {
    if (!g_open) {
        return;
    }
    if (paused) {
        Mix_Pause(EffectChannel);
    } else {
        Mix_Resume(EffectChannel);
    }
}

bool AudioDevice::EffectChannelPlaying() {
    // A paused channel still counts as playing.
    return g_open && Mix_Playing(EffectChannel) != 0;
}

void AudioDevice::PauseMusic(bool paused) {
    if (!g_open) {
        return;
    }
    if (paused) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

bool AudioDevice::MusicPlaying() {
    return g_open && Mix_PlayingMusic() != 0;
}

void AudioDevice::StopMusic() {
    if (g_open) {
        Mix_HaltMusic();
    }
}

void AudioDevice::SetMusicVolume(float volume) {
    if (g_open) {
        Mix_VolumeMusic(ToMixVolume(volume));
    }
}

} // namespace Engine
