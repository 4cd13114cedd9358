#pragma once

namespace Engine {

// The keys the game listens to. Back is the phone's back key; on the desktop Escape plays its part.
enum class Key { Escape, Back };

} // namespace Engine
