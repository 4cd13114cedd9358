/*
 * Plays a panel's showing and hiding as a fade joined with a scale. Appear and Leave stop whatever
 * is still playing before they start, except that Leave does nothing while a leaving is under way.
 * Each leaving has a small record shared with its end callback: Stop closes the record to cancel
 * the hiding, and Destroy marks it so that the callback also destroys the object.
 */
#include "framework/ui/PanelTransition.h"

#include "engine/core/WeakPtr.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/Motion.h"

#include <string>

namespace KorvFramework {

// What a leaving that is playing must do at its end, shared with its completion callback, which may
// outlive the panel (the panel component is destroyed before the object it fades).
struct PanelTransition::Leave {
    bool destroy = false;
    // Set when the leaving ends and also when it is cut short; from then on the callback does
    // nothing.
    bool done = false;
};

namespace {

constexpr const char* kContent = "Content";

Engine::CanvasGroup& GroupOf(Engine::SceneObject& root) {
    if (auto* group = root.GetComponent<Engine::CanvasGroup>()) {
        return *group;
    }
    return *root.AddComponent<Engine::CanvasGroup>();
}

Engine::SceneObject& ScaledPart(Engine::SceneObject& root) {
    Engine::SceneObject* content = root.Find(kContent);
    return content != nullptr ? *content : root;
}

// Puts back the fully shown look. A leaving ends with this too, so a hidden panel is not left
// transparent and small for a later activation that plays no tween.
void Rest(Engine::SceneObject& root) {
    Engine::CanvasGroup& group = GroupOf(root);
    group.SetAlpha(1);
    group.SetBlocksRaycasts(true);
    ScaledPart(root).GetRectTransform().SetLocalScale(Engine::Vector2::One());
}

} // namespace

bool PanelTransition::Leaving() const {
    return _leave && !_leave->done;
}

void PanelTransition::Stop() {
    if (_tween) {
        _tween->Kill(false);
        _tween.reset();
    }
    if (_leave) {
        // Marked before the record is let go, because the callback holds its own reference and
        // learns only from this flag that it was cancelled.
        _leave->done = true;
        _leave.reset();
    }
}

void PanelTransition::Appear(Engine::SceneObject& root) {
    // Read before Stop, which drops the record this answer comes from.
    const bool wasLeaving = Leaving();
    Stop();
    root.SetActive(true);
    if (!Motion::IsOn()) {
        // A panel without a CanvasGroup has not been faded here, so there is nothing to reset and
        // none is added for it.
        if (wasLeaving || root.GetComponent<Engine::CanvasGroup>() != nullptr) {
            Rest(root);
        }
        return;
    }
    Engine::CanvasGroup& group = GroupOf(root);
    Engine::SceneObject& scaled = ScaledPart(root);
    group.SetBlocksRaycasts(true);
    // A panel caught while leaving goes on from its present alpha and scale: one that had faded to
    // 0.4 rises from 0.4 and does not blink to 0 first.
    if (!wasLeaving) {
        group.SetAlpha(0);
        scaled.GetRectTransform().SetLocalScale({SmallScale, SmallScale});
    }
    auto sequence = Engine::Tweens::NewSequence();
    sequence->Append(Engine::Tweens::Fade(group, 1, AppearSeconds));
    auto grow = Engine::Tweens::Scale(scaled, Engine::Vector2::One(), AppearSeconds);
    grow->SetEase(Engine::Ease::OutBack);
    sequence->Join(std::move(grow));
    _tween = sequence;
}

void PanelTransition::Leave(Engine::SceneObject& root) {
    if (Leaving()) {
        return;
    }
    Stop();
    if (!Motion::IsOn() || !root.ActiveInHierarchy()) {
        if (root.GetComponent<Engine::CanvasGroup>() != nullptr) {
            Rest(root);
        }
        root.SetActive(false);
        return;
    }
    Engine::CanvasGroup& group = GroupOf(root);
    Engine::SceneObject& scaled = ScaledPart(root);
    group.SetBlocksRaycasts(false);
    // Inside the class the method Leave hides the struct of the same name, hence the struct
    // keyword.
    auto leave = std::make_shared<struct Leave>();
    Engine::WeakPtr<Engine::SceneObject> object(&root);
    auto sequence = Engine::Tweens::NewSequence();
    sequence->Append(Engine::Tweens::Fade(group, 0, LeaveSeconds));
    sequence->Join(Engine::Tweens::Scale(scaled, {SmallScale, SmallScale}, LeaveSeconds));
    // Captures a weak handle and the shared record but not this, since the panel component may be
    // gone when the fade ends.
    sequence->AppendCallback([object, leave] {
        Engine::SceneObject* live = object.Get();
        if (leave->done || live == nullptr || live->IsDestroying()) {
            return;
        }
        leave->done = true;
        Rest(*live);
        live->SetActive(false);
        if (leave->destroy) {
            Engine::SceneObject::Destroy(live);
        }
    });
    _tween = sequence;
    _leave = std::move(leave);
}

void PanelTransition::Destroy(Engine::SceneObject& root) {
    if (!Leaving()) {
        Engine::SceneObject::Destroy(&root);
        return;
    }
    _leave->destroy = true;
    // Renamed on the next frame, when a destroyed object would be gone: until then it is found as one
    // that is being destroyed would be.
    Engine::WeakPtr<Engine::SceneObject> object(&root);
    // A tween of no length, used only for its completion, serves as the delay.
    auto rename = Engine::Tweens::Value(0, 1, 0, [](float) {});
    rename->SetTarget(root);
    rename->OnComplete([object] {
        if (Engine::SceneObject* live = object.Get(); live != nullptr && !live->IsDestroying()) {
            live->SetName(live->Name() + LeavingSuffix);
        }
    });
}

} // namespace KorvFramework
