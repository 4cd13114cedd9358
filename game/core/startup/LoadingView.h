#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace KestroCat::UI {

// The game-wide loading overlay: a dark full-screen mask with a line of text. Shown above
// every other screen while something the player waits for is in flight.
class LoadingView : public Engine::Component {
    KC_COMPONENT(LoadingView)

public:
    void Awake() override;

    void ShowLoading(const std::string& desc);
    void HiddenLoading();
    void Clear() { HiddenLoading(); }
    void UpdateDesc(const std::string& desc);

    // The text on display, empty when the view has none.
    std::string Desc() const;

    // Shows or hides the quit button; a tap on it ends the application's main loop.
    void SetQuitShown(bool shown);
    bool QuitShown() const;

private:
    // Bound by the template: children of this view, alive as long as it is.
    Engine::Text* _textDesc = nullptr;
    // Hidden until a start that cannot go on offers the player a way out.
    Engine::Button* _quitBtn = nullptr;
};

} // namespace KestroCat::UI
