#pragma once

#include <string>

namespace KestroCat::Model {

// Number texts shared by the equipment presentation.
class NumberText {
public:
    NumberText() = delete;

    // The shortest text that reads back as the same float, without exponent ("3.06", "3", "-0.5").
    static std::string General(float value);
};

} // namespace KestroCat::Model
