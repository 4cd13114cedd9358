/*
 * Passes the game's toasts to the framework's display and stretches centred ones to the reading
 * time of their text.
 */
#include "app/client/KorvToastPresenter.h"

#include "framework/ui/KorvToast.h"

#include <algorithm>

namespace KestroCat::App {

double ReadingSeconds(std::string_view text) {
    // Characters, not bytes: a Chinese character is three bytes of UTF-8.
    const auto characters = static_cast<double>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // A text of 60 characters gets 2 + 40 * 0.05 = 4 seconds; up to 20 characters, the max below
    // keeps it at 2.
    constexpr double freeCharacters = 20, perCharacter = 0.05;
    return MinToastSeconds + std::max(0.0, characters - freeCharacters) * perCharacter;
}

void KorvToastPresenter::Show(const std::string& text) {
    KorvFramework::KorvToast::Show(text);
}

void KorvToastPresenter::ShowCenter(const std::string& text, double seconds) {
    KorvFramework::KorvToast::ShowCenter(text, static_cast<float>(std::max(seconds, ReadingSeconds(text))));
}

} // namespace KestroCat::App
