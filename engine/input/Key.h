#pragma once

namespace Engine {

// The keys the game listens to. Back is the phone's back key; on the desktop Escape plays its part.
// Backspace takes back the last character of a text being typed. The arrows and Space are held
// to steer (KeyInput::IsHeld) as well as pressed.
enum class Key { Escape, Back, Backspace, Left, Right, Up, Down, Space };

// How many keys there are, for tables indexed by a key.
inline constexpr int kKeyCount = static_cast<int>(Key::Space) + 1;

} // namespace Engine
