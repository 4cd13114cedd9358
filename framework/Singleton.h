#pragma once

#include <atomic>
#include <mutex>

namespace KorvFramework {

// Process-wide holder of the one T. Managers derive from it over their own type
// (`class UserInfoManager : public Singleton<UserInfoManager>`), so both
// `UserInfoManager::Instance()` and `Singleton<UserInfoManager>::Instance()` reach the
// same object. A type that does not derive can still be held: `Singleton<Foo>::Instance()`.
//
// The object is created on first access with T's parameterless constructor, under a lock of
// its own type, and is never released: it lives until the process ends (managers are not
// torn down in any order at exit). A constructor that throws leaves the holder empty and the
// exception reaches the caller; the next access tries again.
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
    inline static std::atomic<T*> _instance{nullptr};
    inline static std::mutex LockObj;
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
        created = new T();
        _instance.store(created, std::memory_order_release);
    }
    return *created;
}

} // namespace KorvFramework
