/*
 * Declares the per-frame driver for routines: an entry ties each one to an id and the component
 * that hosts it, so routines can be stopped singly by handle or together by host.
 */
#pragma once

#include "engine/coroutine/CoroutineHandle.h"
#include "engine/coroutine/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Component;

// Owns every running routine and steps them once per frame, after Update. Main thread only.
class CoroutineScheduler {
public:
    static CoroutineScheduler& Instance();

    CoroutineHandle Start(Component& host, Routine routine);
    void Stop(Component& host, CoroutineHandle handle);
    void StopAll(Component& host);
    bool IsRunning(CoroutineHandle handle) const;
    std::size_t RunningCount() const;

    void StepAll();
    void Clear();

private:
    struct Entry {
        std::uint64_t id = 0;
        Component* host = nullptr;
        Routine routine;
        bool executing = false;
        bool stopped = false;
    };

    void Release(Entry& entry);
    void CompactIfIdle();

    // Entries are held by pointer, so an Entry keeps its address when the vector reallocates.
    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    int _busy = 0;
    bool _needsCompaction = false;
};

} // namespace Engine
