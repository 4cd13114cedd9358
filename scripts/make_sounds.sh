#!/usr/bin/env bash
# Writes the game's sounds (assets/Resources/Audio/...) with SoX from tones and chords, so no sound
# is downloaded: the main screen's music loop and the tap and box-opening effects. Their output is
# committed, so the build needs nothing; run it again after changing a sound here.
# Needs: sox with Ogg Vorbis (Debian: sox libsox-fmt-all).
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/Resources/Audio
mkdir -p "$out/Music" "$out/Effects"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
common=(-r 22050 -c 1)

# One bar: a soft plucked chord (three notes) with a light bass note, 2 seconds.
bar() { # name root third fifth bass
  sox -n "${common[@]}" "$tmp/$1.wav" synth 2 pluck "$2" pluck "$3" pluck "$4" pluck "$5" \
    remix - fade q 0.01 2 0.3 gain -12
}
# I - vi - IV - V in C, warm and unhurried.
bar c  C4 E4 G4 C3
bar am A3 C4 E4 A2
bar f  F3 A3 C4 F2
bar g  G3 B3 D4 G2
sox "$tmp/c.wav" "$tmp/am.wav" "$tmp/f.wav" "$tmp/g.wav" "$tmp/loop.wav"
# A quiet high melody over the loop, then a little room.
sox -n "${common[@]}" "$tmp/melody.wav" synth 1 sine E5 synth 1 sine G5 fade q 0.05 1 0.2 gain -24 repeat 7
sox -m "$tmp/loop.wav" "$tmp/melody.wav" "${common[@]}" -C 0 "$out/Music/MainTheme.ogg" reverb 30 norm -6

# Tap: a short soft click.
sox -n "${common[@]}" -C 0 "$out/Effects/Tap.ogg" synth 0.06 sine 1400 fade q 0 0.06 0.05 gain -8

# Box opening: a quick rising arpeggio with a sparkle on top.
for n in C5 E5 G5 C6; do
  sox -n "${common[@]}" "$tmp/o_$n.wav" synth 0.09 pluck "$n" fade q 0 0.09 0.03
done
sox -n "${common[@]}" "$tmp/sparkle.wav" synth 0.35 sine 2093 fade q 0.01 0.35 0.3 gain -10
sox "$tmp/o_C5.wav" "$tmp/o_E5.wav" "$tmp/o_G5.wav" "$tmp/o_C6.wav" "$tmp/sparkle.wav" \
  "${common[@]}" -C 0 "$out/Effects/OpenBox.ogg" norm -4

ls -l "$out/Music" "$out/Effects"
