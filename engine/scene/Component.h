#pragma once

#include "engine/core/Object.h"
#include "engine/coroutine/CoroutineHandle.h"
#include "engine/coroutine/Routine.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

class SceneObject;

// Behaviour attached to a SceneObject. Life cycle: Awake when added; OnEnable/OnDisable whenever
// "active and enabled" changes; Start in the first frame after it became active and enabled,
// before its first Update; Update once per frame while active and enabled; OnDestroy when torn down.
class Component : public Object {
public:
    ~Component() override;

    SceneObject* GetSceneObject() const { return _sceneObject; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return _destroying; }

    // The first step runs inside this call. Routines stop when the component is disabled or destroyed.
    CoroutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class ComponentScheduler;
    friend class CoroutineScheduler;

    void RefreshActiveState();

    SceneObject* _sceneObject = nullptr;
    bool _enabled = true;
    bool _notifiedEnabled = false;
    bool _started = false;
    bool _queuedForStart = false;
    bool _wantsUpdate = true;
    bool _destroying = false;
    bool _tearingDown = false;
    bool _onDestroyCalled = false;
    bool _awaitingAwake = false;
    std::size_t _updateSlot = static_cast<std::size_t>(-1);
    std::uint32_t _coroutineCount = 0;
};

} // namespace Engine
