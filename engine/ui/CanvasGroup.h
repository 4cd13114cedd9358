#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

// Settings for a whole subtree: alpha multiplies everything drawn below; interactable false makes
// the selectables below ignore input; blocksRaycasts false lets pointers pass through the subtree.
class CanvasGroup : public Component {
    KC_COMPONENT(CanvasGroup)

public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    // Stops the groups above from applying to this subtree.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The product of the alphas of the groups from this object up.
    static float EffectiveAlpha(const SceneObject* object);
    static bool AllowsInteraction(const SceneObject* object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
