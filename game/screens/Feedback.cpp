/*
 * Effects are objects built on one shared layer and driven by a tween sequence. Spawn places the
 * object at a world point; the effect then adds its texts and pictures, inserts its tweens at
 * fixed times, registers its own removal with EndAt and applies the first step with Start. Shake
 * and Settle differ: they move an object the caller owns, so they remove nothing and are tracked
 * by an id instead.
 */
#include "game/screens/Feedback.h"

#include "engine/core/WeakPtr.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/KorvEntry.h"
#include "framework/ui/Motion.h"
#include "framework/ui/UIManager.h"
#include "game/screens/ScreenUtil.h"

#include <memory>

namespace KestroCat::UI::Feedback {

namespace {

using KorvFramework::Motion::Seconds;
using Panel::ScreenUtil;

// The burst's glow: a dark core ringed with gold rays, so the gold level reads over any screen.
constexpr const char* GlowSprite = "Common/Burst";
// One id for each kind of move, not for each object: a shake on one target also ends a shake still
// running on another.
constexpr const char* ShakeId = "Feedback.Shake";
constexpr const char* SettleId = "Feedback.Settle";
constexpr Engine::Color Outline{0.106f, 0.114f, 0.227f, 1}; // the night blue of the background

// The effects' layer: a full-size object last under the interface root, with nothing that takes input.
Engine::SceneObject* Layer() {
    KorvFramework::UIManager* ui = KorvFramework::KorvEntry::UIManager();
    Engine::SceneObject* root = ui != nullptr ? ui->GetCachedTransform() : nullptr;
    if (root == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* layer = root->Find(LayerName);
    // A layer already marked for destruction can still be found by name, and an effect put on it
    // would go with it, so a new one is made.
    if (layer == nullptr || layer->IsDestroying()) {
        layer = Engine::SceneObject::Create(LayerName, root);
        Engine::RectTransform& rect = layer->GetRectTransform();
        // Anchors from corner to corner with zero offsets stretch the layer to the root's
        // rectangle and keep it so when the root is resized.
        rect.SetAnchors(Engine::Vector2::Zero(), Engine::Vector2::One());
        rect.SetOffsetMin(Engine::Vector2::Zero());
        rect.SetOffsetMax(Engine::Vector2::Zero());
        layer->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
    }
    // Repeated for each effect, because objects added to the root since the last one would
    // otherwise be drawn over the layer.
    layer->GetRectTransform().SetAsLastSibling();
    return layer;
}

// A child of the layer centred on a world point.
Engine::SceneObject* Spawn(const char* name, Engine::Vector2 at, Engine::Vector2 size) {
    Engine::SceneObject* layer = Layer();
    if (layer == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* object = Engine::SceneObject::Create(name, layer);
    Engine::RectTransform& rect = object->GetRectTransform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    // The local position is relative to the layer, so the world point goes through the inverse of
    // the layer's matrix. With the layer at (540, 960) and no scale or rotation, the world point
    // (640, 960) becomes (100, 0). The centred pivot set above makes this the middle of the
    // object.
    rect.SetLocalPosition(layer->GetRectTransform().LocalToWorld().Inverse().Apply(at));
    return object;
}

// The alignment is only a starting value: FloatText changes it when an icon stands before the
// text.
Engine::Text* AddText(Engine::SceneObject& object, const std::string& value, int size, Engine::Color color) {
    auto* text = object.AddComponent<Engine::Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetBold(true);
    text->SetColor(color);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetOutlineColor(Outline);
    text->SetOutlineWidth(4);
    text->SetRaycastTarget(false);
    return text;
}

Engine::Image* AddImage(Engine::SceneObject& object, const std::string& sprite) {
    auto* image = object.AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    ScreenUtil::SetSprite(image, sprite);
    return image;
}

// Ends the effect object at a fixed time of its timeline, so its lifetime never depends on motion.
void EndAt(Engine::Sequence& sequence, float seconds, Engine::SceneObject& object) {
    // The object can go before its time, for example together with its layer, so the callback
    // holds it weakly and checks it again when it runs.
    Engine::WeakPtr<Engine::SceneObject> weak(&object);
    sequence.InsertCallback(seconds, [weak] {
        if (Engine::SceneObject* live = weak.Get(); live != nullptr && !live->IsDestroying()) {
            Engine::SceneObject::Destroy(live);
        }
    });
}

// The timeline's first step now, so tweens that take no time (motion off) show their end on the
// frame the effect is made.
void Start(Engine::Sequence& sequence) {
    sequence.Goto(0);
}

} // namespace

// Takes the middle of the rectangle, not the object's position, which depends on where the pivot
// is.
Engine::Vector2 CentreOf(const Engine::SceneObject& object) {
    return object.GetRectTransform().WorldRect().Center();
}

Engine::SceneObject* FloatText(Engine::Vector2 at, const std::string& text, Engine::Color color,
                               const std::string& icon) {
    constexpr float width = 480, height = 96, iconSize = 72;
    Engine::SceneObject* object = Spawn(FloatTextName, at, {width, height});
    if (object == nullptr) {
        return nullptr;
    }
    // One group over both children lets a single tween fade the icon and the text together.
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    Engine::SceneObject* caption = Engine::SceneObject::Create("Text", object);
    caption->GetRectTransform().SetSizeDelta({width, height});
    Engine::Text* label = AddText(*caption, text, 56, color);
    if (!icon.empty()) {
        // The icon, then the text from its right edge: a short count and its icon sit about the point.
        constexpr float gap = 12, iconX = -48;
        Engine::SceneObject* picture = Engine::SceneObject::Create("Icon", object);
        picture->GetRectTransform().SetSizeDelta({iconSize, iconSize});
        picture->GetRectTransform().SetAnchoredPosition({iconX, 0});
        AddImage(*picture, icon);
        // The caption's box is 480 wide, so a short text centred in it would stand far from the
        // icon; aligned left, it starts right after the gap.
        label->SetAlignment(Engine::TextAnchor::MiddleLeft);
        // The icon spans -84 to -12 around its centre at -48. The caption's centre is -48 + 36 +
        // 12 + 240 = 240, which puts its left edge at 0, 12 units after the icon.
        caption->GetRectTransform().SetAnchoredPosition({iconX + iconSize / 2 + gap + width / 2, 0});
    }
    // Read after Spawn has placed the object, so the rise of 120 units is measured in the layer's
    // space from the starting point.
    const Engine::Vector2 top = object->GetRectTransform().LocalPosition() + Engine::Vector2{0, RiseUnits};
    auto sequence = Engine::Tweens::NewSequence();
    auto rise = Engine::Tweens::Move(*object, top, Seconds(RiseSeconds));
    rise->SetEase(Engine::Ease::OutCubic);
    sequence->Insert(0, std::move(rise));
    constexpr float fade = 0.25f;
    sequence->Insert(FloatTextSeconds - fade, Engine::Tweens::Fade(*group, 0, Seconds(fade)));
    EndAt(*sequence, FloatTextSeconds, *object);
    Start(*sequence);
    return object;
}

Engine::SceneObject* Burst(const std::string& text) {
    KorvFramework::UIManager* ui = KorvFramework::KorvEntry::UIManager();
    Engine::SceneObject* root = ui != nullptr ? ui->GetCachedTransform() : nullptr;
    if (root == nullptr) {
        return nullptr;
    }
    // The root is needed here only for its centre; the burst stands 240 units above it.
    Engine::SceneObject* object = Spawn(BurstName, CentreOf(*root) + Engine::Vector2{0, 240}, {720, 720});
    if (object == nullptr) {
        return nullptr;
    }
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    // The glow is created before the caption, so the caption is the later sibling and is drawn on
    // top of it.
    Engine::SceneObject* glow = Engine::SceneObject::Create("Glow", object);
    glow->GetRectTransform().SetSizeDelta({720, 720});
    AddImage(*glow, GlowSprite);
    Engine::SceneObject* caption = Engine::SceneObject::Create("Text", object);
    caption->GetRectTransform().SetSizeDelta({720, 160});
    AddText(*caption, text, 112, {1, 0.827f, 0.302f, 1});

    auto sequence = Engine::Tweens::NewSequence();
    // The small starting scale is set only when there is motion to grow from it; otherwise the
    // object keeps its full size.
    if (KorvFramework::Motion::IsOn()) {
        object->GetRectTransform().SetLocalScale({0.4f, 0.4f});
    }
    auto pop = Engine::Tweens::Scale(*object, Engine::Vector2::One(), Seconds(0.3f));
    // OutBack runs a little past the full scale and comes back, which gives the pop.
    pop->SetEase(Engine::Ease::OutBack);
    sequence->Insert(0, std::move(pop));
    // Only the glow turns, so the text stays upright.
    sequence->Insert(0, Engine::Tweens::Rotate(*glow, 45, Seconds(BurstSeconds)));
    constexpr float fade = 0.3f;
    // The fade starts at 1.5 - 0.3 = 1.2 s and ends as the object is destroyed.
    sequence->Insert(BurstSeconds - fade, Engine::Tweens::Fade(*group, 0, Seconds(fade)));
    EndAt(*sequence, BurstSeconds, *object);
    Start(*sequence);
    return object;
}

Engine::SceneObject* Fly(Engine::Vector2 from, Engine::Vector2 to, const std::string& sprite, float size) {
    if (!KorvFramework::Motion::IsOn()) {
        return nullptr;
    }
    Engine::SceneObject* object = Spawn(FlyName, from, {size, size});
    if (object == nullptr) {
        return nullptr;
    }
    AddImage(*object, sprite);
    Engine::SceneObject* layer = object->Parent();
    // The end point goes through the same layer matrix as the start did in Spawn, so both are in
    // one space.
    const Engine::Vector2 end = layer->GetRectTransform().LocalToWorld().Inverse().Apply(to);
    auto sequence = Engine::Tweens::NewSequence();
    // The durations are used as they are, without Seconds, since motion is known to be on here.
    auto move = Engine::Tweens::Move(*object, end, FlySeconds);
    move->SetEase(Engine::Ease::InOutQuad);
    sequence->Insert(0, std::move(move));
    sequence->Insert(0, Engine::Tweens::Scale(*object, {0.7f, 0.7f}, FlySeconds));
    EndAt(*sequence, FlySeconds, *object);
    Start(*sequence);
    return object;
}

void Shake(Engine::SceneObject& target) {
    // Done before the motion check, so a shake still running is ended even if motion was switched
    // off in the meantime.
    Engine::TweenManager::Instance().Kill(ShakeId, true);
    if (!KorvFramework::Motion::IsOn()) {
        return;
    }
    // Four equal steps of 0.06 s. The last angle is 0, so the target is left upright.
    constexpr float step = ShakeSeconds / 4;
    auto sequence = Engine::Tweens::NewSequence();
    for (const float degrees : {-8.0f, 8.0f, -4.0f, 0.0f}) {
        sequence->Append(Engine::Tweens::Rotate(target, degrees, step));
    }
    // The scale is set outright and brought back to 1, so the target is expected to rest at scale
    // 1.
    target.GetRectTransform().SetLocalScale({0.9f, 0.9f});
    auto open = Engine::Tweens::Scale(target, Engine::Vector2::One(), ShakeSeconds);
    open->SetEase(Engine::Ease::OutBack);
    // Inserted at 0 to run beside the appended rotations; appending it would start it after them.
    sequence->Insert(0, std::move(open));
    sequence->SetId(ShakeId);
}

void Settle(Engine::SceneObject& target) {
    Engine::TweenManager::Instance().Kill(SettleId, true);
    if (!KorvFramework::Motion::IsOn()) {
        return;
    }
    // As in Shake, the move ends at scale 1 whatever the target's scale was before.
    target.GetRectTransform().SetLocalScale({1.25f, 1.25f});
    auto settle = Engine::Tweens::Scale(target, Engine::Vector2::One(), SettleSeconds);
    settle->SetEase(Engine::Ease::OutBack);
    settle->SetId(SettleId);
}

} // namespace KestroCat::UI::Feedback
