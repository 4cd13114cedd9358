/*
 * Plays a pretend advert as a countdown on an overlay. Bind finds the widgets, wires the two
 * buttons and draws the first state; Update then reports the start, adds up frame time and ends in
 * completion or a playback error. Completion leaves the overlay open until Close, which reports
 * whether the countdown ran out.
 */
#include "sdk/ads/sandbox/SandboxAdView.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/sandbox/SandboxOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace KorvSDK::Sandbox {

bool SandboxAdView::Bind(Engine::SceneObject* overlay, Script script) {
    _script = std::move(script);
    Engine::SceneObject* screen = overlay->Find("Screen");
    Engine::SceneObject* title = overlay->Find("Screen/Title");
    Engine::SceneObject* countdown = overlay->Find("Screen/Countdown");
    Engine::SceneObject* status = overlay->Find("Screen/Status");
    Engine::SceneObject* fill = overlay->Find("Screen/Progress/Fill");
    Engine::SceneObject* close = overlay->Find("Screen/Close");
    // The parts are all checked before a button is wired, so a false return leaves no click
    // handlers behind.
    if (!screen || !title || !countdown || !status || !fill || !close) {
        return false;
    }
    auto* screenButton = screen->GetComponent<Engine::Button>();
    auto* closeButton = close->GetComponent<Engine::Button>();
    auto* titleText = title->GetComponent<Engine::Text>();
    _countdown = countdown->GetComponent<Engine::Text>();
    _status = status->GetComponent<Engine::Text>();
    if (!screenButton || !closeButton || !titleText || !_countdown || !_status) {
        return false;
    }
    _fill = fill;
    titleText->SetText(_script.title);
    // Weak, so a click that comes after the view is gone does nothing.
    Engine::WeakPtr<SandboxAdView> self(this);
    screenButton->onClick.Subscribe([self] {
        if (SandboxAdView* view = self.Get(); view && !view->_closed && view->onClick) {
            view->onClick();
        }
    });
    closeButton->onClick.Subscribe([self] {
        if (SandboxAdView* view = self.Get()) {
            view->Close();
        }
    });
    Show();
    return true;
}

void SandboxAdView::Close() {
    if (_closed) {
        return;
    }
    // Set before onClosed runs, so a nested Close returns at once.
    _closed = true;
    SandboxOverlay::Close(GetSceneObject());
    if (onClosed) {
        onClosed(_completed);
    }
}

void SandboxAdView::Update() {
    if (_closed) {
        return;
    }
    if (!_started) {
        // The first frame on screen: the video is playing from here on.
        _started = true;
        if (onPlaying) {
            onPlaying();
        }
        // This frame's time is not counted; the countdown starts from zero on the next one.
        return;
    }
    if (_completed) {
        return;
    }
    _elapsed += Engine::Time::DeltaTime();
    // Tolerates the rounding of summed frame times, so a 1 s countdown ends on the 60th frame.
    constexpr double kSlack = 1e-6;
    // Tested before the end of the countdown: with both at 15 s the error wins, while an error set
    // for 20 s is never reached in a 15 s video. onClosed is not called on this path.
    if (_script.errorAfterSeconds > 0 && _elapsed + kSlack >= _script.errorAfterSeconds) {
        _closed = true;
        SandboxOverlay::Close(GetSceneObject());
        if (onPlayError) {
            onPlayError();
        }
        return;
    }
    if (_elapsed + kSlack >= _script.seconds) {
        Finish();
        return;
    }
    Show();
}

void SandboxAdView::Show() {
    const double left = std::max(0.0, _script.seconds - _elapsed);
    // A length of 0 counts as full, which avoids dividing by zero. After 3.75 s of 15 the bar
    // stands at 0.25 and the text shows 12, as 11.25 is rounded up.
    const double progress = _script.seconds > 0 ? std::clamp(_elapsed / _script.seconds, 0.0, 1.0) : 1.0;
    const auto wholeLeft = static_cast<long long>(std::ceil(left));
    if (Engine::Text* countdown = _countdown.Get()) {
        countdown->SetText(std::to_string(wholeLeft));
    }
    if (Engine::Text* status = _status.Get()) {
        status->SetText(fmt::format(fmt::runtime(_script.runningText), wholeLeft));
    }
    if (Engine::SceneObject* fill = _fill.Get()) {
        fill->GetRectTransform().SetAnchors({0, 0}, {static_cast<float>(progress), 1});
    }
}

void SandboxAdView::Finish() {
    // Set before onCompleted, so a handler that closes the view reports a completed showing.
    _completed = true;
    // Pinned to the full length, so Show draws 0 and a full bar. The completed text has to follow
    // Show, which writes the running text.
    _elapsed = _script.seconds;
    Show();
    if (Engine::Text* status = _status.Get()) {
        status->SetText(_script.completedText);
    }
    if (onCompleted) {
        onCompleted();
    }
}

} // namespace KorvSDK::Sandbox
