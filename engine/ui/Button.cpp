/*
 * Routes pointer clicks and direct presses through one check, so an inactive or non-interactable
 * button runs no handlers.
 */
#include "engine/ui/Button.h"

#include "engine/resources/ComponentRegistry.h"

namespace Engine {

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

KC_COMPONENT_FIELDS(Button) {}

} // namespace Engine
