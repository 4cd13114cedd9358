#pragma once

#include "framework/Singleton.h"

#include <string>
#include <string_view>

namespace KestroCat::Manager {

// The player's settings: music, sound effects, motion and the language, kept in the per-device store
// and applied at once (to the entry object's audio manager, the interface's motion switch and the
// localization table). Without a stored choice: music, effects and motion on, the language the client
// started in (the system's unless the client settings name one). Main thread.
class SettingsMgr : public KorvFramework::Singleton<SettingsMgr> {
public:
    static constexpr const char* MusicKey = "SETTINGS_MUSIC";
    static constexpr const char* EffectKey = "SETTINGS_EFFECT";
    static constexpr const char* MotionKey = "SETTINGS_MOTION";
    static constexpr const char* LanguageKey = "SETTINGS_LANGUAGE";

    // The game's sounds, below "Audio/".
    static constexpr const char* MainMusic = "Music/MainTheme";
    static constexpr const char* TapEffect = "Effects/Tap";
    static constexpr const char* OpenBoxEffect = "Effects/OpenBox";

    // Reads the stored choices and applies them; a stored language without texts is dropped
    // (logged) and the current one kept.
    void Load();

    bool MusicOn() const { return _musicOn; }
    bool EffectsOn() const { return _effectsOn; }
    // Off is the reduced-motion choice: panels and feedback show their end states without moving.
    bool MotionOn() const { return _motionOn; }
    // The language shown now.
    std::string Language() const;

    // Each stores the choice and applies it at once.
    void SetMusicOn(bool on);
    void SetEffectsOn(bool on);
    void SetMotionOn(bool on);
    // False (nothing stored) when the language has no texts.
    bool SetLanguage(std::string_view code);

private:
    void ApplyAudio() const;

    bool _musicOn = true;
    bool _effectsOn = true;
    bool _motionOn = true;
};

} // namespace KestroCat::Manager
