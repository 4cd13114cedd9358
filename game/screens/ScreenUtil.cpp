/*
 * Wraps single widget writes in null checks, so that screens can pass their template fields
 * straight in. It keeps no state; each call acts on the widget it is given.
 */
#include "game/screens/ScreenUtil.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/KorvEntry.h"
#include "framework/ui/ButtonExtension.h"

namespace KestroCat::Panel {

void ScreenUtil::SetText(Engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void ScreenUtil::SetSprite(Engine::Image* image, const std::string& path) {
    if (image == nullptr) {
        return;
    }
    auto* resources = KorvFramework::KorvEntry::ResourceManager();
    // An empty path and an absent resource manager both set a null sprite, so the earlier picture
    // does not stay behind.
    image->SetSprite(path.empty() || resources == nullptr ? nullptr : resources->GetSprite(path));
}

void ScreenUtil::SetActive(Engine::SceneObject* object, bool active) {
    // Writes only when the flag differs, so a redraw may repeat the call without switching the
    // object again.
    if (object != nullptr && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

void ScreenUtil::SetActive(Engine::Component* component, bool active) {
    if (component != nullptr) {
        // The object overload handles a null object and an unchanged flag.
        SetActive(component->GetSceneObject(), active);
    }
}

void ScreenUtil::SetColor(Engine::Image* image, Engine::Color color) {
    if (image != nullptr) {
        image->SetColor(color);
    }
}

void ScreenUtil::SetColor(Engine::Text* text, Engine::Color color) {
    if (text != nullptr) {
        text->SetColor(color);
    }
}

void ScreenUtil::SetInteractable(Engine::Button* button, bool value) {
    if (button != nullptr) {
        button->SetInteractable(value);
    }
}

void ScreenUtil::Attach(Engine::Button* button, std::function<void()> action, int guardMs) {
    // Callers that leave out guardMs get TapGuardMs, 500.
    KorvFramework::ButtonExtension::AddMyListener(button, std::move(action), true, guardMs);
}

} // namespace KestroCat::Panel
