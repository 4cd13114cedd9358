/*
 * Turns pointer positions into hover, press, drag, click, scroll and selection callbacks on scene
 * objects. A press remembers the object it hit; one climb through that object's ancestors picks
 * who takes the press, and a second, once the pointer has moved far enough, picks who takes the
 * drag. Both keep receiving their events wherever the pointer goes afterwards. Per-pointer state
 * links the down, move and up calls, and it holds its objects weakly because a handler may destroy
 * them.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/PointerHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {

// A nested canvas for which this holds is left out of the walk of the tree around it and is
// reached only by a walk that starts at it.
bool IsOwnSortingRoot(const SceneObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->Enabled() && canvas->IsSortingRoot();
}

// Whether the conditions above a sorting root let pointers reach it.
bool AncestorsAllow(const SceneObject& root, Vector2 point) {
    // RaycastTree looks only at the root and below, so blocking groups, masks and inactive objects
    // above a nested root have to be checked here.
    for (const SceneObject* p = root.Parent(); p != nullptr; p = p->Parent()) {
        if (!p->ActiveSelf()) {
            return false;
        }
        if (const auto* group = p->GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
            if (!group->BlocksRaycasts()) {
                return false;
            }
        }
        if (const auto* mask = p->GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
            if (!p->GetRectTransform().ContainsWorldPoint(point)) {
                return false;
            }
        }
    }
    return true;
}

// Searches children before the object's own graphics, so the deepest match wins. isRoot exempts
// the starting object from the sorting-root test; without it, a walk begun at such a canvas would
// end at once.
SceneObject* RaycastTree(SceneObject& object, Vector2 point, bool isRoot) {
    if (!object.ActiveSelf() || (!isRoot && IsOwnSortingRoot(object))) {
        return nullptr;
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        if (!group->BlocksRaycasts()) {
            return nullptr;
        }
    }
    if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
        if (!object.GetRectTransform().ContainsWorldPoint(point)) {
            return nullptr;
        }
    }
    // The index is tested before it is decremented: three children are visited as 2, 1, 0, and
    // with none the unsigned index never wraps into the body.
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
        if (SceneObject* hit = RaycastTree(*object.Child(i), point, false)) {
            return hit;
        }
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i));
            graphic != nullptr && graphic->Enabled() && graphic->RaycastTarget() &&
            graphic->RaycastHit(point)) {
            return &object;
        }
    }
    return nullptr;
}

// Calls f on each enabled handler of the object; stops if the object dies. Returns whether any returned true.
template <class F>
bool ForEachHandler(SceneObject* object, F&& f) {
    if (object == nullptr) {
        return false;
    }
    // A handler may destroy the object, so the loop tests this before it touches the object again.
    WeakPtr<SceneObject> alive(object);
    bool accepted = false;
    for (std::size_t i = 0; alive && i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if (auto* handler = dynamic_cast<PointerHandler*>(component);
            handler != nullptr && component->IsActiveAndEnabled()) {
            if constexpr (std::is_same_v<decltype(f(*handler)), bool>) {
                // The call stands left of the || so that later handlers still run after one has
                // accepted. Callbacks that return nothing leave the result false.
                accepted = f(*handler) || accepted;
            } else {
                f(*handler);
            }
        }
    }
    return accepted;
}

bool HasHandler(const SceneObject* object) {
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if (dynamic_cast<PointerHandler*>(component) != nullptr && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Climbs from the given object to the first one with a handler that returns true. The result is
// null if that object died while handling the event, and the climb also stops when an object dies
// without accepting, because its parent can no longer be read.
template <class F>
SceneObject* FirstAccepting(SceneObject* from, F&& accept) {
    for (SceneObject* p = from; p != nullptr; p = p->Parent()) {
        WeakPtr<SceneObject> alive(p);
        if (ForEachHandler(p, accept)) {
            return alive.Get();
        }
        if (!alive) {
            return nullptr;
        }
    }
    return nullptr;
}

// The root counts as part of its own subtree; a null object, as from a release over nothing, gives
// false.
bool IsInSubtree(const SceneObject* object, const SceneObject* root) {
    for (const SceneObject* p = object; p != nullptr; p = p->Parent()) {
        if (p == root) {
            return true;
        }
    }
    return false;
}

} // namespace

EventSystem& EventSystem::Instance() {
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static EventSystem* system = new EventSystem();
    return *system;
}

RaycastResult EventSystem::Raycast(Vector2 screen) {
    const auto& canvases = UISystem::Instance().SortedCanvases();
    for (std::size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i];
        SceneObject& root = *canvas->GetSceneObject();
        if (!root.ActiveInHierarchy()) {
            continue;
        }
        const Vector2 point = canvas->ScreenToCanvas(screen);
        if (!AncestorsAllow(root, point)) {
            continue;
        }
        if (SceneObject* hit = RaycastTree(root, point, true)) {
            return {hit, canvas, point};
        }
    }
    return {};
}

// Ids outside 0 to 9 give null, which makes the down, move and up calls ignore them.
EventSystem::PointerState* EventSystem::StateFor(int pointerId) {
    return pointerId >= 0 && pointerId < kMaxPointers ? &_pointers[static_cast<std::size_t>(pointerId)]
                                                      : nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return pointerId >= 0 && pointerId < kMaxPointers && _pointers[static_cast<std::size_t>(pointerId)].down;
}

PointerEventData EventSystem::MakeData(const PointerState& state, int pointerId, Vector2 screen,
                                       RaycastResult hit) const {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = screen;
    data.delta = screen - state.lastScreen;
    data.pressPosition = state.pressScreen;
    // While the pointer is down the canvas of the press wins, even if the pointer is now over
    // another one. Moves during a press pass an empty hit, so this is their only source for it.
    data.canvas = state.down && state.canvas != nullptr ? state.canvas : hit.canvas;
    data.hitObject = hit.object;
    data.pressObject = state.press.Get();
    data.dragging = state.dragging;
    return data;
}

void EventSystem::UpdateHover(PointerState& state, SceneObject* hit, PointerEventData& data) {
    SceneObject* target = hit;
    // Climbs to the nearest object with an enabled handler, so moving between two plain children
    // of one button changes nothing and sends neither exit nor enter.
    while (target != nullptr && !HasHandler(target)) {
        target = target->Parent();
    }
    if (state.hover.Get() == target) {
        return;
    }
    SceneObject* previous = state.hover.Get();
    // Stored before the callbacks, so a handler that causes another hover update compares against
    // the new target.
    state.hover = target;
    ForEachHandler(previous, [&](PointerHandler& h) { h.OnPointerExit(data); });
    ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(Vector2 screen, int pointerId) {
    PointerState* state = StateFor(pointerId);
    if (state == nullptr) {
        return;
    }
    UISystem::Instance().UpdateLayout();
    const RaycastResult hit = Raycast(screen);
    // The state is filled in before MakeData reads it; with lastScreen already at the press point,
    // the delta of the down event is zero.
    state->down = true;
    state->dragging = false;
    state->eligibleForClick = true;
    state->pressScreen = screen;
    state->lastScreen = screen;
    state->canvas = hit.canvas;
    state->downHit = hit.object;
    state->drag.Reset();
    PointerEventData data = MakeData(*state, pointerId, screen, hit);
    UpdateHover(*state, hit.object, data);
    SceneObject* press = FirstAccepting(hit.object, [&](PointerHandler& h) { return h.OnPointerDown(data); });
    state->press = press;
    Selectable* selectable = press != nullptr ? press->GetComponent<Selectable>() : nullptr;
    // A press that lands on no Selectable passes null here and so clears the selection.
    if (selectable != _selected.Get()) {
        SetSelected(selectable);
    }
}

void EventSystem::PointerMove(Vector2 screen, int pointerId) {
    PointerState* state = StateFor(pointerId);
    if (state == nullptr) {
        return;
    }
    if (!state->down) {
        // Only the mouse hovers without being pressed; other pointers just have their position
        // recorded.
        if (pointerId == kMousePointer) {
            UISystem::Instance().UpdateLayout();
            const RaycastResult hit = Raycast(screen);
            PointerEventData data = MakeData(*state, pointerId, screen, hit);
            UpdateHover(*state, hit.object, data);
        }
        state->lastScreen = screen;
        return;
    }
    if (screen == state->lastScreen) {
        return;
    }
    PointerEventData data = MakeData(*state, pointerId, screen, {});
    // With a press at (100, 100), a move to (106, 100) is too short, and a further one to (112,
    // 100) starts the drag with a delta of (12, 0), not (6, 0). From then on this press can't
    // become a click.
    if (!state->dragging && (screen - state->pressScreen).Length() >= kDragThreshold) {
        state->dragging = true;
        state->eligibleForClick = false;
        data.dragging = true;
        // The first drag step reports the whole movement since the press.
        data.delta = screen - state->pressScreen;
        // The climb starts at the object first hit, not at the one that took the press, so an
        // ancestor can take the drag of a button inside it.
        state->drag =
            FirstAccepting(state->downHit.Get(), [&](PointerHandler& h) { return h.OnBeginDrag(data); });
    }
    if (state->dragging) {
        // Runs in the starting step too, so OnBeginDrag is followed at once by an OnDrag with the
        // same data.
        ForEachHandler(state->drag.Get(), [&](PointerHandler& h) { h.OnDrag(data); });
    }
    state->lastScreen = screen;
}

void EventSystem::PointerUp(Vector2 screen, int pointerId) {
    PointerState* state = StateFor(pointerId);
    if (state == nullptr || !state->down) {
        return;
    }
    // Delivers any last movement first: a press at x = 0 released at x = 20 with no move between
    // still begins a drag and gives no click.
    PointerMove(screen, pointerId);
    UISystem::Instance().UpdateLayout();
    const RaycastResult hit = Raycast(screen);
    // Built while down is still true, so the event keeps the canvas of the press.
    PointerEventData data = MakeData(*state, pointerId, screen, hit);
    state->down = false;
    SceneObject* press = state->press.Get();
    ForEachHandler(press, [&](PointerHandler& h) { h.OnPointerUp(data); });
    // state->press is tested again because OnPointerUp may have destroyed the object that the raw
    // pointer refers to.
    if (state->eligibleForClick && press != nullptr && state->press && IsInSubtree(hit.object, press)) {
        ForEachHandler(press, [&](PointerHandler& h) { h.OnPointerClick(data); });
    }
    if (state->dragging) {
        ForEachHandler(state->drag.Get(), [&](PointerHandler& h) { h.OnEndDrag(data); });
    }
    state->press.Reset();
    state->drag.Reset();
    state->downHit.Reset();
    state->dragging = false;
    state->canvas = nullptr;
    if (pointerId != kMousePointer) {
        // A finger that lifts is no longer over anything.
        UpdateHover(*state, nullptr, data);
    }
}

void EventSystem::Scroll(Vector2 screen, Vector2 steps) {
    UISystem::Instance().UpdateLayout();
    const RaycastResult hit = Raycast(screen);
    PointerEventData data;
    data.position = screen;
    data.scrollDelta = steps;
    data.canvas = hit.canvas;
    data.hitObject = hit.object;
    // Uses no pointer state; a handler that returns false lets the scroll climb on to an outer
    // one.
    FirstAccepting(hit.object, [&](PointerHandler& h) { return h.OnScroll(data); });
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* previous = _selected.Get();
    if (previous == selectable) {
        return;
    }
    // Replaced before the callbacks, so OnDeselect already sees the new selection.
    _selected = selectable;
    if (previous != nullptr) {
        previous->OnDeselect();
    }
    if (selectable != nullptr) {
        selectable->OnSelect();
    }
}

void EventSystem::Reset() {
    // No up, exit or deselect callbacks are sent. A pointer still held counts as up afterwards, so
    // its later PointerUp is ignored.
    _pointers = {};
    _selected.Reset();
}

} // namespace Engine
