#pragma once

#include "engine/core/Subscription.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "game/model/Equipment.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Panel {
class EquipmentBlock;
}

namespace KestroCat::Samples {

// The equipment test bench: an equipment string typed or pasted (Ctrl+V) is decoded as the game
// decodes the server's strings and drawn as the equipment screens draw a piece, in its own rarity
// or in whichever rarity button is tapped; a string that does not decode shows the parse error.
class EquipmentBench : public Engine::Component {
    KC_COMPONENT(EquipmentBench)

public:
    // The example button's string; set before the scene is entered. Main thread.
    static void Configure(std::string example);

    // The rarities of the buttons, in their order.
    static const std::vector<Model::EquipmentRarity>& Rarities();

protected:
    void Start() override;

private:
    void SetInput(std::string input);
    void Redraw();
    void OnText(const std::string& text);
    void OnBackspace();

    // Bound by the template.
    Engine::Text* _inputText = nullptr;
    Engine::Text* _errorText = nullptr;
    Engine::SceneObject* _piece = nullptr;
    Panel::EquipmentBlock* _block = nullptr;
    Engine::Button* _exampleBtn = nullptr;
    Engine::Button* _clearBtn = nullptr;
    std::vector<Engine::Button*> _rarityButtons;
    std::vector<Engine::Text*> _rarityNames;

    std::string _input;
    std::optional<Model::Equipment> _parsed;
    std::optional<Model::EquipmentRarity> _shownRarity; // none = the piece's own
    Engine::Subscription _textSubscription;
    Engine::Subscription _keySubscription;
};

} // namespace KestroCat::Samples
