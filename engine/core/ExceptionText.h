#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

// The message of a captured failure for logs and error values: what() of a std::exception,
// `fallback` for anything else thrown.
std::string ExceptionText(const std::exception_ptr& failure, std::string_view fallback = "unknown error");

} // namespace Engine
