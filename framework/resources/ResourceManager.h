#pragma once

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace KorvFramework {

// Loads assets of one type by name below the manager's folder and keeps each one, keyed by its
// full path, until it is released, so a path is read from disk once for the life of the
// process. A missing asset is never cached: every request for it tries again and logs again.
// Main thread.
template <class T>
class ResourceManager {
public:
    using Asset = std::shared_ptr<T>;

    virtual ~ResourceManager() = default;

    // The full path for a name: the manager's folder before it.
    virtual std::string GetResourcePath(std::string_view resourceName) const = 0;
    // "pathName/resourceName" below the manager's folder, or just the name for an empty pathName.
    std::string FullPath(std::string_view resourceName, std::string_view pathName = "") const;

    // The cached asset, else the loaded one; null (and an error line) when there is none.
    Asset Get(std::string_view resourceName, std::string_view pathName = "");
    // Forgets one cached asset; it leaves memory once nobody else holds it.
    void ReleaseResource(std::string_view resourceName, std::string_view pathName = "");
    // Forgets every cached asset.
    void Clear() { _resourceCache.clear(); }

    bool IsCached(std::string_view fullPath) const { return _resourceCache.contains(fullPath); }
    std::size_t CachedCount() const { return _resourceCache.size(); }

protected:
    ResourceManager() = default;
    virtual Asset Load(const std::string& fullPath) const { return Engine::Resources::Load<T>(fullPath); }

private:
    std::map<std::string, Asset, std::less<>> _resourceCache;
};

template <class T>
std::string ResourceManager<T>::FullPath(std::string_view resourceName, std::string_view pathName) const {
    if (pathName.empty()) {
        return GetResourcePath(resourceName);
    }
    std::string name;
    name.reserve(pathName.size() + 1 + resourceName.size());
    name.append(pathName).append("/").append(resourceName);
    return GetResourcePath(name);
}

template <class T>
typename ResourceManager<T>::Asset ResourceManager<T>::Get(std::string_view resourceName,
                                                           std::string_view pathName) {
    std::string path = FullPath(resourceName, pathName);
    if (auto it = _resourceCache.find(path); it != _resourceCache.end()) {
        return it->second;
    }
    Asset asset = Load(path);
    if (!asset) {
        Engine::Log::Error("Failed to load resource from path: {}", path);
        return nullptr;
    }
    _resourceCache.emplace(std::move(path), asset);
    return asset;
}

template <class T>
void ResourceManager<T>::ReleaseResource(std::string_view resourceName, std::string_view pathName) {
    if (auto it = _resourceCache.find(FullPath(resourceName, pathName)); it != _resourceCache.end()) {
        _resourceCache.erase(it);
    }
}

} // namespace KorvFramework
