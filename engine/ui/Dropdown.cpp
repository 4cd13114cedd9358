/*
 * Keeps a chosen index into a list of options, mirrors its text in a caption, and builds the popup
 * list from scratch each time it opens. Changes to the value go through Set, which clamps and
 * optionally notifies, except that clearing the options resets it to 0 directly. Show creates the
 * list under the dropdown and the blocker under the root canvas; Hide destroys both. The dropdown
 * holds these objects weakly, and the click handlers hold the dropdown weakly in turn.
 */
#include "engine/ui/Dropdown.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {

namespace {

// The list's sorting order; the blocker takes one less, 29999, so it lies over the rest of the
// canvas but under the items.
constexpr int kListSortingOrder = 30000;

// Makes the object fill its parent, with the inset taken from the left and right edges only.
void Stretch(SceneObject& object, float inset = 0) {
    RectTransform& r = object.GetRectTransform();
    r.SetAnchors({0, 0}, {1, 1});
    r.SetPivot({0.5f, 0.5f});
    r.SetOffsetMin({inset, 0});
    r.SetOffsetMax({-inset, 0});
}

} // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    // Clamps the old index to the new list without notifying: index 4 becomes 2 when three options
    // remain.
    Set(_value, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        _options.push_back({text, nullptr});
    }
    // The index stays as it was, so options added to an empty dropdown show the first one.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    // Resets the index directly, so listeners hear nothing.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::Set(int value, bool notify) {
    // An empty list forces 0, which also keeps clamp from getting an upper bound of -1.
    value = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    if (value == _value) {
        // The index is the same but the text behind it may not be, as after SetOptions, so the
        // caption is still refreshed.
        RefreshShownValue();
        return;
    }
    // Stored before the callbacks run, so a listener that reads Value() sees the new choice.
    _value = value;
    RefreshShownValue();
    if (notify) {
        onValueChanged.Invoke(_value);
    }
}

void Dropdown::SetCaptionText(Text* text) {
    _caption = text;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = _caption.Get()) {
        // Without options the caption is emptied; otherwise _value must be a valid index, which
        // Set ensures by clamping.
        caption->SetText(_options.empty() ? std::string() : _options[static_cast<std::size_t>(_value)].text);
    }
}

bool Dropdown::IsExpanded() const {
    // A list that is already being destroyed counts as closed.
    return _list && !_list->IsDestroying();
}

// Builds one row of the list: a background image, a button that picks the index, and a label
// styled like the caption.
SceneObject* Dropdown::BuildItem(SceneObject& list, int index) {
    const OptionData& option = _options[static_cast<std::size_t>(index)];
    SceneObject* item = SceneObject::Create("Item " + std::to_string(index) + ": " + option.text, &list);
    RectTransform& r = item->GetRectTransform();
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({0, itemHeight});
    // Rows hang from the list's top edge: with a height of 120, item 2 sits at -240.
    r.SetAnchoredPosition({0, -itemHeight * static_cast<float>(index)});
    auto* background = item->AddComponent<Image>();
    background->SetColor(index == _value ? selectedItemColor : itemColor);
    auto* button = item->AddComponent<Button>();
    // Weak, so a click that arrives after the dropdown is gone does nothing.
    WeakPtr<Dropdown> self(this);
    button->onClick.Subscribe([self, index] {
        if (Dropdown* d = self.Get()) {
            // Closes first, so listeners of onValueChanged find the dropdown no longer expanded.
            d->Hide();
            d->SetValue(index);
        }
    });
    SceneObject* label = SceneObject::Create("Item Label", item);
    Stretch(*label, 24);
    auto* text = label->AddComponent<Text>();
    // Lets a pointer over the text land on the row's background instead of the label.
    text->SetRaycastTarget(false);
    text->SetText(option.text);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetWrap(false);
    if (const Text* caption = _caption.Get()) {
        text->SetFontPath(caption->FontPath());
        text->SetFontSize(caption->FontSize());
        text->SetColor(caption->GetColor());
    }
    return item;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || _options.empty()) {
        return;
    }
    // Without a root canvas the list still opens, but there is no blocker to close it.
    Canvas* root = Canvas::RootCanvasOf(GetSceneObject());
    if (root != nullptr) {
        SceneObject* blocker = SceneObject::Create("Blocker", root->GetSceneObject());
        Stretch(*blocker);
        auto* canvas = blocker->AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kListSortingOrder - 1);
        // Invisible, but an Image gives the blocker a graphic for pointers to hit.
        blocker->AddComponent<Image>()->SetColor(Color::Clear());
        WeakPtr<Dropdown> self(this);
        blocker->AddComponent<Button>()->onClick.Subscribe([self] {
            if (Dropdown* d = self.Get()) {
                d->Hide();
            }
        });
        _blocker = blocker;
    }
    SceneObject* list = SceneObject::Create("Dropdown List", GetSceneObject());
    RectTransform& r = list->GetRectTransform();
    // Anchored to the dropdown's bottom edge with the pivot at the list's top, so the list hangs
    // below at the same width.
    r.SetAnchors({0, 0}, {1, 0});
    r.SetPivot({0.5f, 1});
    r.SetAnchoredPosition({0, 0});
    // Exactly tall enough for the rows: three options at 120 make 360.
    r.SetSizeDelta({0, itemHeight * static_cast<float>(_options.size())});
    auto* canvas = list->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kListSortingOrder);
    auto* background = list->AddComponent<Image>();
    background->SetColor(itemColor);
    if (SceneObject* templ = _template.Get()) {
        if (const auto* look = templ->GetComponent<Image>()) {
            background->SetColor(look->GetColor());
            background->SetSprite(look->GetSprite());
            background->SetType(look->Type());
        }
    }
    for (int i = 0; i < static_cast<int>(_options.size()); ++i) {
        BuildItem(*list, i);
    }
    // Set last; from here on IsExpanded is true and a second Show returns early.
    _list = list;
}

// The blocker hangs under the root canvas, not under the dropdown, so it has to be destroyed
// separately.
void Dropdown::Hide() {
    SceneObject::Destroy(_list.Get());
    SceneObject::Destroy(_blocker.Get());
    _list.Reset();
    _blocker.Reset();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsExpanded()) {
        Hide();
    } else if (IsInteractable()) {
        Show();
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // Keeps the blocker from staying over the screen when the dropdown is switched off while open.
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

KC_COMPONENT_FIELDS(Dropdown) {
    type.Custom("options",
                [](Dropdown& d, const TemplateValue& v, TemplateContext& ctx) {
                    // Replaces the options instead of appending to them, and puts the value back
                    // to 0.
                    d.ClearOptions();
                    d.AddOptions(FieldValue<std::vector<std::string>>::Read(v, ctx));
                })
        .Field("value", &Dropdown::SetValueWithoutNotify)
        .Field("captionText", &Dropdown::SetCaptionText)
        .Field("template", &Dropdown::SetTemplate)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("itemColor", &Dropdown::itemColor)
        .Field("selectedItemColor", &Dropdown::selectedItemColor);
}

} // namespace Engine
