#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Engine::Ios {

// An opaque handle given to native code as a pointer-sized integer. 0 is never a handle.
using NativeHandle = std::intptr_t;

// Objects that native callbacks must find again. The table observes (weak references), so a
// callback that races with the destruction of its object finds nothing instead of a dangling
// pointer. Handles are never reused. Thread-safe: callbacks resolve on native threads.
class HandleTable {
public:
    HandleTable() = delete;

    template <class T>
    static NativeHandle Register(const std::shared_ptr<T>& object) {
        return RegisterErased(std::weak_ptr<void>(std::static_pointer_cast<void>(object)), typeid(T));
    }

    // The object, if the handle is registered, the object lives and was registered as exactly T.
    template <class T>
    static std::shared_ptr<T> Resolve(NativeHandle handle) {
        return std::static_pointer_cast<T>(ResolveErased(handle, typeid(T)));
    }

    static void Release(NativeHandle handle);
    static bool Contains(NativeHandle handle);

private:
    struct Entry {
        std::weak_ptr<void> object;
        std::type_index type;
    };

    static NativeHandle RegisterErased(std::weak_ptr<void> object, std::type_index type);
    static std::shared_ptr<void> ResolveErased(NativeHandle handle, std::type_index type);

    inline static std::mutex _mutex;
    inline static std::unordered_map<NativeHandle, Entry> _entries;
    inline static NativeHandle _next = 0;
};

} // namespace Engine::Ios
