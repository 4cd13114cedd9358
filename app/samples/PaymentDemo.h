#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Samples {

// Who the payment demo buys for; from the [samples] settings.
struct PaymentDemoSettings {
    std::string account;        // the account id purchasing is initialised with
    std::string developerExtra; // what every purchase carries back
};

// The payment demonstration over whichever payment client the build binds (the desktop sandbox
// store sheet and its order service, or the phone's SDK): the SDK is initialised as the game
// initialises it, the placements it lists are shown with their prices and a Buy button each,
// Restore asks for the purchases to restore, and the newest answer of any of them is shown as
// JSON. Main thread.
class PaymentDemo : public Engine::Component {
    KC_COMPONENT(PaymentDemo)

public:
    // Set before the scene is entered. Main thread.
    static void Configure(PaymentDemoSettings settings);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Product {
        std::string placementId;
        std::string name;
        std::string price;
    };

    void ShowProducts();
    void Buy(size_t row);
    void Restore();
    void ShowResponse(const std::string& json);
    void SetStatus(const std::string& status);

    // Bound by the template; rows in order.
    std::vector<Engine::SceneObject*> _rows;
    std::vector<Engine::Text*> _names;
    std::vector<Engine::Text*> _prices;
    std::vector<Engine::Button*> _buyButtons;
    Engine::Button* _restoreBtn = nullptr;
    Engine::Text* _statusText = nullptr;
    Engine::Text* _responseText = nullptr;

    std::vector<Product> _products;
    // Callbacks the SDK holds outlive this component: they check this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace KestroCat::Samples
