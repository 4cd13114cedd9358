#pragma once

#include <string>

namespace KestroCat::UI {

// Where the game's managers show short messages; the toast display installs itself here.
class IToastPresenter {
public:
    virtual ~IToastPresenter() = default;
    // Top of the screen, for the display's default time.
    virtual void Show(const std::string& text) = 0;
    // Middle of the screen, for `seconds`.
    virtual void ShowCenter(const std::string& text, double seconds) = 0;
};

} // namespace KestroCat::UI
