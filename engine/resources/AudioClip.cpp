#include "engine/resources/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/resources/AudioDevice.h"

#include <SDL_mixer.h>

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::FromFile(std::filesystem::path path) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(path)));
}

AudioClip::~AudioClip() {
    // Decoded data exists only if a device was open when it was asked for. It is freed even when
    // the device has closed since (a clip held by the scene outlives the device at the end of a
    // run): the mixer drops its channels on closing and only halts what still plays on freeing.
    if (_chunk != nullptr) {
        Mix_FreeChunk(_chunk);
    }
    if (_music != nullptr) {
        Mix_FreeMusic(_music);
    }
}

Mix_Chunk* AudioClip::Chunk() {
    if (_chunk == nullptr && !_chunkFailed && AudioDevice::IsOpen()) {
        _chunk = Mix_LoadWAV(_path.c_str());
        if (_chunk == nullptr) {
            _chunkFailed = true;
            Log::Error("Cannot decode the sound {}: {}", _path.string(), Mix_GetError());
        }
    }
    return _chunk;
}

Mix_Music* AudioClip::Music() {
    if (_music == nullptr && !_musicFailed && AudioDevice::IsOpen()) {
        _music = Mix_LoadMUS(_path.c_str());
        if (_music == nullptr) {
            _musicFailed = true;
            Log::Error("Cannot decode the music {}: {}", _path.string(), Mix_GetError());
        }
    }
    return _music;
}

} // namespace Engine
