#include "framework/ui/ButtonAction.h"

#include "framework/AudioManager.h"
#include "framework/KorvEntry.h"
#include "framework/ui/ButtonExtension.h"
#include "framework/util/DateUtility.h"

namespace KorvFramework {

void ButtonAction::Action() {
    const int64_t now = Utility::DateUtility::GetCurrentMilliseconds();
    const int64_t diff = now - _lastClickTime;
    // A second tap in the same millisecond is a double tap, not a clock that moved backwards.
    if (_accepted && diff >= 0 && diff < _duration) {
        return;
    }
    _accepted = true;
    _lastClickTime = now;
    if (_playEffect && !ButtonExtension::tapEffect.empty()) {
        if (AudioManager* audio = KorvEntry::AudioManager()) {
            audio->PlayEffect(ButtonExtension::tapEffect);
        }
    }
    if (_call) {
        _call();
    }
}

} // namespace KorvFramework
