#pragma once

#include "engine/core/CallbackList.h"
#include "engine/input/Key.h"

#include <string>

namespace Engine {

// Routes key presses to whoever listens. The window and the automation driver both call KeyDown,
// so scripted presses take the same road as the player's. Main thread.
class KeyInput {
public:
    static KeyInput& Instance();

    // One press (held keys repeating are not presses); runs the listeners in subscription order.
    void KeyDown(Key key) { OnKeyDown.Invoke(key); }
    // Typed or pasted text (UTF-8), from the window or the automation driver.
    void Text(const std::string& text) { OnText.Invoke(text); }

    CallbackList<Key> OnKeyDown;
    CallbackList<const std::string&> OnText;

    // Forgets every listener; Application::ResetForTesting calls it.
    void Reset() {
        OnKeyDown.Clear();
        OnText.Clear();
    }

private:
    KeyInput() = default;
};

} // namespace Engine
