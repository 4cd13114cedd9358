#pragma once

#include <string>

namespace KestroCat::Model {

// One real-money product of the catalogue: its payment placement, sprite, description, price
// text (the catalogue's fixed one until the payment SDK knows the store's) and the game
// server's product id.
struct KorvProductInfo {
    std::string ProductId; // the payment placement id
    std::string IconPatch; // sprite path
    std::string Desc;
    std::string PriceDesc;
    std::string ServerProductId;

    KorvProductInfo() = default;
    explicit KorvProductInfo(std::string productId) : ProductId(std::move(productId)) {}
    KorvProductInfo(std::string productId, std::string iconPatch, std::string desc, std::string priceDesc,
                    std::string serverProductId)
        : ProductId(std::move(productId)), IconPatch(std::move(iconPatch)), Desc(std::move(desc)),
          PriceDesc(std::move(priceDesc)), ServerProductId(std::move(serverProductId)) {}

    // "ProductId:... IconPatch:... Desc:... PriceDesc:... ServerProductId:...", for logs.
    std::string ToString() const;

    bool operator==(const KorvProductInfo&) const = default;
};

} // namespace KestroCat::Model
