#pragma once

#include "engine/core/WeakPtr.h"

#include <cstddef>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

// Per-frame bookkeeping of components: who needs Start, who gets Update, what is destroyed at the
// end of the frame. Lists hold raw pointers that components remove in their destructors. Main thread.
class ComponentScheduler {
public:
    static ComponentScheduler& Instance();

    void RunStarts();
    void RunUpdates();
    void RunPendingDestroys();
    bool InFrame() const { return _inFrame; }
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }
    std::size_t UpdateListSize() const { return _updateList.size() - _holes; }

    void Clear();

private:
    friend class Component;
    friend class SceneObject;

    void QueueStart(Component& component);
    void RemoveFromStartQueue(Component& component);
    void AddToUpdates(Component& component);
    void RemoveFromUpdates(Component& component);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void CompactUpdates();

    std::vector<Component*> _startQueue;
    std::vector<Component*> _startBatch;
    std::vector<Component*> _updateList;
    std::size_t _holes = 0;
    bool _updating = false;
    bool _inFrame = false;
    std::vector<WeakPtr<SceneObject>> _destroyObjects;
    std::vector<WeakPtr<Component>> _destroyComponents;
};

} // namespace Engine
