#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/input/PointerHandler.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

// Something the player presses: tracks pointer over/down and selection, and tints its target
// graphic by state. A selectable inside a CanvasGroup that is not interactable is not interactable.
class Selectable : public Component, public PointerHandler {
    KC_COMPONENT(Selectable)

public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Its own flag and every canvas group above.
    bool IsInteractable() const;
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }

    bool OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    virtual void OnSelect();
    virtual void OnDeselect();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Applies the state's tint, at once or fading.
    void ApplyState(bool instant);

private:
    Color TintFor(SelectionState state) const;

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    WeakPtr<Graphic> _targetGraphic;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
    Color _fadeFrom{1, 1, 1, 1};
    Color _fadeTo{1, 1, 1, 1};
    double _fadeStart = 0;
    bool _fading = false;
};

} // namespace Engine
