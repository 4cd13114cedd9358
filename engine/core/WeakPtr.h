#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace Engine {

// Observes a SceneObject or Component without owning it; Get() turns null once the object is destroyed.
// Read on the main thread: the object may be destroyed by the next frame's end.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) : _object(object) {
        static_assert(std::is_base_of_v<Object, T>, "WeakPtr observes Engine::Object types");
        if (object != nullptr) {
            _lifetime = static_cast<const Object*>(object)->Lifetime();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakPtr(const WeakPtr<U>& other) : WeakPtr(other.Get()) {}

    T* Get() const { return IsAlive() ? _object : nullptr; }
    bool IsAlive() const { return _lifetime && _lifetime->alive.load(std::memory_order_acquire); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    void Reset() {
        _object = nullptr;
        _lifetime.reset();
    }

    friend bool operator==(const WeakPtr& a, const WeakPtr& b) { return a.Get() == b.Get(); }
    friend bool operator==(const WeakPtr& a, const T* b) { return a.Get() == b; }

private:
    T* _object = nullptr;
    std::shared_ptr<ObjectLifetime> _lifetime;
};

} // namespace Engine
