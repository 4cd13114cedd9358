#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Panel {

// Look-ups and small writes shared by the screens. A missing object is logged once by the
// screen that binds it and then ignored, so a broken template shows less, never crashes.
class ScreenUtil {
public:
    ScreenUtil() = delete;

    static constexpr int TapGuardMs = 500;

    static Engine::SceneObject* Find(Engine::SceneObject* root, std::string_view path);
    static Engine::Text* FindText(Engine::SceneObject* root, std::string_view path);
    static Engine::Image* FindImage(Engine::SceneObject* root, std::string_view path);
    static Engine::Button* FindButton(Engine::SceneObject* root, std::string_view path);

    static void SetText(Engine::Text* text, const std::string& value);
    static void SetText(Engine::SceneObject* root, std::string_view path, const std::string& value);
    // The sprite below "Images/" through the framework's sprite manager; empty clears it.
    static void SetSprite(Engine::Image* image, const std::string& path);
    static void SetActive(Engine::SceneObject* object, bool active);
    // Attaches with the press feedback and the tap guard.
    static void Attach(Engine::SceneObject* root, std::string_view path, std::function<void()> action,
                       int guardMs = TapGuardMs);
};

} // namespace KestroCat::Panel
