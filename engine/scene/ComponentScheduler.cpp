/*
 * Drives components through a frame using start and update lists of raw pointers and destroy
 * queues of weak ones. Components enter and leave the lists through the private queue methods, and
 * the Run methods drain or walk them. Callbacks can change those lists while they are being
 * walked, so removal blanks an entry instead of erasing it, and additions go where the running
 * loop does not look. The flags and slot index stored on a component must agree with the lists,
 * because the removal methods trust them to decide whether there is anything to remove.
 */
#include "engine/scene/ComponentScheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <exception>

namespace Engine {
namespace {

// The largest size_t marks a component that has no place in the update list; real slots count up
// from zero.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// Runs one callback and turns an exception into a log line, so a component that throws does not
// stop the loop for those after it.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("{} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("{} failed: unknown exception", what);
    }
}

// Checks the owner too, because destroying an object marks the object and its descendants but not
// their components.
bool IsBeingDestroyed(const Component& component) {
    return component.IsDestroying() || component.GetSceneObject()->IsDestroying();
}

} // namespace

ComponentScheduler& ComponentScheduler::Instance() {
    // Allocated once and not deleted, so components destroyed during program exit can still
    // unregister here.
    static ComponentScheduler* scheduler = new ComponentScheduler();
    return *scheduler;
}

void ComponentScheduler::RunStarts() {
    // Swapping leaves the queue free for components enabled by a Start callback; they wait for the
    // next RunStarts.
    _startBatch.swap(_startQueue);
    for (std::size_t i = 0; i < _startBatch.size(); ++i) {
        Component* component = _startBatch[i];
        if (component == nullptr) {
            continue;
        }
        // The entry and the flag are cleared before Start runs, so the component can be queued
        // again or deleted from inside its own callback without leaving a stale pointer here.
        _startBatch[i] = nullptr;
        component->_queuedForStart = false;
        // A component that is inactive at this point is dropped from the batch, so it has to be
        // queued again to get its Start.
        if (component->_started || !component->IsActiveAndEnabled() || IsBeingDestroyed(*component)) {
            continue;
        }
        // Set before the call, so a Start that throws is not repeated.
        component->_started = true;
        Guarded("Start", [&] { component->Start(); });
    }
    _startBatch.clear();
}

void ComponentScheduler::RunUpdates() {
    // Compaction moves entries and rewrites slots, so it happens before the loop, not while
    // indexes are in use.
    if (_holes > 0) {
        CompactUpdates();
    }
    _updating = true;
    // Components enabled during this loop land past `count` and wait for the next frame.
    const std::size_t count = _updateList.size();
    // Walks by index because AddToUpdates may reallocate the vector during a callback, which would
    // break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _updateList[i];
        if (component == nullptr || !component->_started || IsBeingDestroyed(*component)) {
            continue;
        }
        Guarded("Update", [&] { component->Update(); });
    }
    _updating = false;
}

void ComponentScheduler::RunPendingDestroys() {
    // OnDestroy may destroy more; those go in the same frame. The bound stops a pair that keeps
    // recreating each other.
    for (int pass = 0; pass < 64 && (!_destroyObjects.empty() || !_destroyComponents.empty()); ++pass) {
        std::vector<WeakPtr<Component>> components;
        // Taking the list into a local lets callbacks queue more destroys without changing the
        // vector being walked. Whatever is left after the last pass stays queued for the next
        // call.
        components.swap(_destroyComponents);
        for (const auto& component : components) {
            // Get yields null for a component that has already been deleted, and DestroyImmediate
            // ignores null.
            SceneObject::DestroyImmediate(component.Get());
        }
        std::vector<WeakPtr<SceneObject>> objects;
        objects.swap(_destroyObjects);
        for (const auto& object : objects) {
            SceneObject::DestroyImmediate(object.Get());
        }
    }
}

void ComponentScheduler::Clear() {
    _startQueue.clear();
    _startBatch.clear();
    for (Component* component : _updateList) {
        if (component != nullptr) {
            // Resetting the slot keeps a surviving component from later blanking an index in a
            // list that no longer holds it.
            component->_updateSlot = kNoSlot;
        }
    }
    _updateList.clear();
    _holes = 0;
    _updating = false;
    _inFrame = false;
    _destroyObjects.clear();
    _destroyComponents.clear();
}

void ComponentScheduler::QueueStart(Component& component) {
    if (!component._queuedForStart) {
        component._queuedForStart = true;
        _startQueue.push_back(&component);
    }
}

void ComponentScheduler::RemoveFromStartQueue(Component& component) {
    if (!component._queuedForStart) {
        return;
    }
    component._queuedForStart = false;
    // Entries become null and keep their positions, because RunStarts may be in the middle of the
    // batch. The component may be in either list, so both are searched.
    std::replace(_startQueue.begin(), _startQueue.end(), &component, static_cast<Component*>(nullptr));
    std::replace(_startBatch.begin(), _startBatch.end(), &component, static_cast<Component*>(nullptr));
}

void ComponentScheduler::AddToUpdates(Component& component) {
    if (component._updateSlot != kNoSlot) {
        return;
    }
    // The slot is the index the push below will fill, which makes later removal a direct lookup.
    component._updateSlot = _updateList.size();
    _updateList.push_back(&component);
}

void ComponentScheduler::RemoveFromUpdates(Component& component) {
    if (component._updateSlot == kNoSlot) {
        return;
    }
    // Leaves a hole so that other components' slots stay valid, even in the middle of RunUpdates.
    // UpdateListSize subtracts the holes until the next compaction.
    _updateList[component._updateSlot] = nullptr;
    component._updateSlot = kNoSlot;
    ++_holes;
}

void ComponentScheduler::QueueDestroy(SceneObject& object) {
    _destroyObjects.emplace_back(&object);
}

void ComponentScheduler::QueueDestroy(Component& component) {
    _destroyComponents.emplace_back(&component);
}

// Slides live entries down in order and gives them their new slots. For example, [A, null, B]
// becomes [A, B]: B moves from slot 2 to slot 1, and the size drops to 2.
void ComponentScheduler::CompactUpdates() {
    std::size_t write = 0;
    for (std::size_t read = 0; read < _updateList.size(); ++read) {
        if (Component* component = _updateList[read]) {
            component->_updateSlot = write;
            _updateList[write++] = component;
        }
    }
    _updateList.resize(write);
    _holes = 0;
}

} // namespace Engine
