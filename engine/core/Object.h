#pragma once

#include <atomic>
#include <memory>

namespace Engine {

// Shared between an object and the weak handles that observe it; the object clears it when it dies.
struct ObjectLifetime {
    std::atomic<bool> alive = true;
};

// Base of everything that lives in the scene tree and can be observed through WeakPtr.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::shared_ptr<ObjectLifetime>& Lifetime() const { return _lifetime; }

private:
    std::shared_ptr<ObjectLifetime> _lifetime = std::make_shared<ObjectLifetime>();
};

} // namespace Engine
