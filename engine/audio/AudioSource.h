#pragma once

#include "engine/resources/AudioClip.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace Engine {

// Where a source plays: the mixer's one music stream, or the one channel reserved for effects.
enum class AudioOutput { Effect, Music };

// Plays one clip on its output. The state (clip, playing, paused) is kept by the source itself, so it
// reads the same with or without a sound device: with none, playing is logical only (a one-shot
// effect then stays "playing" until stopped or replaced). With a device, a one-shot clip that ended
// reads as stopped. One source owns an output at a time: a source that starts playing stops the
// previous owner. Main thread.
class AudioSource : public Component {
    KC_COMPONENT(AudioSource)

public:
    ~AudioSource() override;

    AudioOutput Output() const { return _output; }
    void SetOutput(AudioOutput output);
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Starts the clip from its beginning (nothing without a clip).
    void Play();
    void Stop();
    // Freezes a playing clip where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return _state == State::Paused; }
    // How often Play started a clip: tells a restart from a clip that went on.
    std::uint64_t PlayCount() const { return _playCount; }

protected:
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };

    bool OwnsOutput() const;
    void TakeOutput();
    void ReleaseOutput();
    // Pause (true) or UnPause (false): only from playing, or from paused.
    void SetPaused(bool paused);

    AudioOutput _output = AudioOutput::Effect;
    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    State _state = State::Stopped;
    // The device took the clip when it last started; false without a device.
    bool _audible = false;
    std::uint64_t _playCount = 0;
};

} // namespace Engine
