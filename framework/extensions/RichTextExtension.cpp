#include "framework/extensions/RichTextExtension.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/VerticalGradient.h"
#include "framework/extensions/SceneObjectExtension.h"

namespace KorvFramework::Extensions {

void RichTextExtension::SetGradient(Engine::Text& text, Engine::Color startColor, Engine::Color endColor) {
    text.SetColor(Engine::Color::White());
    auto* gradient = SceneObjectExtension::GetOrAddComponent<Engine::VerticalGradient>(text.GetSceneObject());
    gradient->SetTop(startColor);
    gradient->SetBottom(endColor);
}

} // namespace KorvFramework::Extensions
