#pragma once

namespace Engine {

// The keys the game listens to. Back is the phone's back key; on the desktop Escape plays its part.
// Backspace takes back the last character of a text being typed.
enum class Key { Escape, Back, Backspace };

} // namespace Engine
