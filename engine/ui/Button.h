#pragma once

#include "engine/core/CallbackList.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A selectable that announces clicks. onClick is a list: every subscribed handler runs per click.
class Button : public Selectable {
    KC_COMPONENT(Button)

public:
    CallbackList<> onClick;

    // Clicks it as a tap would, when it is active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& data) override;
};

} // namespace Engine
