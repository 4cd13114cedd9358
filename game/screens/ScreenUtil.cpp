#include "game/screens/ScreenUtil.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/KorvEntry.h"
#include "framework/ui/ButtonExtension.h"

namespace KestroCat::Panel {

Engine::SceneObject* ScreenUtil::Find(Engine::SceneObject* root, std::string_view path) {
    if (root == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* found = root->Find(path);
    if (found == nullptr) {
        Engine::Log::Error("{} has no {}", root->Name(), path);
    }
    return found;
}

Engine::Text* ScreenUtil::FindText(Engine::SceneObject* root, std::string_view path) {
    Engine::SceneObject* object = Find(root, path);
    return object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
}

Engine::Image* ScreenUtil::FindImage(Engine::SceneObject* root, std::string_view path) {
    Engine::SceneObject* object = Find(root, path);
    return object != nullptr ? object->GetComponent<Engine::Image>() : nullptr;
}

Engine::Button* ScreenUtil::FindButton(Engine::SceneObject* root, std::string_view path) {
    Engine::SceneObject* object = Find(root, path);
    return object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
}

void ScreenUtil::SetText(Engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void ScreenUtil::SetText(Engine::SceneObject* root, std::string_view path, const std::string& value) {
    SetText(FindText(root, path), value);
}

void ScreenUtil::SetSprite(Engine::Image* image, const std::string& path) {
    if (image == nullptr) {
        return;
    }
    auto* resources = KorvFramework::KorvEntry::ResourceManager();
    image->SetSprite(path.empty() || resources == nullptr ? nullptr : resources->GetSprite(path));
}

void ScreenUtil::SetActive(Engine::SceneObject* object, bool active) {
    if (object != nullptr && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

void ScreenUtil::Attach(Engine::SceneObject* root, std::string_view path, std::function<void()> action,
                        int guardMs) {
    KorvFramework::ButtonExtension::AddMyListener(FindButton(root, path), std::move(action), true, guardMs);
}

} // namespace KestroCat::Panel
