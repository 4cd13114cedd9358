/*
 * Shows one short message at a time in a box on its own canvas and hides it after a delay. Show
 * builds the objects if needed, then fills, places and activates the box. Tick runs as an
 * EarlyUpdate frame hook and calls Dismiss once the deadline has passed. Hiding only deactivates
 * the box, so the same objects serve the next message.
 */
#include "engine/ui/ToastDisplay.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

constexpr float kTopMargin = 240;

} // namespace

// Created on first use and not deleted, so no destructor runs at exit.
ToastDisplay& ToastDisplay::Instance() {
    static ToastDisplay* display = new ToastDisplay();
    return *display;
}

void ToastDisplay::EnsureBuilt() {
    Application& app = Application::Instance();
    // Registers again when the application no longer has the hook; without it a toast would not
    // time out.
    if (_hook == 0 || !app.HasFrameHook(FramePhase::EarlyUpdate, _hook)) {
        _hook = app.AddFrameHook(FramePhase::EarlyUpdate, [this] { Tick(); });
    }
    // Builds again if one of the objects is gone.
    if (_root && _box && _text) {
        return;
    }
    SceneObject* root = SceneObject::Create("ToastCanvas");
    SceneObject::DontDestroyOnLoad(root);
    root->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    SceneObject* box = SceneObject::Create("Toast", root);
    auto* background = box->AddComponent<Image>();
    background->SetRaycastTarget(false);
    auto* layout = box->AddComponent<HorizontalLayoutGroup>();
    layout->padding = {48, 48, 24, 24};
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    auto* fitter = box->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    SceneObject* label = SceneObject::Create("Text", box);
    auto* text = label->AddComponent<Text>();
    text->SetRaycastTarget(false);
    // Without wrapping, the label's preferred width comes from the message itself, and the fitter
    // sizes the box from it.
    text->SetWrap(false);
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    box->SetActive(false);
    _root = root;
    _box = box;
    _text = text;
}

void ToastDisplay::Show(const std::string& message, double seconds, ToastPosition position,
                        Color background) {
    if (message.empty()) {
        return;
    }
    EnsureBuilt();
    SceneObject* box = _box.Get();
    box->GetComponent<Image>()->SetColor(background);
    _text->SetText(message);
    RectTransform& rect = box->GetRectTransform();
    if (position == ToastPosition::TopCenter) {
        // Anchor and pivot both lie on the top edge, so a taller box grows downwards from the
        // margin.
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetAnchoredPosition({0, -kTopMargin});
    } else {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition({0, 0});
    }
    _position = position;
    // A second call replaces the message and restarts the delay: at game time 10 with 2 seconds,
    // the first Tick at 12 or later hides it.
    _hideAt = Time::GameTime() + seconds;
    box->SetActive(true);
}

void ToastDisplay::Dismiss() {
    if (SceneObject* box = _box.Get()) {
        box->SetActive(false);
    }
}

bool ToastDisplay::IsShowing() const {
    const SceneObject* box = _box.Get();
    return box != nullptr && box->ActiveSelf();
}

std::string ToastDisplay::CurrentText() const {
    const Text* text = _text.Get();
    return IsShowing() && text != nullptr ? text->GetText() : std::string();
}

void ToastDisplay::Tick() {
    if (IsShowing() && Time::GameTime() >= _hideAt) {
        Dismiss();
    }
}

} // namespace Engine
