#pragma once

// Checked contracts. KC_VERIFY(condition, message) stops the process with the condition, the
// place and the message when the condition is false; KC_VERIFY_MAIN_THREAD(what) stops it when
// `what`, documented as main-thread only, is reached from another thread. Both are compiled in
// when KESTROCAT_VERIFY is 1 (the debug and sanitizer builds) and are empty otherwise, so the
// condition is not evaluated in release builds: it must have no effect of its own.
//
// The checking functions below are always built, so a test can call them in any build.

#ifndef KESTROCAT_VERIFY
#define KESTROCAT_VERIFY 0
#endif

namespace Engine {

// Writes "KC_VERIFY failed: <condition> at <file>:<line>: <message>" to stderr and aborts.
[[noreturn]] void VerifyFailed(const char* condition, const char* file, int line, const char* message);

// Aborts, as VerifyFailed, when the calling thread is not the one that runs frames.
void VerifyMainThread(const char* what, const char* file, int line);

} // namespace Engine

#if KESTROCAT_VERIFY
#define KC_VERIFY(condition, message)                                                                        \
    ((condition) ? static_cast<void>(0) : ::Engine::VerifyFailed(#condition, __FILE__, __LINE__, message))
#define KC_VERIFY_MAIN_THREAD(what) ::Engine::VerifyMainThread(what, __FILE__, __LINE__)
#else
#define KC_VERIFY(condition, message) static_cast<void>(0)
#define KC_VERIFY_MAIN_THREAD(what) static_cast<void>(0)
#endif
