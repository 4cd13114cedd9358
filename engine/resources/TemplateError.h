#pragma once

#include <stdexcept>

namespace Engine {

// A screen template that cannot be loaded or built; the message names the file and the object.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
