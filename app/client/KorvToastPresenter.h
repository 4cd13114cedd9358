#pragma once

#include "game/core/ui/IToastPresenter.h"

#include <string_view>

namespace KestroCat::App {

// How long a toast must stay for its text to be read: a floor for a short one, more for a long one
// (about 20 characters a second past the first 20).
inline constexpr double MinToastSeconds = 2;
double ReadingSeconds(std::string_view text);

// The game's toasts on the framework's toast display; a centred toast stays at least its reading
// time, whatever its caller asked.
class KorvToastPresenter : public UI::IToastPresenter {
public:
    void Show(const std::string& text) override;
    void ShowCenter(const std::string& text, double seconds) override;
};

} // namespace KestroCat::App
