#pragma once

#include "engine/input/EventSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/EngineTestSupport.h"

#include <filesystem>

#include <SDL.h>

namespace EngineTest {

struct Rgba {
    int r, g, b, a;
};

// The pixel at (x, y) of an off-screen texture of four bytes a pixel, in memory order.
inline Rgba PixelAt(const Engine::Texture& image, int x, int y) {
    const SDL_Surface* s = image.Surface();
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A 540x960 screen with one canvas scaled from the 1080x1920 reference (scale 0.5).
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::UISystem::Instance().SetScreenSize({540, 960});
        Engine::Resources::SetRootForTesting(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets" /
                                             "Resources");
        canvasObject = Engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<Engine::CanvasScaler>();
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        Engine::UISystem::Instance().UpdateLayout();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Resources::SetRootForTesting({});
    }

    // A child rectangle at (x, y) of the given size from the parent's lower-left corner, in canvas units.
    static Engine::SceneObject* Box(const char* name, Engine::SceneObject* parent, Engine::Rect r,
                                    bool withImage = true) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
        auto& rect = o->GetRectTransform();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.width, r.height});
        if (withImage) {
            o->AddComponent<Engine::Image>();
        }
        return o;
    }

    // Canvas units to screen pixels on this canvas (scale 0.5, y flipped).
    static Engine::Vector2 Screen(Engine::Vector2 canvasPoint) {
        return {canvasPoint.x * 0.5f, 960 - canvasPoint.y * 0.5f};
    }

    Engine::SceneObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

} // namespace EngineTest
