/*
 * Holds the registered canvases, sorts them on demand and lays out the root ones from a
 * late-update hook. Registering a canvas installs the hook; changes to the list or the order only
 * set a dirty flag, and the next request for the sorted list rebuilds it. Fitting runs over a
 * canvas's whole tree before arranging starts, so groups find the fitted sizes.
 */
#include "engine/ui/UISystem.h"

#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

namespace Engine {

UISystem& UISystem::Instance() {
    // Never deleted, so a canvas destroyed during process exit can still unregister.
    static UISystem* system = new UISystem();
    return *system;
}

void UISystem::SetScreenSize(Vector2 pixels) {
    // A size below one pixel, or NaN, is ignored and the previous one stays.
    if (pixels.x >= 1 && pixels.y >= 1) {
        _screen = pixels;
    }
}

Rect UISystem::SafeArea() const {
    // Each second inset is cut to what the first leaves, so the area cannot turn negative: 540
    // wide with left 500 and right 100 gives right 40 and width 0.
    const float left = std::min(_insets.left, _screen.x), right = std::min(_insets.right, _screen.x - left);
    const float bottom = std::min(_insets.bottom, _screen.y), top = std::min(_insets.top, _screen.y - bottom);
    return {left, bottom, _screen.x - left - right, _screen.y - bottom - top};
}

void UISystem::SetSafeAreaInsets(SafeInsets insets) {
    _insets = {std::max(insets.left, 0.0f), std::max(insets.top, 0.0f), std::max(insets.right, 0.0f),
               std::max(insets.bottom, 0.0f)};
}

const std::vector<Canvas*>& UISystem::SortedCanvases() {
    if (_orderDirty) {
        _sorted.clear();
        for (Canvas* canvas : _canvases) {
            if (canvas->IsSortingRoot()) {
                _sorted.push_back(canvas);
            }
        }
        std::stable_sort(_sorted.begin(), _sorted.end(), [](const Canvas* a, const Canvas* b) {
            return a->SortingOrder() < b->SortingOrder();
        });
        _orderDirty = false;
    }
    return _sorted;
}

void UISystem::RegisterCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        _canvases.push_back(&canvas);
    }
    _orderDirty = true;
    EnsureInstalled();
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
    _orderDirty = true;
}

void UISystem::EnsureInstalled() {
    Application& app = Application::Instance();
    // A stored token is not enough: if the application no longer has the hook, it is added again.
    if (_hook != 0 && app.HasFrameHook(FramePhase::LateUpdate, _hook)) {
        return;
    }
    _hook = app.AddFrameHook(FramePhase::LateUpdate, [this] { UpdateLayout(); });
}

void UISystem::UpdateLayout() {
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->IsRootCanvas()) {
            canvas->ApplyScreenSize(_screen);
            FitPass(*canvas->GetSceneObject());
            GroupPass(*canvas->GetSceneObject());
        }
    }
}

void UISystem::FitPass(SceneObject& object) {
    // An inactive object takes its whole subtree out of the pass.
    if (!object.ActiveSelf()) {
        return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        FitPass(*object.Child(i));
    }
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->Enabled()) {
        fitter->Fit();
    }
}

void UISystem::GroupPass(SceneObject& object) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && group->Enabled()) {
        group->ArrangeChildren();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GroupPass(*object.Child(i));
    }
}

} // namespace Engine
