#include "engine/render/Renderer.h"

#include "engine/render/CanvasRenderer.h"
#include "engine/render/RenderError.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <SDL.h>

namespace EngineTest::RendererTests {
namespace {

using namespace Engine;

constexpr int kSize = 128;

SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

// Every texel different from its neighbours, with varied alpha.
void FillNoise(SDL_Surface* s, unsigned seed) {
    auto* p = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            seed = seed * 1103515245u + 12345u;
            Uint8* px = p + y * s->pitch + x * 4;
            px[0] = static_cast<Uint8>(seed >> 8);
            px[1] = static_cast<Uint8>(seed >> 16);
            px[2] = static_cast<Uint8>(seed >> 24);
            px[3] = static_cast<Uint8>(96 + (seed >> 4) % 160);
        }
    }
}

// A 12x12 noise texture whose middle 4x4 block is one colour.
std::shared_ptr<Texture> TextureWithFlatMiddle(SDL_Color middle) {
    SDL_Surface* s = NewSurface(12, 12);
    FillNoise(s, 7);
    const SDL_Rect block{4, 4, 4, 4};
    SDL_FillRect(s, &block, SDL_MapRGBA(s->format, middle.r, middle.g, middle.b, middle.a));
    return Texture::FromSurface(s);
}

std::shared_ptr<Texture> NoiseTexture(int w, int h, unsigned seed) {
    SDL_Surface* s = NewSurface(w, h);
    FillNoise(s, seed);
    return Texture::FromSurface(s);
}

// One quad in view pixels showing the texture's uv rectangle (u0, v0)-(u1, v1), texture rows downwards.
struct Quad {
    SDL_Vertex v[4];
    int indices[6] = {0, 1, 2, 2, 3, 0};
    Quad(SDL_FRect d, SDL_FRect uv, SDL_Color c) {
        v[0] = {{d.x, d.y + d.h}, c, {uv.x, uv.y + uv.h}};
        v[1] = {{d.x, d.y}, c, {uv.x, uv.y}};
        v[2] = {{d.x + d.w, d.y}, c, {uv.x + uv.w, uv.y}};
        v[3] = {{d.x + d.w, d.y + d.h}, c, {uv.x + uv.w, uv.y + uv.h}};
    }
};

// SDL's own software copies, as the reference the renderer's shortcuts must reproduce.
class SdlReference {
public:
    SdlReference() : _surface(NewSurface(kSize, kSize)), _renderer(SDL_CreateSoftwareRenderer(_surface)) {}
    ~SdlReference() {
        for (SDL_Texture* t : _textures) {
            SDL_DestroyTexture(t);
        }
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    void Clear(SDL_Color c) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(_renderer, nullptr);
    }
    void Copy(const Texture& texture, SDL_Rect src, SDL_FRect dst, SDL_Color c) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, texture.Surface());
        _textures.push_back(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_RenderCopyF(_renderer, t, &src, &dst);
    }
    void Clip(const SDL_Rect* clip) { SDL_RenderSetClipRect(_renderer, clip); }
    const SDL_Surface* Pixels() {
        SDL_RenderFlush(_renderer);
        return _surface;
    }

private:
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
    std::vector<SDL_Texture*> _textures;
};

// The largest channel difference between two RGBA images of the same size.
int MaxDifference(const SDL_Surface* a, const SDL_Surface* b) {
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int i = 0; i < a->w * 4; ++i) {
            worst = std::max(worst, std::abs(pa[i] - pb[i]));
        }
    }
    return worst;
}

// Stretching a one-colour part of a texture is drawn as a fill; it must give SDL's scaled copy exactly,
// whatever the texel's alpha, the tint, or the fractional and truncated destination.
TEST(RendererTest, FlatTextureRegionsDrawLikeScaledCopies) {
    const SDL_Color texels[] = {{200, 100, 50, 255}, {200, 100, 50, 128}, {10, 250, 90, 0}};
    const SDL_Color tints[] = {
        {255, 255, 255, 255}, {100, 200, 255, 255}, {255, 255, 255, 100}, {90, 40, 200, 170}};
    const SDL_FRect destinations[] = {
        {10.3f, 20.7f, 100.2f, 37.9f}, {5, 5, 2.6f, 3.2f}, {60.5f, 3.5f, 0.6f, 50}, {0, 0, kSize, kSize}};
    const SDL_Color background{30, 40, 50, 255};
    for (const SDL_Color texel : texels) {
        for (const SDL_Color tint : tints) {
            const auto texture = TextureWithFlatMiddle(texel);
            const auto under = NoiseTexture(kSize, kSize, 99);
            auto renderer = Renderer::CreateOffscreen(kSize, kSize);
            SdlReference reference;
            renderer->BeginFrame(Color32{background.r, background.g, background.b, 255}.ToColor());
            reference.Clear(background);
            // A busy picture underneath, so blending shows.
            const Quad full({0, 0, kSize, kSize}, {0, 0, 1, 1}, {255, 255, 255, 255});
            renderer->DrawGeometry(under.get(), full.v, 4, full.indices, 6, nullptr);
            reference.Copy(*under, {0, 0, kSize, kSize}, {0, 0, kSize, kSize}, {255, 255, 255, 255});
            for (const SDL_FRect& d : destinations) {
                const Quad q(d, {4 / 12.0f, 4 / 12.0f, 4 / 12.0f, 4 / 12.0f}, tint);
                renderer->DrawGeometry(texture.get(), q.v, 4, q.indices, 6, nullptr);
                reference.Copy(*texture, {4, 4, 4, 4}, d, tint);
            }
            const auto drawn = renderer->Capture();
            EXPECT_LE(MaxDifference(drawn->Surface(), reference.Pixels()), 1)
                << "texel alpha " << int(texel.a) << ", tint " << int(tint.r) << "," << int(tint.g) << ","
                << int(tint.b) << "," << int(tint.a);
        }
    }
}

// Stretched copies come from regions scaled once and kept; they must equal SDL's scaled copy, also when
// a clip or the surface edge cuts them (drawn by SDL itself then) and when the texture's pixels change.
TEST(RendererTest, StretchedCopiesMatchSdl) {
    struct Case {
        SDL_Rect source;
        SDL_FRect destination;
    };
    const Case cases[] = {
        {{0, 0, 12, 12}, {10.3f, 20.7f, 50.2f, 37.9f}}, // up, fractional
        {{2, 3, 5, 4}, {70, 5, 3.4f, 2.2f}},            // down
        {{1, 1, 10, 10}, {90, 90, 60, 20}},             // past the surface edge
        {{0, 0, 12, 12}, {20, 100, 40, 10}},            // cut by the clip
    };
    const SDL_Rect clip{0, 0, kSize, 104};
    const SDL_Color tints[] = {{255, 255, 255, 255}, {100, 200, 255, 255}, {255, 255, 255, 100}};
    const auto under = NoiseTexture(kSize, kSize, 5);
    for (const SDL_Color tint : tints) {
        const auto texture = NoiseTexture(12, 12, 42);
        auto renderer = Renderer::CreateOffscreen(kSize, kSize);
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                // Same texture, new pixels: nothing scaled before may show.
                SDL_Surface* s = NewSurface(12, 12);
                FillNoise(s, 43);
                texture->ReplaceSurface(s);
            }
            SdlReference reference;
            renderer->BeginFrame(Color::Black());
            reference.Clear({0, 0, 0, 255});
            const Quad full({0, 0, kSize, kSize}, {0, 0, 1, 1}, {255, 255, 255, 255});
            renderer->DrawGeometry(under.get(), full.v, 4, full.indices, 6, nullptr);
            reference.Copy(*under, {0, 0, kSize, kSize}, {0, 0, kSize, kSize}, {255, 255, 255, 255});
            for (const Case& c : cases) {
                const SDL_FRect uv{c.source.x / 12.0f, c.source.y / 12.0f, c.source.w / 12.0f,
                                   c.source.h / 12.0f};
                const Quad q(c.destination, uv, tint);
                const bool cut = &c == &cases[3];
                const Rect clipRect{0, 0, static_cast<float>(clip.w), static_cast<float>(clip.h)};
                renderer->DrawGeometry(texture.get(), q.v, 4, q.indices, 6, cut ? &clipRect : nullptr);
                reference.Clip(cut ? &clip : nullptr);
                reference.Copy(*texture, c.source, c.destination, tint);
            }
            const auto drawn = renderer->Capture();
            EXPECT_EQ(MaxDifference(drawn->Surface(), reference.Pixels()), 0)
                << "round " << round << ", tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b)
                << "," << int(tint.a);
        }
    }
}

class RendererFrameTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        renderer = Renderer::CreateOffscreen(540, 960);
        canvases = std::make_unique<CanvasRenderer>(*renderer);
        // A sliced sprite over a plain box: fills, slices and scaled copies all take part.
        SceneObject* back = Box("Back", canvasObject, {0, 0, 1080, 1920});
        plain = back->GetComponent<Image>();
        plain->SetColor({0.2f, 0.3f, 0.4f, 1});
        SceneObject* front = Box("Front", canvasObject, {100, 100, 600, 400});
        sliced = front->GetComponent<Image>();
        texture = NoiseTexture(30, 30, 3);
        auto sprite = Sprite::FromTexture(texture);
        sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 10;
        sliced->SetSprite(sprite);
        sliced->SetType(ImageType::Sliced);
        UISystem::Instance().UpdateLayout();
    }
    void TearDown() override {
        canvases.reset();
        renderer.reset();
        UiFixture::TearDown();
    }

    std::shared_ptr<Texture> Frame() {
        renderer->BeginFrame(Color::Black());
        canvases->DrawAll();
        renderer->Present();
        return renderer->Capture();
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<CanvasRenderer> canvases;
    Image* plain = nullptr;
    Image* sliced = nullptr;
    std::shared_ptr<Texture> texture;
};

// A still frame is kept; any change that alters pixels draws the frame again, and the picture then equals
// what a fresh renderer draws from scratch.
TEST_F(RendererFrameTest, KeepsAStillFrameAndRedrawsEveryChange) {
    Frame();
    const auto drawnBefore = renderer->FramesDrawn();
    const auto still = Frame();
    EXPECT_EQ(renderer->FramesDrawn(), drawnBefore);
    EXPECT_EQ(renderer->FramesReused(), 1u);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"colour",
         [&] {
             plain->SetColor({0.6f, 0.1f, 0.1f, 1});
         }},
        {"tint",
         [&] {
             sliced->SetTint({0.5f, 1, 1, 1});
         }},
        {"position",
         [&] {
             sliced->GetRectTransform().SetAnchoredPosition({140, 100});
         }},
        {"pixels of the same texture",
         [&] {
             SDL_Surface* s = NewSurface(30, 30);
             FillNoise(s, 11);
             texture->ReplaceSurface(s);
         }},
        {"hidden", [&] { sliced->GetSceneObject()->SetActive(false); }},
    };
    auto previous = still;
    for (const Change& change : changes) {
        change.apply();
        UISystem::Instance().UpdateLayout();
        const auto drawn = renderer->FramesDrawn();
        const auto image = Frame();
        EXPECT_EQ(renderer->FramesDrawn(), drawn + 1) << change.what;
        EXPECT_GT(MaxDifference(image->Surface(), previous->Surface()), 0) << change.what;
        auto fresh = Renderer::CreateOffscreen(540, 960);
        CanvasRenderer freshCanvases(*fresh);
        fresh->BeginFrame(Color::Black());
        freshCanvases.DrawAll();
        EXPECT_EQ(MaxDifference(image->Surface(), fresh->Capture()->Surface()), 0) << change.what;
        previous = image;
    }
}

// A capture without Present shows the frame so far, and a texture released before the frame is finished
// is still drawn (the recording keeps it).
TEST_F(RendererFrameTest, CaptureFinishesTheFrameAndKeepsItsTextures) {
    renderer->BeginFrame(Color::Black());
    auto red = Texture::FromSurface(NewSurface(4, 4));
    SDL_FillRect(red->Surface(), nullptr, SDL_MapRGBA(red->Surface()->format, 255, 0, 0, 255));
    const Quad q({10, 10, 40, 40}, {0, 0, 1, 1}, {255, 255, 255, 255});
    renderer->DrawGeometry(red.get(), q.v, 4, q.indices, 6, nullptr);
    const std::weak_ptr<Texture> watch = red;
    red.reset();
    EXPECT_FALSE(watch.expired());
    const auto image = renderer->Capture();
    const Rgba inside = PixelAt(*image, 30, 30), outside = PixelAt(*image, 100, 100);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(outside.r, 0);
    // Drawing the next frame lets the old one go.
    Frame();
    Frame();
    EXPECT_TRUE(watch.expired());
}

// A window presents a still frame once: the equal frames after it are neither drawn nor presented until a
// pixel changes or the system exposes the window; a screenshot draws the frame again to read it. SDL's
// window-less video driver gives the window, so no display is needed.
TEST_F(RendererFrameTest, AWindowPresentsAStillFrameOnce) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::unique_ptr<Window> window;
    try {
        window = Window::Create("frames", 270, 480);
    } catch (const RenderError& e) {
        GTEST_FAIL() << e.what();
    }
    auto onWindow = Renderer::CreateForWindow(*window);
    CanvasRenderer drawer(*onWindow);
    const auto frame = [&] {
        onWindow->BeginFrame(Color::Black());
        drawer.DrawAll();
        return onWindow->Present();
    };
    const auto screenshotCorner = [&] {
        onWindow->BeginFrame(Color::Black());
        drawer.DrawAll();
        return PixelAt(*onWindow->Capture(), 5, 5);
    };
    window->PumpEvents();
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    EXPECT_EQ(onWindow->FramesReused(), 2u);
    EXPECT_EQ(screenshotCorner().b, 102);

    plain->SetColor({1, 0, 0, 1});
    UISystem::Instance().UpdateLayout();
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    EXPECT_EQ(screenshotCorner().r, 255);
    // The screenshot was not presented: the next frame is, though it is equal.
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(window->Handle());
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    window->PumpEvents();
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
}

} // namespace
} // namespace EngineTest::RendererTests
