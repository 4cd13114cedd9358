#pragma once

namespace Engine {

class AudioClip;

// The sound output. Opening fails softly: without a device every call is a no-op, so machines
// without sound (CI, servers) run the same code. Main thread.
class AudioDevice {
public:
    AudioDevice() = delete;

    // Returns whether a device is open now; logs a warning once when there is none.
    static bool Open();
    static bool IsOpen();
    static void Close();

    // The one mixer channel kept for effect sources (AudioSource); other effects never take it.
    static constexpr int EffectChannel = 0;

    static void PlayEffect(AudioClip& clip, float volume = 1);
    // On the reserved channel, replacing what it played; false when nothing could start.
    static bool PlayOnEffectChannel(AudioClip& clip, bool loop, float volume);
    static void StopEffectChannel();
    static void PauseEffectChannel(bool paused);
    static bool EffectChannelPlaying();
    static void PauseMusic(bool paused);
    static bool MusicPlaying();
    // Returns false when nothing could start (no device, no decodable file).
    static bool PlayMusic(AudioClip& clip, bool loop = true, float volume = 1);
    static void StopMusic();
    static void SetMusicVolume(float volume);
};

} // namespace Engine
