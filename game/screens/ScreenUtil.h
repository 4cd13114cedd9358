#pragma once

#include "engine/core/Color.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Button;
class Component;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Panel {

// Small writes shared by the screens. The objects come from the screens' template reference
// fields, which loading checks; a null one (a screen built without its template) is ignored.
class ScreenUtil {
public:
    ScreenUtil() = delete;

    static constexpr int TapGuardMs = 500;

    static void SetText(Engine::Text* text, const std::string& value);
    // The sprite below "Images/" through the framework's sprite manager; empty clears it.
    static void SetSprite(Engine::Image* image, const std::string& path);
    static void SetActive(Engine::SceneObject* object, bool active);
    // The component's object.
    static void SetActive(Engine::Component* component, bool active);
    static void SetColor(Engine::Image* image, Engine::Color color);
    static void SetColor(Engine::Text* text, Engine::Color color);
    static void SetInteractable(Engine::Button* button, bool value);
    // Attaches with the press feedback and the tap guard.
    static void Attach(Engine::Button* button, std::function<void()> action, int guardMs = TapGuardMs);
};

} // namespace KestroCat::Panel
