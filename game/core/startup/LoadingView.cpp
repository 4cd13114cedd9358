/*
 * Draws the overlay and nothing more: its text, its visibility and its quit button. How many holds
 * are open and when the view may disappear is decided by LoadingManager, which calls these
 * methods.
 */
#include "game/core/startup/LoadingView.h"

#include "engine/app/Application.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonExtension.h"

namespace KestroCat::UI {

void LoadingView::Awake() {
    KorvFramework::ButtonExtension::AddMyListener(_quitBtn, [] { Engine::Application::Instance().Quit(); });
}

void LoadingView::ShowLoading(const std::string& desc) {
    // Set before the object is activated, so the overlay does not appear with its previous text.
    UpdateDesc(desc);
    Engine::SceneObject* object = GetSceneObject();
    object->SetActive(true);
    // Covers every screen opened before it.
    object->GetRectTransform().SetAsLastSibling();
}

void LoadingView::HiddenLoading() {
    Engine::SceneObject* object = GetSceneObject();
    if (object->ActiveSelf()) {
        object->SetActive(false);
    }
}

void LoadingView::UpdateDesc(const std::string& desc) {
    // An empty text keeps the line already on display rather than blanking it.
    if (_textDesc != nullptr && !desc.empty()) {
        _textDesc->SetText(desc);
    }
}

void LoadingView::SetQuitShown(bool shown) {
    if (_quitBtn != nullptr) {
        _quitBtn->GetSceneObject()->SetActive(shown);
    }
}

bool LoadingView::QuitShown() const {
    // Reads the button's own active flag, not whether the view around it is shown.
    return _quitBtn != nullptr && _quitBtn->GetSceneObject()->ActiveSelf();
}

std::string LoadingView::Desc() const {
    return _textDesc != nullptr ? _textDesc->GetText() : std::string();
}

KC_COMPONENT_FIELDS(LoadingView) {
    // These names tie the template's entries to the pointers, so they must match the template.
    type.Field("textDesc", &LoadingView::_textDesc);
    type.Field("quitBtn", &LoadingView::_quitBtn);
}
KC_REGISTER_ROOT_COMPONENT(LoadingView);

} // namespace KestroCat::UI
