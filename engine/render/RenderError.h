#pragma once

#include <stdexcept>

namespace Engine {

// A window, renderer or image file could not be made; the message says which and why.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
