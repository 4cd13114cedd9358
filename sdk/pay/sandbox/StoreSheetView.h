#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace KorvSDK::InAppPurchase::Sandbox {

struct SandboxProduct;

// The desktop store sheet built from Prefabs/Sandbox/StoreSheet: the product, its price, "Buy"
// and "Cancel". It sits on the overlay's root canvas; closing destroys that root. Main thread.
class StoreSheetView : public Engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Sandbox/StoreSheet";

    // Binds the parts below `sheet` (the template's root); false when one is missing.
    bool Bind(Engine::SceneObject* sheet, const SandboxProduct& product);

    // While an order is being created both buttons are off and the status line says so.
    void SetBusy(bool busy);
    void SetStatus(const std::string& text);
    void Close();
    bool Closed() const { return _closed; }

    std::function<void()> onBuy;
    // Also when the sheet is destroyed without Close (a scene reset): nobody can buy any more.
    std::function<void()> onCancel;

protected:
    void OnDestroy() override;

private:
    Engine::WeakPtr<Engine::Button> _buy;
    Engine::WeakPtr<Engine::Button> _cancel;
    Engine::WeakPtr<Engine::Text> _status;
    bool _closed = false;
};

} // namespace KorvSDK::InAppPurchase::Sandbox
