#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "game/protocol/ShopCenterInfo.h"
#include "store/pay/KorvProductInfo.h"

#include <functional>
#include <optional>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Panel {

// One product tile of the store: a diamond product (its store price, the first-purchase marker
// while it was never bought) or a gold product (its diamond price, red when the player cannot
// pay it). Its buy button calls the handler set for the kind it shows. Main thread only.
class StoreProductItem : public Engine::Component {
    KC_COMPONENT(StoreProductItem)

public:
    static constexpr const char* PriceColor = "#FFFFFF";
    static constexpr const char* TooExpensiveColor = "#FF413F";

    void Awake() override;

    void SetData(const Model::KorvProductInfo& product);
    void SetData(const Model::CoinProductInfo& product);
    void SetBuyDiamondAction(std::function<void(const Model::KorvProductInfo&)> action);
    void SetBuyCoinAction(std::function<void(const Model::CoinProductInfo&)> action);

    const std::optional<Model::KorvProductInfo>& DiamondInfo() const { return _diamondInfo; }
    const std::optional<Model::CoinProductInfo>& CoinInfo() const { return _coinInfo; }

private:
    void OnClick();
    // The price fills its button, after the diamond symbol when one is shown.
    void PlacePrice(bool afterSymbol);

    // Bound by the template.
    Engine::Button* _buyBtn = nullptr;
    Engine::Text* _priceText = nullptr;
    Engine::SceneObject* _tipGO = nullptr;
    Engine::Image* _iconImage = nullptr;
    Engine::Text* _countText = nullptr;
    Engine::Text* _descText = nullptr;
    Engine::SceneObject* _diamondIconGO = nullptr;

    float _priceStartAfterSymbol = 0; // the template's left offset of the price

    std::optional<Model::KorvProductInfo> _diamondInfo;
    std::optional<Model::CoinProductInfo> _coinInfo;
    std::function<void(const Model::KorvProductInfo&)> _buyDiamondAction;
    std::function<void(const Model::CoinProductInfo&)> _buyCoinAction;
};

} // namespace KestroCat::Panel
