#pragma once

#include "engine/input/PointerEventData.h"

namespace Engine {

// Mixed into components that react to pointers. The event system looks from the object under the
// pointer upwards for the first object whose handlers accept the press (or the drag, or the scroll);
// every handler on that object then hears the rest of that gesture.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Return true to take the press: pointer up and click then go to this object.
    virtual bool OnPointerDown(PointerEventData&) { return false; }
    virtual void OnPointerUp(PointerEventData&) {}
    // Up over the pressed object without a drag in between.
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    // Return true to take the drag; a drag ends the chance of a click.
    virtual bool OnBeginDrag(PointerEventData&) { return false; }
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    // Return true when the scroll was used.
    virtual bool OnScroll(PointerEventData&) { return false; }
};

} // namespace Engine
