#pragma once

namespace KorvFramework::Motion {

// Whether the interface moves: the one switch every panel transition and feedback effect asks.
// On (the default), tweens play over their durations; off (the player's reduced-motion choice), each
// tween jumps to its end on its first frame while every hold and every effect object's lifetime stay
// as they are, so the game reaches the same states at the same frames either way. Nothing the game
// does depends on it. Main thread.
bool IsOn();
void SetOn(bool on);

// A tween's duration under the switch: the seconds given while motion is on, zero when it is off.
float Seconds(float seconds);

} // namespace KorvFramework::Motion
