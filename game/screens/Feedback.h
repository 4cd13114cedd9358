#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <string>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace KestroCat::UI::Feedback {

// Short effects that answer the player's actions, drawn over every screen on the layer
// "Canvas/Feedback" (made on first use and kept last under the interface root). None takes input and
// none changes what the game does. An effect that says something (a rising text, a burst) lives for
// its fixed lifetime whether motion is on or off: with motion off (KorvFramework::Motion) it shows its
// end state from its first frame. An effect that is only movement (a flight, a shake, a settle) is
// left out with motion off.
// Positions are world points of the interface (WorldRect centres). Main thread; without an interface
// root nothing is drawn and null is returned.

inline constexpr const char* LayerName = "Feedback";
inline constexpr const char* FloatTextName = "FloatText";
inline constexpr const char* BurstName = "LevelBurst";
inline constexpr const char* FlyName = "Fly";

// A rising text ("+120" after a sale), with an icon before it when one is given (below "Images/"):
// rises for RiseSeconds, stays readable, fades, then goes. The text is the object's child "Text".
inline constexpr float RiseSeconds = 0.6f;
inline constexpr float RiseUnits = 120;
inline constexpr float FloatTextSeconds = 1.4f;
Engine::SceneObject* FloatText(Engine::Vector2 at, const std::string& text, Engine::Color color,
                               const std::string& icon = "");

// A level-up: a glow and the new level that pop up in the middle of the screen, then fade.
inline constexpr float BurstSeconds = 1.5f;
Engine::SceneObject* Burst(const std::string& text);

// A picture that flies from one point to another (a reward to its counter, a new piece to the
// compare screen) and goes when it arrives. Motion only: null with motion off.
inline constexpr float FlySeconds = 0.35f;
Engine::SceneObject* Fly(Engine::Vector2 from, Engine::Vector2 to, const std::string& sprite, float size);

// Moves of an object that stays: a short shake (a box that opens) and a settle from a little larger
// (a piece put into its slot). Motion only: with motion off the object is not touched.
inline constexpr float ShakeSeconds = 0.24f;
inline constexpr float SettleSeconds = 0.25f;
void Shake(Engine::SceneObject& target);
void Settle(Engine::SceneObject& target);

// The world centre of the object's rectangle.
Engine::Vector2 CentreOf(const Engine::SceneObject& object);

} // namespace KestroCat::UI::Feedback
