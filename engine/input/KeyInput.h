#pragma once

#include "engine/core/CallbackList.h"
#include "engine/input/Key.h"

#include <bitset>
#include <string>

namespace Engine {

// Routes key presses and releases to whoever listens and knows which keys are held down. The
// window and the automation driver both call KeyDown and KeyUp, so scripted keys take the same
// road as the player's. Main thread.
class KeyInput {
public:
    static KeyInput& Instance();

    // The key went down: it is held from now on and the press listeners run, in subscription
    // order. A key already held (a repeat, or a second source pressing it) is not a new press.
    void KeyDown(Key key);
    // The key came up: it is no longer held and the release listeners run. Nothing for a key
    // that is not held.
    void KeyUp(Key key);
    // Releases every held key, as KeyUp would: the window lost the keyboard, so the key-ups of
    // the keys held now will never reach it.
    void ReleaseAll();
    // Whether the key is down now; a game polls it once per step.
    bool IsHeld(Key key) const { return _held.test(Index(key)); }

    // Typed or pasted text (UTF-8), from the window or the automation driver.
    void Text(const std::string& text) { OnText.Invoke(text); }

    CallbackList<Key> OnKeyDown;
    CallbackList<Key> OnKeyUp;
    CallbackList<const std::string&> OnText;

    // Forgets every listener and every held key (without release events); Application::ResetForTesting
    // calls it.
    void Reset() {
        OnKeyDown.Clear();
        OnKeyUp.Clear();
        OnText.Clear();
        _held.reset();
    }

private:
    KeyInput() = default;
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    std::bitset<kKeyCount> _held;
};

} // namespace Engine
