#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {

class AudioClip;
struct Sprite;
class Template;
class Texture;

// Loads assets by path below assets/Resources, with or without the file extension
// ("Prefabs/SamplePanel", "Images/Sample/Button"). Paths that leave the folder (absolute, "..")
// are refused. A missing asset gives null; a template that is present but broken gives null after
// an error line naming the file. Sprites may carry a "<file>.meta.json" with
// {"border": [left, bottom, right, top]} for slicing. Main thread.
class Resources {
public:
    Resources() = delete;

    static std::filesystem::path Root();
    // An empty path returns to <assets root>/assets/Resources.
    static void SetRootForTesting(std::filesystem::path root);

    // The file a resource path names, trying the extensions in order when it has none that exists.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions);

    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<Texture> LoadTexture(std::string_view path);
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);
};

template <>
inline std::shared_ptr<const Template> Resources::Load<const Template>(std::string_view path) {
    return LoadTemplate(path);
}
template <>
inline std::shared_ptr<Sprite> Resources::Load<Sprite>(std::string_view path) {
    return LoadSprite(path);
}
template <>
inline std::shared_ptr<Texture> Resources::Load<Texture>(std::string_view path) {
    return LoadTexture(path);
}
template <>
inline std::shared_ptr<AudioClip> Resources::Load<AudioClip>(std::string_view path) {
    return LoadAudioClip(path);
}

} // namespace Engine
