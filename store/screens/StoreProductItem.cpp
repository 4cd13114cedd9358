/*
 * Fills a tile from a product record and passes a press of its button on with that same record.
 * Each SetData overload stores a copy of its product and clears the other kind's, so at most one
 * is held and OnClick can tell from it which handler to call. Awake must run before a gold product
 * is shown, because PlacePrice uses the price offset measured there.
 */
#include "store/screens/StoreProductItem.h"

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/model/NumberText.h"
#include "game/screens/ScreenUtil.h"
#include "store/shop/StorePanelManager.h"

namespace KestroCat::Panel {

namespace {

// `hex` is "#RRGGBB".
void SetColor(Engine::Text* text, std::string_view hex) {
    if (text != nullptr) {
        // substr(1) drops the "#", so "#FF413F" is parsed as "FF413F"; an empty text would throw
        // here. Digits that do not parse give white.
        text->SetColor(Engine::Color::FromHexDigits(hex.substr(1)).value_or(Engine::Color::White()));
    }
}

} // namespace

void StoreProductItem::Awake() {
    ScreenUtil::Attach(_buyBtn, [this] { OnClick(); });
    // Read before any PlacePrice(false), which overwrites this offset; measured later, the room
    // for the symbol would be lost.
    if (_priceText != nullptr) {
        _priceStartAfterSymbol = _priceText->GetSceneObject()->GetRectTransform().OffsetMin().x;
    }
}

void StoreProductItem::PlacePrice(bool afterSymbol) {
    if (_priceText != nullptr) {
        // The template places the price after the diamond symbol; without one it keeps the same
        // margin on both sides, so it is centred on the button.
        Engine::RectTransform& rect = _priceText->GetSceneObject()->GetRectTransform();
        // Negating the right offset mirrors its margin: a right offset of -12 gives a left offset
        // of 12. The vertical offset is written back unchanged.
        rect.SetOffsetMin({afterSymbol ? _priceStartAfterSymbol : -rect.OffsetMax().x, rect.OffsetMin().y});
    }
}

void StoreProductItem::SetData(const Model::KorvProductInfo& product) {
    auto& store = Manager::StorePanelManager::Instance();
    _diamondInfo = product;
    _coinInfo.reset();
    ScreenUtil::SetActive(_diamondIconGO, false);
    PlacePrice(false);
    ScreenUtil::SetActive(_countText, false);
    ScreenUtil::SetActive(_tipGO, store.IsNotBuy(product));
    ScreenUtil::SetText(_priceText, product.PriceDesc);
    ScreenUtil::SetSprite(_iconImage, Manager::StorePanelManager::GetDiamondProductIcon(product));
    ScreenUtil::SetText(_countText, product.Desc);
    ScreenUtil::SetText(_descText, product.Desc);
    // Set again because a tile that last showed an unaffordable gold product would otherwise keep
    // its red price.
    SetColor(_priceText, PriceColor);
}

void StoreProductItem::SetData(const Model::CoinProductInfo& product) {
    auto& store = Manager::StorePanelManager::Instance();
    _coinInfo = product;
    // OnClick looks at the diamond product first, so one left here would be bought instead of the
    // gold product on show.
    _diamondInfo.reset();
    if (!product.CurrencyMap || product.RewardList.empty()) {
        // The server's data lacks a part: the tile shows 0 for it rather than nothing at all.
        Engine::Log::Warning("store: gold product \"{}\" has no {}", product.KestroProductId,
                             !product.CurrencyMap ? "diamond price" : "rewards");
    }
    ScreenUtil::SetActive(_diamondIconGO, true);
    PlacePrice(true);
    ScreenUtil::SetActive(_tipGO, false);
    ScreenUtil::SetActive(_countText, true);
    ScreenUtil::SetText(_priceText, Model::NumberText::Grouped(product.DiamondPrice()));
    ScreenUtil::SetSprite(_iconImage, Manager::StorePanelManager::GetCoinProductIcon(&product));
    ScreenUtil::SetText(_countText, Model::NumberText::Grouped(product.CoinCount()));
    ScreenUtil::SetText(_descText, Manager::StorePanelManager::GetCoinProductDesc(product));
    // Decided once, from the diamonds held now. The tile does not follow the balance, so SetData
    // must run again after it changes.
    SetColor(_priceText, store.CanBuy(product) ? PriceColor : TooExpensiveColor);
}

void StoreProductItem::SetBuyDiamondAction(std::function<void(const Model::KorvProductInfo&)> action) {
    _buyDiamondAction = std::move(action);
}

void StoreProductItem::SetBuyCoinAction(std::function<void(const Model::CoinProductInfo&)> action) {
    _buyCoinAction = std::move(action);
}

void StoreProductItem::OnClick() {
    // Without a product, or without a handler for its kind, a press does nothing. The handler
    // receives a reference to the tile's own copy, valid only while the tile keeps that product.
    if (_diamondInfo && _buyDiamondAction) {
        _buyDiamondAction(*_diamondInfo);
    } else if (_coinInfo && _buyCoinAction) {
        _buyCoinAction(*_coinInfo);
    }
}

KC_COMPONENT_FIELDS(StoreProductItem) {
    using P = StoreProductItem;
    type.Field("buyBtn", &P::_buyBtn)
        .Field("priceText", &P::_priceText)
        .Field("tipGO", &P::_tipGO)
        .Field("iconImage", &P::_iconImage)
        .Field("countText", &P::_countText)
        .Field("descText", &P::_descText)
        .Field("diamondIconGO", &P::_diamondIconGO);
}
KC_REGISTER_ROOT_COMPONENT(StoreProductItem);

} // namespace KestroCat::Panel
