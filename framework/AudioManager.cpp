/*
 * Plays music and effects on two borrowed audio sources, each behind its own switch. A music
 * request is remembered while its switch is off and played when it turns on; an effect request
 * made while off is dropped. Clips come from the resource manager by name, and effect clips are
 * also cached here.
 */
#include "framework/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "framework/resources/AudioResourceManager.h"

namespace KorvFramework {

AudioManager::AudioManager(const std::vector<Engine::AudioSource*>& sources, AudioResourceManager& clips)
    : _clips(clips) {
    if (sources.size() >= 2 && sources[0] != nullptr && sources[1] != nullptr) {
        _bgmAudioSource = sources[0];
        _effectAudioSource = sources[1];
        _bgmAudioSource->SetOutput(Engine::AudioOutput::Music);
        _bgmAudioSource->SetLoop(true);
        _effectAudioSource->SetOutput(Engine::AudioOutput::Effect);
        _effectAudioSource->SetLoop(false);
    }
}

std::shared_ptr<Engine::AudioClip> AudioManager::GetAudioClip(std::string_view name) {
    return _clips.Get(name);
}

void AudioManager::PlayBGM(std::string_view path) {
    if (_bgmAudioSource == nullptr) {
        return;
    }
    _curAudio = std::string(path);
    if (!_bgmIsOpen) {
        return;
    }
    std::shared_ptr<Engine::AudioClip> clip = GetAudioClip(path);
    // A missing clip leaves the source as it was, though CurrentMusic already names the new path.
    if (!clip) {
        return;
    }
    if (!_bgmAudioSource->IsPlaying() || _bgmAudioSource->Clip() != clip) {
        _bgmAudioSource->SetClip(std::move(clip));
        _bgmAudioSource->Play();
    }
}

void AudioManager::StopBGM() {
    // Paused music is stopped as well, not just music that is sounding.
    if (_bgmAudioSource != nullptr && (_bgmAudioSource->IsPlaying() || _bgmAudioSource->IsPaused())) {
        _bgmAudioSource->Stop();
    }
}

void AudioManager::PlayEffect(std::string_view path) {
    if (!_effectIsOpen || _effectAudioSource == nullptr) {
        return;
    }
    // The map's transparent comparison takes the view directly, so a key string is built only on a
    // miss.
    auto it = _audioCache.find(path);
    if (it == _audioCache.end()) {
        it = _audioCache.insert_or_assign(std::string(path), GetAudioClip(path)).first;
    }
    if (it->second) {
        _effectAudioSource->SetClip(it->second);
        _effectAudioSource->Play();
    }
}

void AudioManager::StopEffect() {
    if (_effectIsOpen && _effectAudioSource != nullptr) {
        _effectAudioSource->Stop();
    }
}

void AudioManager::Paused(bool paused) {
    for (Engine::AudioSource* source : {_bgmAudioSource, _effectAudioSource}) {
        if (source == nullptr) {
            continue;
        }
        if (paused) {
            source->Pause();
        } else {
            source->UnPause();
        }
    }
}

void AudioManager::SetBgmOpen(bool open) {
    if (open == _bgmIsOpen) {
        return;
    }
    // Set before the call below, because PlayBGM only remembers the name while the switch is off.
    _bgmIsOpen = open;
    if (!open) {
        StopBGM();
    } else if (!_curAudio.empty()) {
        PlayBGM(_curAudio);
    }
}

void AudioManager::SetEffectOpen(bool open) {
    if (open == _effectIsOpen) {
        return;
    }
    if (!open) {
        // Must run before the flag changes: StopEffect does nothing once the switch is off, and
        // the effect would play on.
        StopEffect();
    }
    _effectIsOpen = open;
}

} // namespace KorvFramework
