#pragma once

#include "engine/resources/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioSource;
}

namespace KorvFramework {

class AudioResourceManager;

// Background music on one audio source and sound effects on a second, with a cache of effect clips.
// Built by the entry object from its first two audio sources; with fewer than two every operation
// does nothing. Both switches start off: whoever owns the player's settings turns them on. Sound
// never fails the game: without a device the sources keep their state silently. Main thread.
class AudioManager {
public:
    // The sources must outlive the manager (they are components of the same entry object).
    AudioManager(const std::vector<Engine::AudioSource*>& sources, AudioResourceManager& clips);

    // Plays the clip (below "Audio/") as looping music; the clip already playing is not restarted.
    // With the music switch off, only remembered for when it is turned on.
    void PlayBGM(std::string_view path);
    void StopBGM();
    // Plays the clip once on the effect source; a clip that is missing is remembered as missing.
    void PlayEffect(std::string_view path);
    void StopEffect();
    // Freezes (true) or resumes both sources.
    void Paused(bool paused);
    std::shared_ptr<Engine::AudioClip> GetAudioClip(std::string_view name);
    // Kept for callers of the framework's offer; it has nothing to bring up to date.
    void UpdateAudioState() {}

    bool BgmIsOpen() const { return _bgmIsOpen; }
    bool EffectIsOpen() const { return _effectIsOpen; }
    // Turning the music off stops it; turning it on plays the music last asked for.
    void SetBgmOpen(bool open);
    // Turning effects off stops the one playing.
    void SetEffectOpen(bool open);

    Engine::AudioSource* BgmSource() const { return _bgmAudioSource; }
    Engine::AudioSource* EffectSource() const { return _effectAudioSource; }
    // The music last asked for with PlayBGM; empty before.
    const std::string& CurrentMusic() const { return _curAudio; }

private:
    bool _bgmIsOpen = false;
    bool _effectIsOpen = false;
    Engine::AudioSource* _bgmAudioSource = nullptr;
    Engine::AudioSource* _effectAudioSource = nullptr;
    AudioResourceManager& _clips;
    // Main-thread only, so a plain map does; null values are clips found missing.
    std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>> _audioCache;
    std::string _curAudio;
};

} // namespace KorvFramework
