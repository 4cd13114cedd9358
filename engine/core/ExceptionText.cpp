/*
 * Rethrows the captured exception so the catch clauses can sort it by type; the pointer must not
 * be null.
 */
#include "engine/core/ExceptionText.h"

namespace Engine {

std::string ExceptionText(const std::exception_ptr& failure, std::string_view fallback) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return std::string(fallback);
    }
}

} // namespace Engine
