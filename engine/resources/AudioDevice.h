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

    static void PlayEffect(AudioClip& clip, float volume = 1);
    static void PlayMusic(AudioClip& clip, bool loop = true, float volume = 1);
    static void StopMusic();
    static void SetMusicVolume(float volume);
};

} // namespace Engine
