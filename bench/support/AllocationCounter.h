#pragma once

#include <cstdint>

namespace Bench {

// Counts every global operator new of the process, so a benchmark can report
// heap allocations per operation next to its time.
class AllocationCounter {
public:
    static uint64_t Count();
};

} // namespace Bench
