/*
 * Keeps a mutex-guarded map from integer handles to weak references, each stored with the type it
 * was registered as, which a lookup must match before it gives the object out.
 */
#include "engine/platform/ios/HandleTable.h"

namespace Engine::Ios {

NativeHandle HandleTable::RegisterErased(std::weak_ptr<void> object, std::type_index type) {
    std::lock_guard lock(_mutex);
    // Incrementing before use makes the first handle 1, which keeps 0 free.
    NativeHandle handle = ++_next;
    _entries.emplace(handle, Entry{std::move(object), type});
    return handle;
}

std::shared_ptr<void> HandleTable::ResolveErased(NativeHandle handle, std::type_index type) {
    std::lock_guard lock(_mutex);
    auto it = _entries.find(handle);
    if (it == _entries.end() || it->second.type != type) {
        return nullptr;
    }
    return it->second.object.lock();
}

void HandleTable::Release(NativeHandle handle) {
    std::lock_guard lock(_mutex);
    _entries.erase(handle);
}

bool HandleTable::Contains(NativeHandle handle) {
    std::lock_guard lock(_mutex);
    return _entries.contains(handle);
}

} // namespace Engine::Ios
