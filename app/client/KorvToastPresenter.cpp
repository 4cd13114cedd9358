#include "app/client/KorvToastPresenter.h"

#include "framework/ui/KorvToast.h"

namespace KestroCat::App {

void KorvToastPresenter::Show(const std::string& text) {
    KorvFramework::KorvToast::Show(text);
}

void KorvToastPresenter::ShowCenter(const std::string& text, double seconds) {
    KorvFramework::KorvToast::ShowCenter(text, static_cast<float>(seconds));
}

} // namespace KestroCat::App
