#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastResult.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace Engine {

class Selectable;

// Routes pointer input to the interface. A raycast walks the canvases from the highest sorting order
// down and each tree in reverse drawing order, so the first hit is what is drawn on top; inactive
// objects, canvas groups that do not block raycasts and points outside a RectMask are skipped.
// Window input and the automation driver both call the Pointer* methods. Main thread.
class EventSystem {
public:
    static constexpr int kMaxPointers = 10;
    static constexpr int kMousePointer = 0;
    // Screen pixels a pointer moves before a drag starts.
    static constexpr float kDragThreshold = 10;

    static EventSystem& Instance();

    RaycastResult Raycast(Vector2 screen);
    void PointerDown(Vector2 screen, int pointerId = kMousePointer);
    void PointerMove(Vector2 screen, int pointerId = kMousePointer);
    void PointerUp(Vector2 screen, int pointerId = kMousePointer);
    void Scroll(Vector2 screen, Vector2 steps);
    bool IsPointerDown(int pointerId) const;

    Selectable* CurrentSelected() const { return _selected.Get(); }
    void SetSelected(Selectable* selectable);

    // Forgets pointer states and the selection (tests, scene resets).
    void Reset();

private:
    struct PointerState {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 pressScreen;
        Vector2 lastScreen;
        Canvas* canvas = nullptr;
        WeakPtr<SceneObject> downHit;
        WeakPtr<SceneObject> press;
        WeakPtr<SceneObject> drag;
        WeakPtr<SceneObject> hover;
    };

    EventSystem() = default;
    PointerState* StateFor(int pointerId);
    void UpdateHover(PointerState& state, SceneObject* hit, PointerEventData& data);
    PointerEventData MakeData(const PointerState& state, int pointerId, Vector2 screen,
                              RaycastResult hit) const;

    std::array<PointerState, kMaxPointers> _pointers;
    WeakPtr<Selectable> _selected;
};

} // namespace Engine
