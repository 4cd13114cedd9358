#include "framework/extensions/RichTextExtension.h"

#include "engine/core/Affine2.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalGradient.h"
#include "framework/extensions/SceneObjectExtension.h"

#include <cmath>

namespace KorvFramework::Extensions {

void RichTextExtension::SetGradient(Engine::Text& text, Engine::Color startColor, Engine::Color endColor) {
    text.SetColor(Engine::Color::White());
    auto* gradient = SceneObjectExtension::GetOrAddComponent<Engine::VerticalGradient>(text.GetSceneObject());
    gradient->SetTop(startColor);
    gradient->SetBottom(endColor);
}

std::optional<std::string> RichTextExtension::GetLink(Engine::Text& text,
                                                      Engine::Vector2 pointerScreenPosition,
                                                      const Engine::Canvas* canvas) {
    if (canvas == nullptr) {
        canvas = text.RootCanvas();
    }
    if (canvas == nullptr) {
        return std::nullopt;
    }
    const Engine::Vector2 world = canvas->ScreenToCanvas(pointerScreenPosition);
    const Engine::Affine2 toWorld = text.GetRectTransform().LocalToWorld();
    // A rectangle scaled to nothing covers no point.
    if (std::abs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-12f) {
        return std::nullopt;
    }
    return text.LinkAt(toWorld.Inverse().Apply(world));
}

} // namespace KorvFramework::Extensions
