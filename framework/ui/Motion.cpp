/*
 * Keeps one process-wide flag, without locking, and scales tween durations by it.
 */
#include "framework/ui/Motion.h"

namespace KorvFramework::Motion {

namespace {
bool g_on = true;
} // namespace

bool IsOn() {
    return g_on;
}

void SetOn(bool on) {
    g_on = on;
}

float Seconds(float seconds) {
    return g_on ? seconds : 0.0f;
}

} // namespace KorvFramework::Motion
