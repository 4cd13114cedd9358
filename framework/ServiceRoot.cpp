/*
 * Runs the recorded undo steps from last to first and counts the teardowns in progress, so that a
 * lazy creation can be recognised as coming too late.
 */
#include "framework/ServiceRoot.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "framework/util/TypeName.h"

#include <atomic>
#include <exception>
#include <string>

namespace KorvFramework {

namespace {

// A count, not a flag: when two roots overlap it goes 1, 2, 1, and teardown still reads as running
// until both finish.
std::atomic<int> g_tearingDown{0};

} // namespace

void Detail::CheckLazyCreation(const std::type_info& type, bool releasedByRoot) {
    if (!releasedByRoot || g_tearingDown.load() == 0) {
        return;
    }
    const std::string message =
        Utility::TypeName::Demangle(type) + " was made again after its owner destroyed it";
    KC_VERIFY(false, message.c_str());
    Engine::Log::Warning("{}", message);
}

void ServiceRoot::TearDown() {
    g_tearingDown.fetch_add(1);
    while (!_steps.empty()) {
        std::function<void()> step = std::move(_steps.back());
        // Popped before it runs, so a step may add further steps; those run next.
        _steps.pop_back();
        try {
            step();
        } catch (...) {
            Engine::Log::Error("tearing a service down failed: {}",
                               Engine::ExceptionText(std::current_exception()));
        }
    }
    g_tearingDown.fetch_sub(1);
}

bool ServiceRoot::IsTearingDown() {
    return g_tearingDown.load() != 0;
}

} // namespace KorvFramework
