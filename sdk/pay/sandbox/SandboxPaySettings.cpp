/*
 * Builds the payment bridge's settings from the layered configuration and looks products up by
 * placement. FromSettings settles the service address and timeout first, then checks the product
 * entries one by one, using Find on those already accepted to catch duplicates.
 */
#include "sdk/pay/sandbox/SandboxPaySettings.h"

#include "framework/util/SettingsTable.h"

#include <fmt/format.h>

namespace KorvSDK::InAppPurchase::Sandbox {

using KorvFramework::Utility::Settings;
using KorvFramework::Utility::SettingsError;

namespace {

// The index counts from zero, so a bad price in the second entry is reported as products[1].price.
// An unquoted price is refused, because it is a number and not text.
std::string RequireText(const toml::table& product, const char* key, size_t index) {
    const auto value = product[key].value<std::string>();
    if (!value || value->empty()) {
        throw SettingsError(
            fmt::format("pay.sandbox.products[{}].{} must be a non-empty string", index, key));
    }
    return *value;
}

} // namespace

// The pointer refers into products and holds only while that vector is unchanged.
const SandboxProduct* SandboxPaySettings::Find(const std::string& placementId) const {
    for (const SandboxProduct& product : products) {
        if (product.placementId == placementId) {
            return &product;
        }
    }
    return nullptr;
}

SandboxPaySettings SandboxPaySettings::FromSettings(const Settings& settings) {
    SandboxPaySettings result;
    if (settings.Has("pay.sandbox.service_url")) {
        result.serviceUrl = settings.GetString("pay.sandbox.service_url");
    }
    // An empty service_url falls back just like an absent one.
    if (result.serviceUrl.empty() && settings.Has("game.host")) {
        result.serviceUrl = settings.GetString("game.host");
    }
    // Url() appends a path that starts with a slash, so "host//" is cut to "host" to avoid doubled
    // slashes.
    while (!result.serviceUrl.empty() && result.serviceUrl.back() == '/') {
        result.serviceUrl.pop_back();
    }
    if (settings.Has("pay.sandbox.timeout_seconds")) {
        result.timeoutSeconds = settings.GetDouble("pay.sandbox.timeout_seconds");
    }
    const toml::node_view<const toml::node> list = settings.Table()["pay"]["sandbox"]["products"];
    // A missing list is allowed and leaves the store without products.
    if (!list) {
        return result;
    }
    const toml::array* products = list.as_array();
    if (products == nullptr) {
        throw SettingsError("pay.sandbox.products must be an array of tables");
    }
    for (size_t i = 0; i < products->size(); ++i) {
        const toml::table* entry = (*products)[i].as_table();
        if (entry == nullptr) {
            throw SettingsError(fmt::format("pay.sandbox.products[{}] must be a table", i));
        }
        SandboxProduct product;
        product.placementId = RequireText(*entry, "placement_id", i);
        product.productId = RequireText(*entry, "product_id", i);
        product.name = RequireText(*entry, "name", i);
        product.price = RequireText(*entry, "price", i);
        product.currency = RequireText(*entry, "currency", i);
        // The one optional field: without it the type is 0.
        product.type = static_cast<int>((*entry)["type"].value<int64_t>().value_or(0));
        // Find returns the first match, so a second entry with the same id could never be sold. If
        // entries 0 and 2 share an id, the error names 2.
        if (result.Find(product.placementId) != nullptr) {
            throw SettingsError(fmt::format("pay.sandbox.products[{}].placement_id is listed twice", i));
        }
        result.products.push_back(std::move(product));
    }
    return result;
}

} // namespace KorvSDK::InAppPurchase::Sandbox
