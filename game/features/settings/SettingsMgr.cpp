/*
 * Keeps three on/off choices in step between memory, the key-value store and the systems that act
 * on them. Load goes from the store to those systems; the on/off setters go from the caller to
 * field, store and system. The language has no field here: the localization table holds the
 * current one, and the store only remembers the choice.
 */
#include "game/features/settings/SettingsMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "framework/AudioManager.h"
#include "framework/KorvEntry.h"
#include "framework/ui/ButtonExtension.h"
#include "framework/ui/Motion.h"

namespace KestroCat::Manager {

void SettingsMgr::Load() {
    auto& store = Engine::KeyValueStore::Instance();
    _musicOn = store.GetInt(MusicKey, 1) != 0;
    _effectsOn = store.GetInt(EffectKey, 1) != 0;
    _motionOn = store.GetInt(MotionKey, 1) != 0;
    KorvFramework::Motion::SetOn(_motionOn);
    if (const std::string language = store.GetString(LanguageKey); !language.empty()) {
        if (!Engine::Localization::SetLanguage(language)) {
            Engine::Log::Warning("[SettingsMgr] the stored language {} has no texts; keeping {}", language,
                                 Engine::Localization::CurrentLanguage());
            // Left in place, the same failing code would be tried and logged again at every Load.
            store.DeleteKey(LanguageKey);
        }
    }
    KorvFramework::ButtonExtension::tapEffect = TapEffect;
    ApplyAudio();
}

std::string SettingsMgr::Language() const {
    return Engine::Localization::CurrentLanguage();
}

void SettingsMgr::SetMusicOn(bool on) {
    _musicOn = on;
    Engine::KeyValueStore::Instance().SetInt(MusicKey, on ? 1 : 0);
    ApplyAudio();
}

void SettingsMgr::SetEffectsOn(bool on) {
    _effectsOn = on;
    Engine::KeyValueStore::Instance().SetInt(EffectKey, on ? 1 : 0);
    ApplyAudio();
}

void SettingsMgr::SetMotionOn(bool on) {
    _motionOn = on;
    Engine::KeyValueStore::Instance().SetInt(MotionKey, on ? 1 : 0);
    KorvFramework::Motion::SetOn(on);
}

bool SettingsMgr::SetLanguage(std::string_view code) {
    // The switch comes first, so a refused code never reaches the store.
    if (!Engine::Localization::SetLanguage(code)) {
        return false;
    }
    Engine::KeyValueStore::Instance().SetString(LanguageKey, code);
    return true;
}

void SettingsMgr::ApplyAudio() const {
    // Without an audio manager the fields still hold the choice, and the next ApplyAudio call
    // passes it on.
    if (KorvFramework::AudioManager* audio = KorvFramework::KorvEntry::AudioManager()) {
        audio->SetBgmOpen(_musicOn);
        audio->SetEffectOpen(_effectsOn);
    }
}

} // namespace KestroCat::Manager
