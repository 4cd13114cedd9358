/*
 * Formats a progress notice as one line of text, with the task kind written as its number.
 */
#include "game/features/tasks/MainlineTaskProgress.h"

#include <fmt/format.h>

namespace KestroCat::Model {

std::string MainlineTaskProgress::ToString() const {
    return fmt::format("TaskType:{} Value1:{} Value2:{}", static_cast<int32_t>(TaskType), Value1, Value2);
}

} // namespace KestroCat::Model
