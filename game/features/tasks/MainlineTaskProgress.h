#pragma once

#include "game/features/tasks/MainlineTaskConditionsType.h"

#include <cstdint>
#include <string>

namespace KestroCat::Model {

// A local progress notice: something happened that a task of kind TaskType may count.
struct MainlineTaskProgress {
    MainlineTaskConditionsType TaskType = MainlineTaskConditionsType::None;
    int32_t Value1 = 0;
    int32_t Value2 = 0;

    MainlineTaskProgress() = default;
    MainlineTaskProgress(MainlineTaskConditionsType type, int32_t value1) : TaskType(type), Value1(value1) {}
    MainlineTaskProgress(MainlineTaskConditionsType type, int32_t value1, int32_t value2)
        : TaskType(type), Value1(value1), Value2(value2) {}

    // "TaskType:{0} Value1:{1} Value2:{2}"
    std::string ToString() const;

    bool operator==(const MainlineTaskProgress&) const = default;
};

} // namespace KestroCat::Model
