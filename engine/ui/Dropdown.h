#pragma once

#include "engine/core/CallbackList.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Text;

// A choice among options. A tap opens the list: a child "Dropdown List" drawn above everything,
// one item per option, and a "Blocker" over the rest of the screen that closes it. The list's
// background copies the Image of the (inactive) template object when there is one.
class Dropdown : public Selectable {
    KC_COMPONENT(Dropdown)

public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    CallbackList<int> onValueChanged;

    float itemHeight = 120;
    Color itemColor{0.18f, 0.19f, 0.38f, 1};
    Color selectedItemColor{0.29f, 0.31f, 0.55f, 1};

    const std::vector<OptionData>& Options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int Value() const { return _value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    Text* CaptionText() const { return _caption.Get(); }
    void SetCaptionText(Text* text);
    SceneObject* Template() const { return _template.Get(); }
    void SetTemplate(SceneObject* templateObject) { _template = templateObject; }

    bool IsExpanded() const;
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);
    void RefreshShownValue();
    SceneObject* BuildItem(SceneObject& list, int index);

    std::vector<OptionData> _options;
    int _value = 0;
    WeakPtr<Text> _caption;
    WeakPtr<SceneObject> _template;
    WeakPtr<SceneObject> _list;
    WeakPtr<SceneObject> _blocker;
};

} // namespace Engine
