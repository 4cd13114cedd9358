/*
 * Marks the shared lifetime dead, so weak handles stop returning the object.
 */
#include "engine/core/Object.h"

namespace Engine {

Object::~Object() {
    _lifetime->alive.store(false, std::memory_order_release);
}

} // namespace Engine
