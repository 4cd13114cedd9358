#pragma once

#include <atomic>
#include <mutex>
#include <typeinfo>

namespace KorvFramework {

class ServiceRoot;

namespace Detail {
// Stops a debug build when T is made afresh, lazily, while a root is tearing down after it
// already tore T down: something destroyed later in the order still reaches T.
void CheckLazyCreation(const std::type_info& type, bool releasedByRoot);
} // namespace Detail

// Process-wide holder of the one T. Managers derive from it over their own type
// (`class UserInfoManager : public Singleton<UserInfoManager>`), so both
// `UserInfoManager::Instance()` and `Singleton<UserInfoManager>::Instance()` reach the
// same object. A type that does not derive can still be held: `Singleton<Foo>::Instance()`.
//
// Who owns the object: the client's composition root (ServiceRoot) builds its services in a
// fixed order, owns them and destroys them in reverse. While a root holds T, Instance() returns
// the root's T. Before a root built T, and after it tore T down, Instance() creates a T on first
// use with its parameterless constructor, as before roots existed: single-class tests and tools
// run that way. Such an early object is adopted by the next root that adds T (the same object,
// so references taken earlier stay good); otherwise it lives until the process ends.
// Creation runs under a lock of T's own; a constructor that throws leaves the holder empty and
// the exception reaches the caller, and the next access tries again. Any thread.
template <class T>
class Singleton {
public:
    static T& Instance();

protected:
    Singleton() = default;
    ~Singleton() = default;

public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    friend class ServiceRoot;

    // The held object, created if there is none; the root takes ownership.
    static T* Adopt();
    // Empties the holder and hands the object to the root to destroy.
    static T* Release();

    inline static std::atomic<T*> _instance{nullptr};
    inline static std::mutex LockObj;
    // Set once a root has torn T down; a lazy creation during a later teardown is then a fault.
    inline static bool _releasedByRoot = false;
};

template <class T>
T& Singleton<T>::Instance() {
    // Acquire pairs with the release below, so a reader that sees the pointer also sees the
    // fully constructed object without taking the lock.
    if (T* existing = _instance.load(std::memory_order_acquire)) {
        return *existing;
    }
    std::lock_guard lock(LockObj);
    T* created = _instance.load(std::memory_order_relaxed);
    if (created == nullptr) {
        Detail::CheckLazyCreation(typeid(T), _releasedByRoot);
        created = new T();
        _instance.store(created, std::memory_order_release);
    }
    return *created;
}

template <class T>
T* Singleton<T>::Adopt() {
    T* held = &Instance();
    std::lock_guard lock(LockObj);
    _releasedByRoot = false;
    return held;
}

template <class T>
T* Singleton<T>::Release() {
    std::lock_guard lock(LockObj);
    _releasedByRoot = true;
    return _instance.exchange(nullptr, std::memory_order_acq_rel);
}

} // namespace KorvFramework
