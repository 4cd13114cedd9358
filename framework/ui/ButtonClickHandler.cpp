#include "framework/ui/ButtonClickHandler.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace KorvFramework {

namespace {

void CollectTexts(Engine::SceneObject& object, std::vector<Engine::WeakPtr<Engine::Text>>& out) {
    for (Engine::Text* text : object.GetComponents<Engine::Text>()) {
        out.emplace_back(text);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        CollectTexts(*object.Child(i), out);
    }
}

} // namespace

void ButtonClickHandler::Start() {
    Engine::Button* button = GetSceneObject()->GetComponent<Engine::Button>();
    if (button == nullptr) {
        Engine::SceneObject::Destroy(this);
        return;
    }
    _button = button;
    const bool tints = button->GetTransition() == Engine::Transition::ColorTint;
    if (tints) {
        Engine::ColorBlock colors = button->Colors();
        colors.normalColor = {1, 1, 1, 1};
        colors.pressedColor = {1, 1, 1, ClickAlpha};
        button->SetColors(colors);
    }
    if (graphics.empty()) {
        if (tints) {
            CollectTexts(*GetSceneObject(), _texts);
        }
        if (_texts.empty()) {
            Engine::SceneObject::Destroy(this);
            return;
        }
        for (const auto& text : _texts) {
            _normalColors.push_back(text->GetColor());
            _pressedColors.push_back(Pressed(text->GetColor()));
        }
    } else {
        for (const auto& graphic : graphics) {
            const Engine::Color color = graphic ? graphic->GetColor() : Engine::Color::White();
            _normalColorsCustom.push_back(color);
            _pressedColorsCustom.push_back(Pressed(color));
        }
    }
}

bool ButtonClickHandler::OnPointerDown(Engine::PointerEventData&) {
    Apply(true);
    return false;
}

void ButtonClickHandler::OnPointerUp(Engine::PointerEventData&) {
    Apply(false);
}

void ButtonClickHandler::Apply(bool pressed) {
    Engine::Button* button = _button.Get();
    if (button == nullptr || !button->Enabled()) {
        return;
    }
    const auto& textColors = pressed ? _pressedColors : _normalColors;
    for (size_t i = 0; i < _texts.size() && i < textColors.size(); ++i) {
        if (Engine::Text* text = _texts[i].Get()) {
            text->SetColor(textColors[i]);
        }
    }
    const auto& customColors = pressed ? _pressedColorsCustom : _normalColorsCustom;
    for (size_t i = 0; i < graphics.size() && i < customColors.size(); ++i) {
        if (Engine::Graphic* graphic = graphics[i].Get()) {
            graphic->SetColor(customColors[i]);
        }
    }
}

KC_COMPONENT_FIELDS(ButtonClickHandler) {
    type.Custom(
        "graphics",
        [](ButtonClickHandler& handler, const Engine::TemplateValue& value,
           Engine::TemplateContext& context) {
            handler.graphics.clear();
            for (Engine::Graphic* graphic :
                 Engine::FieldValue<std::vector<Engine::Graphic*>>::Read(value, context)) {
                handler.graphics.emplace_back(graphic);
            }
        },
        true);
}

static const bool kButtonClickHandlerRegistered =
    (Engine::ComponentRegistry::Instance().RegisterRoot<ButtonClickHandler>(), true);

} // namespace KorvFramework
