#include "game/core/startup/LoadingView.h"

#include "engine/app/Application.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonExtension.h"

namespace KestroCat::UI {

void LoadingView::Awake() {
    if (Engine::SceneObject* text = GetSceneObject()->Find(DescPath)) {
        _textDesc = text->GetComponent<Engine::Text>();
    }
    if (Engine::SceneObject* quit = GetSceneObject()->Find(QuitPath)) {
        _quit = quit;
        KorvFramework::ButtonExtension::AddMyListener(quit->GetComponent<Engine::Button>(),
                                                      [] { Engine::Application::Instance().Quit(); });
    }
}

void LoadingView::ShowLoading(const std::string& desc) {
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
    if (Engine::Text* text = _textDesc.Get(); text != nullptr && !desc.empty()) {
        text->SetText(desc);
    }
}

void LoadingView::SetQuitShown(bool shown) {
    if (Engine::SceneObject* quit = _quit.Get()) {
        quit->SetActive(shown);
    }
}

bool LoadingView::QuitShown() const {
    const Engine::SceneObject* quit = _quit.Get();
    return quit != nullptr && quit->ActiveSelf();
}

std::string LoadingView::Desc() const {
    const Engine::Text* text = _textDesc.Get();
    return text != nullptr ? text->GetText() : std::string();
}

KC_COMPONENT_FIELDS(LoadingView) {}
KC_REGISTER_ROOT_COMPONENT(LoadingView);

} // namespace KestroCat::UI
