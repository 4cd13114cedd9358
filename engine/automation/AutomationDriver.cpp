/*
 * Finds objects by path, turns them into screen points, and feeds pointer and key events to the
 * engine's shared input systems; the caller then steps frames and reads the result. Tap, TapAt and
 * Screenshot report failure through Fail, which stores the message and returns false, and clear it
 * on success. The other calls leave the last error as it was.
 */
#include "engine/automation/AutomationDriver.h"

#include "engine/app/Application.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyInput.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace Engine {

// The renderer is borrowed and must outlive the driver. _canvasRenderer exists exactly when
// _renderer does, so Screenshot checks only the latter.
AutomationDriver::AutomationDriver(Renderer* renderer)
    : _renderer(renderer),
      _canvasRenderer(renderer != nullptr ? std::make_unique<CanvasRenderer>(*renderer) : nullptr) {}

// Defined here because the header only forward-declares CanvasRenderer, and unique_ptr needs the
// full type to delete it.
AutomationDriver::~AutomationDriver() = default;

SceneObject* AutomationDriver::Find(std::string_view path) const {
    if (SceneObject* found = SceneManager::Current().Find(path)) {
        return found;
    }
    return SceneManager::Persistent().Find(path);
}

bool AutomationDriver::Fail(std::string message) {
    _lastError = std::move(message);
    return false;
}

bool AutomationDriver::Tap(std::string_view path) {
    return TapAt(path, {0.5f, 0.5f});
}

bool AutomationDriver::TapAt(std::string_view path, Vector2 fraction) {
    SceneObject* target = Find(path);
    if (target == nullptr) {
        return Fail("no object at '" + std::string(path) + "'");
    }
    if (!target->ActiveInHierarchy()) {
        return Fail("'" + std::string(path) + "' is not active");
    }
    Canvas* canvas = Canvas::RootCanvasOf(target);
    if (canvas == nullptr) {
        return Fail("'" + std::string(path) + "' is not on a canvas");
    }
    // Brings rectangles up to date with changes made since the last frame, before the tap point is
    // computed.
    UISystem::Instance().UpdateLayout();
    const Rect world = target->GetRectTransform().WorldRect();
    const Vector2 screen =
        canvas->CanvasToScreen({world.x + world.width * fraction.x, world.y + world.height * fraction.y});
    // Taken before the press, because handlers may change what lies under the point.
    const RaycastResult hit = EventSystem::Instance().Raycast(screen);
    bool reached = false;
    // Walks up from the hit object, so landing on a child, such as a button's label, counts as
    // reaching the target.
    for (const SceneObject* p = hit.object; p != nullptr; p = p->Parent()) {
        reached = reached || p == target;
    }
    // Sent even when something else was hit, as with a player's tap. A false result therefore does
    // not mean that nothing reacted.
    EventSystem::Instance().PointerDown(screen, kTouchPointer);
    EventSystem::Instance().PointerUp(screen, kTouchPointer);
    if (!reached) {
        return Fail("the tap on '" + std::string(path) + "' landed on '" +
                    (hit.object != nullptr ? hit.object->Path() : std::string("nothing")) + "'");
    }
    _lastError.clear();
    return true;
}

void AutomationDriver::PressKey(Key key) {
    KeyInput::Instance().KeyDown(key);
    KeyInput::Instance().KeyUp(key);
}

void AutomationDriver::HoldKey(Key key) {
    KeyInput::Instance().KeyDown(key);
}

void AutomationDriver::ReleaseKey(Key key) {
    KeyInput::Instance().KeyUp(key);
}

std::optional<std::string> AutomationDriver::ReadText(std::string_view path) const {
    SceneObject* target = Find(path);
    if (target == nullptr) {
        return std::nullopt;
    }
    if (const auto* text = target->GetComponentInChildren<Text>(true)) {
        return text->GetText();
    }
    return std::nullopt;
}

// The condition is tested before the first frame and after each one: maxFrames of 3 gives up to
// four tests and three frames, and 0 gives one test and no frame.
bool AutomationDriver::WaitUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i <= maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        if (i < maxFrames) {
            Application::Instance().RunFrame();
        }
    }
    return false;
}

void AutomationDriver::StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Application::Instance().RunFrame();
    }
}

bool AutomationDriver::Screenshot(const std::filesystem::path& file, Color background) {
    if (_renderer == nullptr) {
        return Fail("no renderer to take a screenshot with");
    }
    // Only RenderError becomes a false result; other exceptions pass to the caller.
    try {
        _renderer->BeginFrame(background);
        _canvasRenderer->DrawAll();
        _renderer->SavePng(file);
    } catch (const RenderError& e) {
        return Fail(e.what());
    }
    _lastError.clear();
    return true;
}

} // namespace Engine
