#include "framework/ui/ButtonExtension.h"

#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/ui/ButtonAction.h"
#include "framework/ui/ButtonClickHandler.h"

#include <memory>

namespace KorvFramework {

void ButtonExtension::AddMyListener(Engine::Button* button, std::function<void()> call, bool playEffect,
                                    int32_t duration) {
    if (button == nullptr) {
        return;
    }
    Extensions::SceneObjectExtension::GetOrAddComponent<ButtonClickHandler>(button->GetSceneObject());
    auto action = std::make_shared<ButtonAction>(std::move(call), duration, playEffect);
    button->onClick.Subscribe([action] { action->Action(); });
}

void ButtonExtension::AddListenerWithEffect(Engine::Button* button, std::function<void()> call,
                                            int32_t duration) {
    AddMyListener(button, std::move(call), true, duration);
}

} // namespace KorvFramework
