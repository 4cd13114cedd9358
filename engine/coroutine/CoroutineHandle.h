#pragma once

#include <cstdint>

namespace Engine {

// Names a routine started by Component::StartCoroutine; an empty handle names nothing.
struct CoroutineHandle {
    std::uint64_t id = 0;

    bool IsValid() const { return id != 0; }
    friend bool operator==(const CoroutineHandle&, const CoroutineHandle&) = default;
};

} // namespace Engine
