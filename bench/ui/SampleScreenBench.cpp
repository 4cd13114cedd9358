#include "bench/support/AllocationCounter.h"
#include "engine/app/Application.h"
#include "engine/input/EventSystem.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

const Color kBackground{0.106f, 0.114f, 0.227f, 1};

// The sample screen on a 540x960 canvas, settled for a few frames.
SceneObject* BuildSample() {
    Application::ResetForTesting();
    Resources::SetRootForTesting(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets" / "Resources");
    UISystem::Instance().SetScreenSize({540, 960});
    SceneObject* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<Canvas>();
    Resources::LoadTemplate("Prefabs/SamplePanel")->Instantiate(canvasObject);
    for (int i = 0; i < 3; ++i) {
        Application::Instance().RunFrame();
    }
    return canvasObject;
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCounter::Count() - before) /
                           static_cast<double>(state.iterations()));
}

// One frame of a still screen (components, layout) plus the mouse moving over it (raycasts, hover).
void BM_SampleFrameWithoutDrawing(benchmark::State& state) {
    BuildSample();
    auto& events = EventSystem::Instance();
    float x = 100;
    events.PointerMove({x, 500});
    Application::Instance().RunFrame();
    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        x = x > 400 ? 100 : x + 1;
        events.PointerMove({x, 500});
        Application::Instance().RunFrame();
    }
    ReportAllocations(state, before);
    Application::ResetForTesting();
}
BENCHMARK(BM_SampleFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

// Drawing the still sample screen with the software renderer into a 540x960 surface. The renderer finds
// each frame equal to the one on the surface and keeps it.
void BM_SampleDrawOffscreen(benchmark::State& state) {
    BuildSample();
    auto renderer = Renderer::CreateOffscreen(540, 960);
    CanvasRenderer canvases(*renderer);
    for (int i = 0; i < 2; ++i) {
        renderer->BeginFrame(kBackground);
        canvases.DrawAll();
        renderer->Present();
    }
    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        renderer->BeginFrame(kBackground);
        canvases.DrawAll();
        renderer->Present();
    }
    ReportAllocations(state, before);
    state.counters["graphics"] = canvases.DrawnGraphics();
    state.counters["drawn"] = static_cast<double>(renderer->FramesDrawn());
    Application::ResetForTesting();
}
BENCHMARK(BM_SampleDrawOffscreen)->Unit(benchmark::kMicrosecond);

// The same screen with one small image changing colour every frame, so every frame is drawn in full.
void BM_SampleDrawOffscreenChanging(benchmark::State& state) {
    auto* icon = BuildSample()->Find("SamplePanel/Panel/Icon")->GetComponent<Image>();
    auto renderer = Renderer::CreateOffscreen(540, 960);
    CanvasRenderer canvases(*renderer);
    bool dim = false;
    auto frame = [&] {
        dim = !dim;
        icon->SetColor(dim ? Color{0.9f, 0.9f, 0.9f, 1} : Color::White());
        renderer->BeginFrame(kBackground);
        canvases.DrawAll();
        renderer->Present();
    };
    frame();
    frame();
    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        frame();
    }
    ReportAllocations(state, before);
    state.counters["drawn"] = static_cast<double>(renderer->FramesDrawn());
    Application::ResetForTesting();
}
BENCHMARK(BM_SampleDrawOffscreenChanging)->Unit(benchmark::kMicrosecond);

} // namespace
