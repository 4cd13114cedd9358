/*
 * Runs routines that belong to components, advancing them a step per StepAll call until they
 * finish, fail or are stopped. Start runs the first step at once. Release marks an entry stopped,
 * lowers its host's count and frees the routine, but compaction of the list waits until _busy is
 * back at zero, so a stop made from inside a step does not shift entries under a running loop. A
 * routine stopped during its own step is freed only after that step returns.
 */
#include "engine/coroutine/CoroutineScheduler.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {
namespace {

std::string Describe(const std::exception_ptr& error) {
    return ExceptionText(error, "unknown exception");
}

} // namespace

CoroutineScheduler& CoroutineScheduler::Instance() {
    static CoroutineScheduler* scheduler = new CoroutineScheduler();
    return *scheduler;
}

CoroutineHandle CoroutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    if (!host.IsActiveAndEnabled()) {
        Log::Warning("StartCoroutine ignored: the component is not active and enabled");
        return {};
    }
    auto owned = std::make_unique<Entry>();
    // The entry lives on the heap, so this pointer survives growth of the list when the routine
    // starts others.
    Entry* entry = owned.get();
    entry->id = ++_nextId;
    entry->host = &host;
    entry->routine = std::move(routine);
    _entries.push_back(std::move(owned));
    ++host._coroutineCount;

    ++_busy;
    entry->executing = true;
    // Stays true if Begin throws, so a failed routine is released like a finished one.
    bool finished = true;
    try {
        finished = entry->routine.Begin();
    } catch (...) {
        Log::Error("Routine failed: {}", Describe(std::current_exception()));
    }
    entry->executing = false;
    --_busy;
    // Copied before compaction, which may free the entry. A routine that finished at once still
    // gets its handle, though IsRunning answers false for it.
    const CoroutineHandle handle{entry->id};
    if (finished) {
        if (auto error = entry->routine.Error()) {
            Log::Error("Routine failed: {}", Describe(error));
        }
        Release(*entry);
    } else if (entry->stopped) {
        Release(*entry);
    }
    CompactIfIdle();
    return handle;
}

void CoroutineScheduler::Stop(Component& host, CoroutineHandle handle) {
    if (!handle.IsValid()) {
        return;
    }
    for (const auto& entry : _entries) {
        // The host must match too, so a component cannot stop another's routine with its handle.
        if (entry->id == handle.id && entry->host == &host && !entry->stopped) {
            Release(*entry);
            break;
        }
    }
    CompactIfIdle();
}

void CoroutineScheduler::StopAll(Component& host) {
    if (host._coroutineCount == 0) {
        return;
    }
    ++_busy;
    // Indexed, not iterated: destroying a routine can run code that starts another and reallocates
    // the list.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (entry.host == &host && !entry.stopped) {
            Release(entry);
        }
    }
    --_busy;
    CompactIfIdle();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& entry) { return entry->id == handle.id && !entry->stopped; });
}

std::size_t CoroutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& entry) { return !entry->stopped; }));
}

void CoroutineScheduler::StepAll() {
    ++_busy;
    // Routines started during this loop land past `count` and already ran their first step.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = _entries[i].get();
        // The stopped test comes first because Release clears the host of a stopped entry. Entries
        // of a dying host are skipped here, not released.
        if (entry->stopped || entry->host->IsDestroying() || entry->host->GetSceneObject()->IsDestroying()) {
            continue;
        }
        entry->executing = true;
        bool finished = true;
        try {
            finished = entry->routine.Step();
        } catch (...) {
            Log::Error("Routine failed: {}", Describe(std::current_exception()));
        }
        entry->executing = false;
        if (finished) {
            if (auto error = entry->routine.Error()) {
                Log::Error("Routine failed: {}", Describe(error));
            }
            Release(*entry);
        } else if (entry->stopped) {
            // Stopped from inside its own step: the frame could only go once it had suspended.
            entry->routine = Routine{};
        }
    }
    --_busy;
    CompactIfIdle();
}

void CoroutineScheduler::Clear() {
    std::vector<std::unique_ptr<Entry>> entries;
    // Emptied before anything is destroyed, so code run by routine destructors finds no old
    // entries.
    entries.swap(_entries);
    for (auto& entry : entries) {
        if (!entry->stopped && entry->host != nullptr) {
            --entry->host->_coroutineCount;
        }
        entry->stopped = true;
        entry->host = nullptr;
    }
    entries.clear();
    _busy = 0;
}

void CoroutineScheduler::Release(Entry& entry) {
    if (!entry.stopped) {
        entry.stopped = true;
        if (entry.host != nullptr) {
            --entry.host->_coroutineCount;
        }
        entry.host = nullptr;
    }
    // A routine cannot be destroyed while its own step is on the stack; the code that ran the step
    // does it afterwards.
    if (!entry.executing) {
        entry.routine = Routine{};
    }
    _needsCompaction = true;
}

void CoroutineScheduler::CompactIfIdle() {
    if (_busy > 0 || !_needsCompaction) {
        return;
    }
    _needsCompaction = false;
    std::erase_if(_entries, [](const auto& entry) { return entry->stopped && !entry->executing; });
}

} // namespace Engine
