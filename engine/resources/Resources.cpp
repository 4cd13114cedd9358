/*
 * Turns a resource path into a file below one root folder and loads it as a template, sprite,
 * texture or audio clip. The loaders share one route: the path is checked, matched to an existing
 * file, and that file is passed to the type that reads it. Sprites add a cache lookup before this
 * route and a read of border settings after it. The cache and the root override are shared by the
 * whole process and used without a lock, so calls belong on one thread.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateError.h"

#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include <SDL_image.h>

namespace Engine {

namespace {

// Allocated on first use and not freed, so the reference stays usable while other static objects
// are destroyed at exit.
std::filesystem::path& RootOverride() {
    static std::filesystem::path* root = new std::filesystem::path();
    return *root;
}

// Sprites stay shared while anyone holds them, so templates that name one sprite share it.
std::map<std::string, std::weak_ptr<Sprite>, std::less<>>& SpriteCache() {
    // The std::less<> comparison lets LoadSprite search with a string_view without building a
    // string first.
    static auto* cache = new std::map<std::string, std::weak_ptr<Sprite>, std::less<>>();
    return *cache;
}

// Joining the root with an absolute path, or one that has a drive, would replace the root, hence
// the first test. The loop compares whole path parts: "a/../b" is refused even though it ends up
// inside, while a file named "a..b" passes.
bool IsSafe(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) {
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) {
        Log::Error("Cannot decode the image {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    return Texture::FromSurface(surface);
}

void ReadSpriteMeta(const std::filesystem::path& file, Sprite& sprite) {
    std::filesystem::path meta = file;
    // Appends to the file name without a separator: "Button.png" gives "Button.png.meta.json".
    meta += ".meta.json";
    std::ifstream in(meta);
    // Settings are optional, so a sprite without them keeps its borders as they were and nothing
    // is logged.
    if (!in) {
        return;
    }
    try {
        const auto json = nlohmann::json::parse(in);
        if (json.contains("border")) {
            const auto& b = json["border"];
            sprite.borderLeft = b.at(0).get<float>();
            sprite.borderBottom = b.at(1).get<float>();
            sprite.borderRight = b.at(2).get<float>();
            sprite.borderTop = b.at(3).get<float>();
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error("{}: invalid sprite settings: {}", meta.string(), e.what());
    }
}

} // namespace

std::filesystem::path Resources::Root() {
    const auto& root = RootOverride();
    return root.empty() ? Assets::Root() / "assets" / "Resources" : root;
}

void Resources::SetRootForTesting(std::filesystem::path root) {
    RootOverride() = std::move(root);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions) {
    const std::filesystem::path relative(path);
    if (!IsSafe(relative)) {
        if (!path.empty()) {
            Log::Error("Refused the resource path '{}': it must stay inside the resource folder", path);
        }
        return std::nullopt;
    }
    const std::filesystem::path base = Root() / relative;
    std::error_code ec;
    // A dot in the name need not be an extension: if "Icons/item.v2" is no file itself, the loop
    // below still tries "Icons/item.v2.png". The error_code overload keeps file system errors from
    // throwing.
    if (relative.has_extension() && std::filesystem::is_regular_file(base, ec)) {
        return base;
    }
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = base;
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    const auto file = Resolve(path, {".json"});
    if (!file) {
        return nullptr;
    }
    try {
        return Template::LoadFile(*file);
    } catch (const TemplateError& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    auto& cache = SpriteCache();
    if (auto it = cache.find(path); it != cache.end()) {
        // The entry may outlive its sprite; lock() then gives null, and the sprite is loaded again
        // and replaces the entry.
        if (auto alive = it->second.lock()) {
            return alive;
        }
    }
    const auto file = Resolve(path, {".png", ".svg"});
    if (!file) {
        return nullptr;
    }
    auto sprite = Sprite::FromTexture(LoadImageFile(*file));
    if (sprite) {
        ReadSpriteMeta(*file, *sprite);
        // Stored after the borders are read, and only on success, so a failed load is tried again
        // on the next call.
        cache[std::string(path)] = sprite;
    }
    return sprite;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    const auto file = Resolve(path, {".png", ".svg"});
    return file ? LoadImageFile(*file) : nullptr;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    const auto file = Resolve(path, {".wav", ".ogg", ".mp3"});
    return file ? AudioClip::FromFile(*file) : nullptr;
}

} // namespace Engine
