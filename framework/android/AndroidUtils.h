#pragma once

#include <cstdint>
#include <string>

// The device helpers of the Android utility class "com.korvgroup.mosaro.AndroidUtils", reached
// through the installed Java runtime (Engine::Android::JavaRuntime). None of them throws: without a
// Java runtime, or when the class, the method or the answer's type is not what the call expects,
// they answer 0, "" or nothing, and only a runtime that is there but fails writes a warning. A
// failure is never kept as an answer, so a later call asks again. Any thread; two first calls at
// the same time may both ask Java.
namespace KorvFramework::AndroidUtils {

inline constexpr const char* ClassName = "com.korvgroup.mosaro.AndroidUtils";

// The status bar's height in screen pixels ("getStatusBarHeight"), asked once and kept.
int StatusBarHeight();
// The device identifier ("getDeviceId"), kept once Java gives a non-empty one.
std::string DeviceId();
// "initDeviceId", then "setStatusBar" with true, then "InitSslHandshake"; one that fails does not
// keep the others from running.
void Init();
// Opens the app's system settings ("goSettings").
void GoSettings();
// Opens the app's store page ("goToGooglePlay").
void GoToGooglePlay();
// Vibrates for this long ("SetVibrate" with a 64-bit integer).
void Vibrate(std::int64_t milliseconds);

// Forgets the kept status bar height and device identifier (tests that install another runtime).
void ResetForTesting();

} // namespace KorvFramework::AndroidUtils
