/*
 * Keeps a component's callbacks, scheduler entries and coroutines in step with whether it is
 * active and enabled. State changes go through RefreshActiveState, which compares the wanted state
 * with the one last announced and acts on a difference.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/scene/ComponentScheduler.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Component::~Component() {
    ComponentScheduler& scheduler = ComponentScheduler::Instance();
    scheduler.RemoveFromUpdates(*this);
    scheduler.RemoveFromStartQueue(*this);
    if (_coroutineCount > 0) {
        CoroutineScheduler::Instance().StopAll(*this);
    }
}

// On an inactive object this changes the flag but triggers no callback, since the combined state
// stays false.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    RefreshActiveState();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_tearingDown && _sceneObject != nullptr && _sceneObject->ActiveInHierarchy() &&
           !_sceneObject->_tearingDown;
}

CoroutineHandle Component::StartCoroutine(Routine routine) {
    return CoroutineScheduler::Instance().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    CoroutineScheduler::Instance().Stop(*this, handle);
}

void Component::StopAllCoroutines() {
    CoroutineScheduler::Instance().StopAll(*this);
}

void Component::RefreshActiveState() {
    // Holds OnEnable back until Awake has been completed.
    const bool shouldBeEnabled = IsActiveAndEnabled() && !_awaitingAwake;
    if (shouldBeEnabled == _notifiedEnabled) {
        return;
    }
    // Recorded before the callbacks because they may call SetEnabled. If OnEnable disables the
    // component, the nested call finds true recorded and false wanted, and runs OnDisable;
    // recorded later, it would see no change.
    _notifiedEnabled = shouldBeEnabled;
    ComponentScheduler& scheduler = ComponentScheduler::Instance();
    if (shouldBeEnabled) {
        if (_wantsUpdate) {
            scheduler.AddToUpdates(*this);
        }
        if (!_started) {
            scheduler.QueueStart(*this);
        }
        OnEnable();
    } else {
        scheduler.RemoveFromUpdates(*this);
        if (_coroutineCount > 0) {
            CoroutineScheduler::Instance().StopAll(*this);
        }
        OnDisable();
    }
}

} // namespace Engine
