#pragma once

#include <filesystem>
#include <memory>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine {

// A sound file. It is decoded on first play, and only when the audio device is open, so loading
// clips costs nothing on a machine without sound.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> FromFile(std::filesystem::path path);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Null while the device is closed or when the file cannot be decoded (logged once).
    Mix_Chunk* Chunk();
    Mix_Music* Music();

private:
    explicit AudioClip(std::filesystem::path path) : _path(std::move(path)) {}

    std::filesystem::path _path;
    Mix_Chunk* _chunk = nullptr;
    Mix_Music* _music = nullptr;
    bool _chunkFailed = false;
    bool _musicFailed = false;
};

} // namespace Engine
