#pragma once

namespace KestroCat::Define {

// The game's scenes by name.
struct KestroCatScenes {
    KestroCatScenes() = delete;

    static constexpr const char* Load = "KestroCatLoadScene";
    static constexpr const char* Main = "KestroCatMainScene";
    static constexpr const char* Game = "KestroCatGameScene";
};

} // namespace KestroCat::Define
