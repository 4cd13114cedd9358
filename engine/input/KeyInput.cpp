#include "engine/input/KeyInput.h"

namespace Engine {

KeyInput& KeyInput::Instance() {
    static KeyInput* input = new KeyInput();
    return *input;
}

} // namespace Engine
