/*
 * Answers two questions for any object by walking from it up to the root: how opaque it is drawn
 * and whether it may take input. Both walks skip groups that are not active and enabled, and both
 * stop after a group that ignores its parents, so that group's own settings still count.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
    // Starts at 1, so an object without groups is opaque. Nested alphas of 0.5 and 0.5 give 0.25.
    float alpha = 1;
    for (const SceneObject* p = object; p != nullptr; p = p->Parent()) {
        if (const auto* group = p->GetComponent<CanvasGroup>();
            group != nullptr && group->IsActiveAndEnabled()) {
            alpha *= group->_alpha;
            if (group->_ignoreParentGroups) {
                break;
            }
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    // One active group that is not interactable is enough to block, unless a nearer group ends the
    // walk first.
    for (const SceneObject* p = object; p != nullptr; p = p->Parent()) {
        if (const auto* group = p->GetComponent<CanvasGroup>();
            group != nullptr && group->IsActiveAndEnabled()) {
            if (!group->_interactable) {
                return false;
            }
            if (group->_ignoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

KC_COMPONENT_FIELDS(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::SetInteractable)
        .Field("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);
}

} // namespace Engine
