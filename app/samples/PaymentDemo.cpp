/*
 * Drives a purchase screen through a chain of asynchronous SDK calls. Start wires the buttons,
 * lists the placements already known, then initialises the SDK and, once that succeeds, purchasing
 * for the configured account. When purchasing has answered, the rows are filled again; a row's
 * index is what ties its Buy button to an entry of _products. Buy only starts a purchase: its
 * outcome arrives in the second callback given to InitIAP, while Restore passes a callback of its
 * own. Each callback checks a weak copy of _alive before it touches the component, then writes the
 * raw answer as JSON and a localised status line.
 */
#include "app/samples/PaymentDemo.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/screens/ScreenUtil.h"
#include "sdk/pay/KorvPay.h"
#include "store/pay/KorvPayDefine.h"

#include <nlohmann/json.hpp>

namespace KestroCat::Samples {

namespace {

using KorvFramework::Extensions::LocalizationExtension;
using KorvSDK::InAppPurchase::KorvPay;
using Panel::ScreenUtil;

// Built on first use and shared by all instances, so Configure can fill it before any component
// exists. Until then both strings are empty.
PaymentDemoSettings& PaymentSettings() {
    static PaymentDemoSettings settings;
    return settings;
}

// A payload that is JSON text is shown as the JSON it holds; any other text as a string.
nlohmann::ordered_json Embedded(const std::string& text) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line tests.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    // {"a":1} is nested as an object and 12 as a number, while abc, which is not JSON, stays the
    // string "abc".
    return parsed.is_discarded() || text.empty() ? nlohmann::ordered_json(text) : parsed;
}

// A missing key and a value of another type both give an empty string, so get never meets a type
// it would throw on. A price sent as the number 5 therefore reads as empty.
std::string InfoString(const nlohmann::json& info, const char* key) {
    const auto it = info.find(key);
    return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// The account is read when InitSDK has answered, the extra at each tap on Buy. Calling this later
// changes what the next purchase carries, but not the account purchasing was already initialised
// with.
void PaymentDemo::Configure(PaymentDemoSettings settings) {
    PaymentSettings() = std::move(settings);
}

void PaymentDemo::Start() {
    for (size_t i = 0; i < _buyButtons.size(); ++i) {
        // The index is captured by value, so each button keeps its own row; Buy looks the product
        // up only when tapped, because _products is rebuilt in the meantime.
        ScreenUtil::Attach(
            _buyButtons[i], [this, i] { Buy(i); }, 0);
    }
    ScreenUtil::Attach(
        _restoreBtn, [this] { Restore(); }, 0);
    ScreenUtil::SetText(_responseText, "");
    // Hides the rows that have no product yet. It must come before the status below, which
    // replaces the "no products" line this call may leave.
    ShowProducts();
    SetStatus(LocalizationExtension::Localization("PaymentDemo/Initialising"));

    // As the game starts purchasing: the SDK, then purchasing for the account.
    std::weak_ptr<bool> alive = _alive;
    KorvPay::SetAutoRestore(false);
    KorvPay::InitSDK(
        Define::KorvPayDefine::CASClientId(), Define::KorvPayDefine::Current().KorvPayAppId,
        KorvSDK::InAppPurchase::KorvPayMode::Debug, [this, alive](int code, const std::string& msg) {
            // The component may be gone by the time the SDK answers, so nothing reached through
            // this may be used before the test. The weak copy does not keep the flag alive itself.
            // The test relies on callbacks running on the thread that destroys the component.
            if (alive.expired()) {
                return;
            }
            nlohmann::ordered_json answer{{"call", "InitSDK"}, {"code", code}, {"msg", msg}};
            ShowResponse(answer.dump(2));
            // A failure ends the chain here: InitIAP is not called, so the purchase callback is
            // not handed over either.
            if (code != 0) {
                SetStatus(LocalizationExtension::LocalizationFormat("PaymentDemo/InitFailed", code));
                return;
            }
            // The first callback answers the initialisation; the second receives the outcome of
            // purchases started later by Buy.
            KorvPay::InitIAP(
                PaymentSettings().account, "",
                [this, alive](int initCode, const std::string& initMsg) {
                    if (alive.expired()) {
                        return;
                    }
                    nlohmann::ordered_json init{{"call", "InitIAP"}, {"code", initCode}, {"msg", initMsg}};
                    ShowResponse(init.dump(2));
                    SetStatus(initCode == 0 ? LocalizationExtension::Localization("PaymentDemo/Ready")
                                            : LocalizationExtension::LocalizationFormat(
                                                  "PaymentDemo/InitFailed", initCode));
                    // Runs after a failed initialisation too. It comes after the status, so an
                    // empty list replaces the ready or failed line with "no products".
                    ShowProducts();
                },
                [this, alive](std::int64_t payCode, const std::string& payMsg, const std::string& payload,
                              const std::string& extra) {
                    if (alive.expired()) {
                        return;
                    }
                    // The payload goes through Embedded, so JSON inside it shows as nested fields
                    // rather than one escaped string; extra is shown as plain text.
                    nlohmann::ordered_json answer{{"call", "Purchase"},
                                                  {"code", payCode},
                                                  {"msg", payMsg},
                                                  {"payload", Embedded(payload)},
                                                  {"extra", extra}};
                    ShowResponse(answer.dump(2));
                    SetStatus(payCode == 0
                                  ? LocalizationExtension::Localization("PaymentDemo/Paid")
                                  : LocalizationExtension::LocalizationFormat("PaymentDemo/Failed", payCode));
                });
        });
}

// Drops the only strong reference, which makes the weak copies in all pending callbacks expire.
void PaymentDemo::OnDestroy() {
    _alive.reset();
}

void PaymentDemo::ShowProducts() {
    _products.clear();
    const std::optional<std::string> infos = KorvPay::GetPlacementInfos("");
    // No answer becomes a null value and malformed text a discarded one. Neither is an array, so
    // both end as an empty product list.
    const auto list = infos ? nlohmann::json::parse(*infos, nullptr, false) : nlohmann::json();
    if (list.is_array()) {
        for (const auto& info : list) {
            // An entry without a placementId is left out because Buy could not name it; a missing
            // name or price only shows blank. Later entries move up, so there is no gap in the
            // rows.
            if (info.is_object() && !InfoString(info, "placementId").empty()) {
                _products.push_back({InfoString(info, "placementId"), InfoString(info, "productName"),
                                     InfoString(info, "productFormattedPrice")});
            }
        }
    }
    // The template's rows set the limit: with five rows and three products, rows 0 to 2 are shown
    // and rows 3 and 4 hidden.
    for (size_t i = 0; i < _rows.size(); ++i) {
        const bool shown = i < _products.size();
        ScreenUtil::SetActive(_rows[i], shown);
        if (shown) {
            // The template may bind fewer texts than rows; the index test keeps the lookup inside
            // the vector.
            ScreenUtil::SetText(i < _names.size() ? _names[i] : nullptr, _products[i].name);
            ScreenUtil::SetText(i < _prices.size() ? _prices[i] : nullptr, _products[i].price);
        }
    }
    if (_products.empty()) {
        SetStatus(LocalizationExtension::Localization("PaymentDemo/NoProducts"));
    }
}

void PaymentDemo::Buy(size_t row) {
    // The list may have shrunk since the button was wired, so the row is tested against the
    // products of this moment.
    if (row >= _products.size()) {
        return;
    }
    SetStatus(LocalizationExtension::LocalizationFormat("PaymentDemo/Buying", _products[row].name));
    KorvPay::Purchase(_products[row].placementId, PaymentSettings().developerExtra);
}

void PaymentDemo::Restore() {
    SetStatus(LocalizationExtension::Localization("PaymentDemo/Restoring"));
    std::weak_ptr<bool> alive = _alive;
    KorvPay::Restore([this, alive](std::int64_t status, const std::string& userInfos,
                                   const std::string& error) {
        if (alive.expired()) {
            return;
        }
        nlohmann::ordered_json answer{
            {"call", "Restore"}, {"status", status}, {"userInfos", Embedded(userInfos)}, {"error", error}};
        ShowResponse(answer.dump(2));
        SetStatus(status == 0 ? LocalizationExtension::Localization("PaymentDemo/Restored")
                              : LocalizationExtension::LocalizationFormat("PaymentDemo/Failed", status));
    });
}

void PaymentDemo::ShowResponse(const std::string& json) {
    ScreenUtil::SetText(_responseText, json);
}

void PaymentDemo::SetStatus(const std::string& status) {
    ScreenUtil::SetText(_statusText, status);
}

// The strings are the names the template binds by, so a renamed field needs the same change there.
KC_COMPONENT_FIELDS(PaymentDemo) {
    type.Field("rows", &PaymentDemo::_rows);
    type.Field("names", &PaymentDemo::_names);
    type.Field("prices", &PaymentDemo::_prices);
    type.Field("buyButtons", &PaymentDemo::_buyButtons);
    type.Field("restoreBtn", &PaymentDemo::_restoreBtn);
    type.Field("statusText", &PaymentDemo::_statusText);
    type.Field("responseText", &PaymentDemo::_responseText);
}
KC_REGISTER_ROOT_COMPONENT(PaymentDemo);

} // namespace KestroCat::Samples
