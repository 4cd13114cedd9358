/*
 * Fills the debug panel and drives its test video. Bind finds the parts, writes the fixed texts
 * and wires the buttons; Update then keeps the placement list current. A test run uses its own
 * rewarded advert: _testBusy blocks a second start until a load failure or the close event, and
 * _testRewarded remembers whether the reward came. The handlers hold the view weakly, so a late
 * event does nothing once it is gone.
 */
#include "sdk/ads/sandbox/SandboxDebugView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/Version.h"
#include "sdk/ads/sandbox/SandboxOverlay.h"
#include "sdk/ads/sandbox/SandboxRewardVideoAd.h"

#include <fmt/format.h>

namespace KorvSDK::Sandbox {

namespace {

// Null means either that the path is absent or that the object there has no Text, so Bind needs
// one test per part.
Engine::Text* TextAt(Engine::SceneObject* view, const char* path) {
    Engine::SceneObject* object = view->Find(path);
    return object ? object->GetComponent<Engine::Text>() : nullptr;
}

Engine::Button* ButtonAt(Engine::SceneObject* view, const char* path) {
    Engine::SceneObject* object = view->Find(path);
    return object ? object->GetComponent<Engine::Button>() : nullptr;
}

} // namespace

bool SandboxDebugView::Bind(Engine::SceneObject* view, SandboxAdSettings settings, Status status) {
    if (view == nullptr) {
        return false;
    }
    _settings = std::move(settings);
    Engine::Text* version = TextAt(view, "Panel/Version");
    Engine::Text* state = TextAt(view, "Panel/State");
    _placements = TextAt(view, "Panel/Placements");
    _testStatusText = TextAt(view, "Panel/TestStatus");
    Engine::Button* testButton = ButtonAt(view, "Panel/TestVideoBtn");
    Engine::Button* closeButton = ButtonAt(view, "Panel/CloseBtn");
    // Checked before any text is written or button wired, so a template with a missing part is
    // refused without being half set up.
    if (!version || !state || !_placements || !_testStatusText || !testButton || !closeButton) {
        return false;
    }
    version->SetText(fmt::format("SDK version {}", Version::VERSION));
    state->SetText(fmt::format("{}, test mode {}", status.initialised ? "Initialised" : "Not initialised",
                               status.testMode ? "on" : "off"));
    SetTestStatus("");
    Engine::WeakPtr<SandboxDebugView> self(this);
    testButton->onClick.Subscribe([self] {
        if (SandboxDebugView* debugView = self.Get()) {
            debugView->ShowTestVideo();
        }
    });
    closeButton->onClick.Subscribe([self] {
        if (SandboxDebugView* debugView = self.Get()) {
            debugView->Close();
        }
    });
    // Fills the placement list now rather than at the next frame; it needs _placements, so it
    // comes after the check above.
    Update();
    return true;
}

void SandboxDebugView::Update() {
    std::string text = "Rewarded placements:";
    const auto placements = SandboxRewardVideoAd::Placements();
    if (placements.empty()) {
        text += "\nnone asked for";
    }
    for (const auto& [placementId, state] : placements) {
        text += fmt::format("\n{}: {}", placementId, state);
    }
    // The list is rebuilt on each call, but the Text is set only when the result differs from what
    // it last received.
    if (text != _shownPlacements) {
        _shownPlacements = text;
        _placements->SetText(text);
    }
}

void SandboxDebugView::ShowTestVideo() {
    if (_testBusy) {
        return;
    }
    _testBusy = true;
    _testRewarded = false;
    _testAd = SandboxRewardVideoAd::Create(_settings, false);
    Engine::WeakPtr<SandboxDebugView> self(this);
    _testAd->OnLoadSuccess.Subscribe([self](const QuibVideoPtr&) {
        // A load result starts playback only while a run is in progress.
        if (SandboxDebugView* view = self.Get(); view && view->_testBusy) {
            view->SetTestStatus("Test video playing");
            view->_testAd->ShowRewardVideo(kTestPlacementId);
        }
    });
    _testAd->OnLoadFailed.Subscribe([self](int code, const std::string&) {
        if (SandboxDebugView* view = self.Get()) {
            // A failed load ends the run here, which lets the button start another.
            view->_testBusy = false;
            view->SetTestStatus(fmt::format("Test video failed to load (code {})", code));
        }
    });
    _testAd->OnRewardedVideoRewarded.Subscribe([self](const std::string&) {
        if (SandboxDebugView* view = self.Get()) {
            view->_testRewarded = true;
            view->SetTestStatus("Test video played to the end");
        }
    });
    // An error only changes the status; the run stays busy until the close event clears it.
    _testAd->OnRewardedVideoError.Subscribe([self](int code, const std::string&) {
        if (SandboxDebugView* view = self.Get()) {
            view->SetTestStatus(fmt::format("Test video error (code {})", code));
        }
    });
    _testAd->OnRewardedVideoClose.Subscribe([self] {
        if (SandboxDebugView* view = self.Get()) {
            view->_testBusy = false;
            // The reward takes precedence. Otherwise the status is compared with the exact text
            // set on load success, so the two literals must match. An error message such as "Test
            // video error (code N)" doesn't match and stays visible after closing.
            if (view->_testRewarded) {
                view->SetTestStatus("Test video played to the end and closed");
            } else if (view->_testStatus == "Test video playing") {
                view->SetTestStatus("Test video closed before the end");
            }
        }
    });
    // Written before the load starts, so a result raised during that call isn't overwritten by
    // this text.
    SetTestStatus("Loading test video");
    _testAd->LoadRewardVideo(kTestPlacementId);
}

void SandboxDebugView::Close() {
    _testAd.reset();
    // The plugin adds this component to the canvas root, so its own object is the one to close,
    // not the "DebugView" child.
    SandboxOverlay::Close(GetSceneObject());
}

void SandboxDebugView::SetTestStatus(std::string text) {
    // Kept apart from the label, so TestStatus and the close handler can read it even when the
    // Text is gone.
    _testStatus = std::move(text);
    if (_testStatusText) {
        _testStatusText->SetText(_testStatus);
    }
}

} // namespace KorvSDK::Sandbox
