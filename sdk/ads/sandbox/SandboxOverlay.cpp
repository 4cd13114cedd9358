#include "sdk/ads/sandbox/SandboxOverlay.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <exception>
#include <utility>

namespace KorvSDK::Sandbox {

Engine::SceneObject* SandboxOverlay::Open(const std::string& rootName, std::string_view templatePath,
                                          int sortingOrder) {
    const auto layout = Engine::Resources::LoadTemplate(templatePath);
    if (!layout) {
        Engine::Log::Error("sandbox overlay: the template {} is missing or broken", templatePath);
        return nullptr;
    }
    Engine::SceneObject* root = Engine::SceneObject::Create(rootName);
    root->AddComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    try {
        layout->Instantiate(root);
    } catch (const std::exception& error) {
        Engine::Log::Error("sandbox overlay: {} could not be built: {}", templatePath, error.what());
        Engine::SceneObject::DestroyImmediate(root);
        return nullptr;
    }
    Engine::SceneObject::DontDestroyOnLoad(root);
    return root;
}

void SandboxOverlay::Close(Engine::SceneObject* root) {
    if (root != nullptr && !root->IsDestroying()) {
        Engine::SceneObject::Destroy(root);
    }
}

bool SandboxOverlay::ShowCard(const std::string& rootName, std::string_view templatePath,
                              std::string_view cardName,
                              const std::function<void(Engine::SceneObject& card)>& place,
                              std::function<void()> click, Engine::WeakPtr<Engine::SceneObject>& view) {
    Engine::SceneObject* root = Open(rootName, templatePath);
    Engine::SceneObject* card = root != nullptr ? root->Find(cardName) : nullptr;
    auto* button = card != nullptr ? card->GetComponent<Engine::Button>() : nullptr;
    if (button == nullptr) {
        Close(root);
        return false;
    }
    place(*card);
    button->onClick.Subscribe(std::move(click));
    view = root;
    return true;
}

} // namespace KorvSDK::Sandbox
