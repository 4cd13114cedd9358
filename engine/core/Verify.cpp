#include "engine/core/Verify.h"

#include "engine/core/MainThreadQueue.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Engine {

void VerifyFailed(const char* condition, const char* file, int line, const char* message) {
    // Straight to stderr, not through the log: the log's sink may be what broke the contract.
    std::fprintf(stderr, "KC_VERIFY failed: %s at %s:%d: %s\n", condition, file, line, message);
    std::fflush(stderr);
    std::abort();
}

void VerifyMainThread(const char* what, const char* file, int line) {
    if (!MainThreadQueue::IsMainThread()) {
        const std::string message = std::string(what) + " is main-thread only";
        VerifyFailed("on the main thread", file, line, message.c_str());
    }
}

} // namespace Engine
