/*
 * Shares two device outputs, music and effect, among all sources. A file-level pointer per output
 * names its owner; Play takes ownership, and the other calls reach the device only while the
 * source still holds it. That is why Stop has to come before ReleaseOutput.
 */
#include "engine/audio/AudioSource.h"

#include "engine/resources/AudioDevice.h"
#include "engine/resources/ComponentRegistry.h"

#include <algorithm>

namespace Engine {

namespace {

AudioSource* g_musicOwner = nullptr;
AudioSource* g_effectOwner = nullptr;

// Returns the pointer by reference, so TakeOutput and ReleaseOutput can assign the owner through
// it.
AudioSource*& OwnerOf(AudioOutput output) {
    return output == AudioOutput::Music ? g_musicOwner : g_effectOwner;
}

} // namespace

// Keeps the owner pointer from dangling even if OnDestroy did not run.
AudioSource::~AudioSource() {
    ReleaseOutput();
}

void AudioSource::OnDestroy() {
    Stop();
    ReleaseOutput();
}

void AudioSource::SetOutput(AudioOutput output) {
    if (output == _output) {
        return;
    }
    // Both calls find the owner through _output, so they must run before it changes.
    Stop();
    ReleaseOutput();
    _output = output;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // Only music follows a volume change while it plays; an effect gets the new value at its next
    // Play.
    if (_output == AudioOutput::Music && OwnsOutput()) {
        AudioDevice::SetMusicVolume(_volume);
    }
}

bool AudioSource::OwnsOutput() const {
    return OwnerOf(_output) == this;
}

void AudioSource::TakeOutput() {
    AudioSource*& owner = OwnerOf(_output);
    // Only the loser's state changes here. It no longer owns the output, so a later Stop on it
    // cannot silence the new sound.
    if (owner != nullptr && owner != this) {
        // The other source loses the output; its own state says so.
        owner->_state = State::Stopped;
        owner->_audible = false;
    }
    owner = this;
}

void AudioSource::ReleaseOutput() {
    AudioSource*& owner = OwnerOf(_output);
    if (owner == this) {
        owner = nullptr;
    }
}

void AudioSource::Play() {
    if (!_clip) {
        return;
    }
    TakeOutput();
    _state = State::Playing;
    // Counted even when the device does not take the clip.
    ++_playCount;
    _audible = _output == AudioOutput::Music ? AudioDevice::PlayMusic(*_clip, _loop, _volume)
                                             : AudioDevice::PlayOnEffectChannel(*_clip, _loop, _volume);
}

void AudioSource::Stop() {
    if (_state == State::Stopped) {
        return;
    }
    if (OwnsOutput() && _audible) {
        if (_output == AudioOutput::Music) {
            AudioDevice::StopMusic();
        } else {
            AudioDevice::StopEffectChannel();
        }
    }
    _state = State::Stopped;
    _audible = false;
}

void AudioSource::Pause() {
    SetPaused(true);
}

void AudioSource::UnPause() {
    SetPaused(false);
}

void AudioSource::SetPaused(bool paused) {
    if (_state != (paused ? State::Playing : State::Paused)) {
        return;
    }
    if (OwnsOutput() && _audible) {
        if (_output == AudioOutput::Music) {
            AudioDevice::PauseMusic(paused);
        } else {
            AudioDevice::PauseEffectChannel(paused);
        }
    }
    _state = paused ? State::Paused : State::Playing;
}

// _state stays Playing when a one-shot ends by itself, so the device's answer decides for an
// audible clip.
bool AudioSource::IsPlaying() const {
    if (_state != State::Playing) {
        return false;
    }
    if (!_audible) {
        return true;
    }
    // A clip the device played to its end is over.
    return _output == AudioOutput::Music ? AudioDevice::MusicPlaying() : AudioDevice::EffectChannelPlaying();
}

KC_COMPONENT_FIELDS(AudioSource) {
    // Loaded values go through the setters, so volume is clamped here as well.
    type.Field("loop", &AudioSource::SetLoop).Field("volume", &AudioSource::SetVolume);
}

} // namespace Engine
