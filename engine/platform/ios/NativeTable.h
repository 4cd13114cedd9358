#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace Engine::Ios {

// The native functions of one iOS library, as a struct of C function pointers. Without the
// library linked the table is empty (every pointer null) and calls answer the caller's default,
// so queries give false, 0 or none. A build that links the library, or a test, installs a
// filled table. Thread-safe.
template <class Functions>
class NativeTable {
public:
    NativeTable() = delete;

    static void Install(const Functions& functions) {
        std::lock_guard lock(Mutex());
        Slot() = std::make_shared<const Functions>(functions);
    }
    static void Reset() { Install(Functions{}); }
    static std::shared_ptr<const Functions> Get() {
        std::lock_guard lock(Mutex());
        if (!Slot()) {
            Slot() = std::make_shared<const Functions>();
        }
        return Slot();
    }

    // Calls the function if the table has it; otherwise answers fallback.
    template <class Result, class Fn, class... Args>
    static Result CallOr(Result fallback, Fn Functions::*member, Args&&... args) {
        std::shared_ptr<const Functions> table = Get();
        Fn fn = (*table).*member;
        return fn != nullptr ? static_cast<Result>(fn(std::forward<Args>(args)...)) : fallback;
    }
    // For functions without a result; answers whether the function was there.
    template <class Fn, class... Args>
    static bool Call(Fn Functions::*member, Args&&... args) {
        std::shared_ptr<const Functions> table = Get();
        Fn fn = (*table).*member;
        if (fn == nullptr) {
            return false;
        }
        fn(std::forward<Args>(args)...);
        return true;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::shared_ptr<const Functions>& Slot() {
        static std::shared_ptr<const Functions> slot;
        return slot;
    }
};

} // namespace Engine::Ios
