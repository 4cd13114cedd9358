/*
 * Tracks which keys are held and raises one event per change, so repeated downs and ups without a
 * down are dropped.
 */
#include "engine/input/KeyInput.h"

namespace Engine {

KeyInput& KeyInput::Instance() {
    static KeyInput* input = new KeyInput();
    return *input;
}

void KeyInput::KeyDown(Key key) {
    if (IsHeld(key)) {
        return;
    }
    // Set before the event, so listeners already see the key as held.
    _held.set(Index(key));
    OnKeyDown.Invoke(key);
}

void KeyInput::KeyUp(Key key) {
    if (!IsHeld(key)) {
        return;
    }
    _held.reset(Index(key));
    OnKeyUp.Invoke(key);
}

void KeyInput::ReleaseAll() {
    for (int i = 0; i < kKeyCount; ++i) {
        KeyUp(static_cast<Key>(i));
    }
}

} // namespace Engine
