#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/input/Key.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class CanvasRenderer;
class Renderer;
class SceneObject;

// Drives the interface the way a player would, for tests and scripted runs: taps go through the
// real pointer routing at the centre of the object's rectangle, key presses through the window's key
// routing, frames advance the application.
// Main thread.
class AutomationDriver {
public:
    static constexpr int kTouchPointer = 1;

    // Without a renderer, screenshots are refused.
    explicit AutomationDriver(Renderer* renderer = nullptr);
    ~AutomationDriver();

    // "Root/Child/..." from the roots of the current scene, then of the objects kept across scenes.
    SceneObject* Find(std::string_view path) const;
    // Pointer down and up at the object's centre. False (with LastError) when the object is missing,
    // inactive, or something else is on top of it there.
    bool Tap(std::string_view path);
    // The same at a point of the object's rectangle, given as fractions of its width and height
    // from its lower-left corner ({0.5, 0.5} is the centre): the visible edge of a mask, say.
    bool TapAt(std::string_view path, Vector2 fraction);
    // One press of the key (down, then up), delivered to the key listeners as the window delivers
    // the player's. A key the driver holds is only released.
    void PressKey(Key key);
    // The key goes down and stays held until ReleaseKey, as a player holding it.
    void HoldKey(Key key);
    void ReleaseKey(Key key);
    // The text of the object's Text, or of the first active Text below it.
    std::optional<std::string> ReadText(std::string_view path) const;
    // Steps frames until the condition holds, at most maxFrames; returns whether it held.
    bool WaitUntil(const std::function<bool()>& condition, int maxFrames);
    void StepFrames(int count);
    // Draws the current frame and writes it as PNG; false (with LastError) on failure.
    bool Screenshot(const std::filesystem::path& file, Color background = {0.106f, 0.114f, 0.227f, 1});
    const std::string& LastError() const { return _lastError; }

private:
    bool Fail(std::string message);

    Renderer* _renderer;
    std::unique_ptr<CanvasRenderer> _canvasRenderer;
    std::string _lastError;
};

} // namespace Engine
