#pragma once

#include "framework/util/Settings.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvSDK::InAppPurchase::Sandbox {

// One payment placement the desktop store sells.
struct SandboxProduct {
    std::string placementId;
    std::string productId;
    std::string name;
    std::string price; // decimal text, as a store reports it
    std::string currency;
    int type = 0; // 1 diamonds, 2 growth pack

    std::string FormattedPrice() const { return currency + " " + price; }
};

// The desktop payment bridge's settings, section [pay.sandbox]: the order service's base URL
// (empty: the game server's, "game.host") and the products of the store's placements
// ([[pay.sandbox.products]] with placement_id, product_id, name, price, currency, type).
struct SandboxPaySettings {
    std::string serviceUrl;
    double timeoutSeconds = 10;
    std::vector<SandboxProduct> products;

    const SandboxProduct* Find(const std::string& placementId) const;

    // Throws SettingsError naming the key when a product lacks a field or a value has the wrong type.
    static SandboxPaySettings FromSettings(const KorvFramework::Utility::Settings& settings);
};

} // namespace KorvSDK::InAppPurchase::Sandbox
