/*
 * Tests the sandbox payment bridge behind KorvPay, from opening the store sheet to the result that
 * reaches the listeners. PaySettings writes the product list, Bind puts a bridge with those
 * settings behind the facade, and InitIAP registers a listener that appends each answer to
 * results. Buying posts an order to OrderServer over HTTP, so those tests wait with PumpUntil,
 * while cancelling and refusals are settled within counted frames. Further tests cover placement
 * queries, the validation of settings, the combined installation of payment and ads, and the
 * sheet's colours.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "sdk/ads/KorvRewardVideoAd.h"
#include "sdk/ads/sandbox/SandboxRewardVideoAd.h"
#include "sdk/pay/KorvPay.h"
#include "sdk/pay/sandbox/SandboxInstall.h"
#include "sdk/pay/sandbox/SandboxKorvPay.h"
#include "tests/sdk/sandbox/SandboxTestSupport.h"
#include "tests/support/TestHttpServer.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>
#include <httplib.h>

namespace SandboxTest {
namespace {

using KorvSDK::InAppPurchase::KorvPay;
using KorvSDK::InAppPurchase::Sandbox::SandboxKorvPay;
using KorvSDK::InAppPurchase::Sandbox::SandboxPaySettings;

constexpr const char* kDiamonds = "a0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5";
constexpr const char* kPack = "a1c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5";
constexpr const char* kExtra = "KestroCat";
constexpr const char* kSheet = "SandboxStore/StoreSheet/Sheet";

// A loopback stand-in for the reference server's sandbox payment service: it records what it is
// sent and answers with whatever the test sets.
class OrderServer {
public:
    OrderServer() {
        // One request per connection, so stopping never waits for an idle keep-alive connection.
        _http.Http().set_keep_alive_max_count(1);
        // Requests are served while the test thread goes on, so status and body are read under the
        // same lock that Answer takes.
        _http.OnPost("/sandbox/pay/v1/order", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            response.status = _status;
            response.set_content(_answer, "application/json");
        });
        // Started last, so that the connection limit and the route are in place before a request
        // can arrive.
        _http.Start();
    }

    std::string Url() const { return _http.Url(""); }
    size_t Requests() const { return _http.RequestCount(); }
    std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const auto& request : _http.Requests()) {
            bodies.push_back(request.body);
        }
        return bodies;
    }
    std::vector<std::string> AtVoHeaders() const {
        std::vector<std::string> headers;
        for (const auto& request : _http.Requests()) {
            headers.push_back(request.atVo);
        }
        return headers;
    }
    // Applies from the next request on. Both values change under one lock, so a request cannot see
    // a new status with an old body.
    void Answer(int httpStatus, std::string body) {
        std::lock_guard lock(_mutex);
        _status = httpStatus;
        _answer = std::move(body);
    }

private:
    std::mutex _mutex;
    int _status = 200;
    // The default is a success for the first product, so a test that needs no failure can skip
    // Answer.
    std::string _answer =
        R"({"c":0,"m":"success","d":{"orderNum":"SBX-0001","placementId":"a0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5","productId":"ads.diamond60"}})";
    // Last, so it stops before what its handler reads is gone.
    TestSupport::TestHttpServer _http;
};

// The last two fields change their meaning with the code. On success payload is a JSON text and
// extra is empty; on failure payload is the developer extra and extra is the placement id.
struct PurchaseResult {
    std::int64_t code = 0;
    std::string msg, payload, extra;
};

// The three placeholders are filled in order with the service address, kDiamonds and kPack. The
// two products differ in each field but the currency, so a mix-up between them shows.
std::string PaySettings(const std::string& serviceUrl) {
    return fmt::format(R"([pay.sandbox]
service_url = "{}"
timeout_seconds = 2

[[pay.sandbox.products]]
placement_id = "{}"
product_id = "ads.diamond60"
name = "60 Diamonds"
price = "0.99"
currency = "USD"
type = 1

[[pay.sandbox.products]]
placement_id = "{}"
product_id = "box_lv_grow"
name = "Box Level Growth Pack"
price = "9.99"
currency = "USD"
type = 2
)",
                       serviceUrl, kDiamonds, kPack);
}

class SandboxPayTest : public SandboxFixture {
protected:
    // With initIap false the bridge is bound but InitIAP is not called, and no listener fills
    // results until a test registers one.
    void Bind(const std::string& serviceUrl, bool initIap = true) {
        // KorvPay takes ownership of the bridge; tests reach it afterwards through
        // KorvPay::client().
        KorvPay::BindClient(std::make_unique<SandboxKorvPay>(
            SandboxPaySettings::FromSettings(SettingsFrom(PaySettings(serviceUrl)))));
        if (initIap) {
            // The first callback is ignored. "cas-union-1" has to turn up again as casId in the
            // order, while the access token must not be sent.
            KorvPay::InitIAP(
                "cas-union-1", "access-token", [](int, std::string) {},
                [this](std::int64_t code, std::string msg, std::string payload, std::string extra) {
                    results.push_back({code, std::move(msg), std::move(payload), std::move(extra)});
                });
        }
    }

    SandboxKorvPay& Bridge() { return dynamic_cast<SandboxKorvPay&>(*KorvPay::client()); }
    bool SheetShown() const { return driver->Find(kSheet) != nullptr; }
    // Call it only while the sheet is up, as the found object is used directly.
    Engine::Button* SheetButton(const char* name) const {
        return driver->Find(std::string(kSheet) + "/" + name)->GetComponent<Engine::Button>();
    }
    void ExpectFailure(const PurchaseResult& result, std::int64_t code, const char* placementId) {
        EXPECT_EQ(result.code, code) << result.msg;
        EXPECT_FALSE(result.msg.empty());
        EXPECT_EQ(result.payload, kExtra) << "a failure hands the developer extra back";
        EXPECT_EQ(result.extra, placementId);
    }

    std::vector<PurchaseResult> results;
};

TEST_F(SandboxPayTest, SheetShowsTheProductFromTheSettings) {
    Bind("http://127.0.0.1:9");
    // The sheet is filled from the settings alone. No order is sent before Buy, so this test needs
    // no server.
    KorvPay::Purchase(kPack, kExtra);
    ASSERT_TRUE(SheetShown());
    EXPECT_EQ(driver->ReadText(std::string(kSheet) + "/Product"), "Box Level Growth Pack");
    EXPECT_EQ(driver->ReadText(std::string(kSheet) + "/Price"), "USD 9.99");
    EXPECT_EQ(driver->ReadText(std::string(kSheet) + "/Buy"), "Buy");
    EXPECT_EQ(driver->ReadText(std::string(kSheet) + "/Cancel"), "Cancel");
}

TEST_F(SandboxPayTest, CancelAnswersANonZeroCodeAndSendsNothing) {
    OrderServer server;
    Bind(server.Url());
    KorvPay::Purchase(kDiamonds, kExtra);
    Frames(1);
    ASSERT_TRUE(driver->Tap(std::string(kSheet) + "/Cancel")) << driver->LastError();
    // The answer arrives during the tap, without another frame; only the sheet needs one more
    // frame to go away.
    ASSERT_EQ(results.size(), 1u);
    ExpectFailure(results[0], SandboxKorvPay::kCancelled, kDiamonds);
    Frames(1);
    EXPECT_FALSE(SheetShown());
    // Ten more frames give a late request or a second answer the chance to show up.
    Frames(10);
    EXPECT_EQ(server.Requests(), 0u);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(SandboxPayTest, BuyCreatesTheOrderAndAnswersTheCommonResponse) {
    OrderServer server;
    Bind(server.Url());
    std::vector<PurchaseResult> second;
    // A second listener next to the one from InitIAP; registering it must not replace the first.
    KorvPay::RegisterInitPayResultListener(
        [&](std::int64_t code, std::string msg, std::string payload, std::string extra) {
            second.push_back({code, msg, payload, extra});
        });
    KorvPay::Purchase(kDiamonds, kExtra);
    Frames(1);
    ASSERT_TRUE(driver->Tap(std::string(kSheet) + "/Buy")) << driver->LastError();
    // Checked before another frame runs: both buttons lock while the tap is handled, so a quick
    // second tap cannot order twice or cancel an order already sent.
    EXPECT_FALSE(SheetButton("Buy")->Interactable()) << "no second order while one is on its way";
    EXPECT_FALSE(SheetButton("Cancel")->Interactable());
    EXPECT_EQ(driver->ReadText(std::string(kSheet) + "/Status"), "Creating order...");

    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, 0);
    EXPECT_EQ(results[0].msg, "success");
    EXPECT_EQ(results[0].extra, "");
    // Comparing parsed JSON keeps the order of keys out of the test.
    const auto payload = nlohmann::json::parse(results[0].payload);
    // The order number comes from the server's answer. That answer has no productName or
    // developerExtra, so the name must come from the settings and the extra from the Purchase
    // call.
    EXPECT_EQ(payload, nlohmann::json::parse(R"({"placementId":"a0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5",
        "orderNum":"SBX-0001","productId":"ads.diamond60","productName":"60 Diamonds","developerExtra":"KestroCat"})"));
    ASSERT_EQ(second.size(), 1u) << "every registered listener hears the result";
    EXPECT_EQ(second[0].payload, results[0].payload);

    const std::vector<std::string> bodies = server.Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    // The whole body is compared, so an added field fails as well: only the placement, the user id
    // from InitIAP and the developer extra may be sent.
    EXPECT_EQ(
        nlohmann::json::parse(bodies[0]),
        nlohmann::json::parse(R"({"placementId":"a0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5","casId":"cas-union-1",
                                       "developerExtra":"KestroCat"})"));
    EXPECT_EQ(bodies[0].find("access-token"), std::string::npos) << "the token stays on the device";
    // Only the presence of this header is checked, not its content.
    EXPECT_FALSE(server.AtVoHeaders().at(0).empty());
    Frames(1);
    EXPECT_FALSE(SheetShown());
}

// One way the service can fail: the HTTP status and body it sends, and the result code the
// listener must then receive.
struct FailingService {
    const char* name;
    int httpStatus;
    const char* answer;
    std::int64_t code;
};

// GoogleTest finds this through the parameter's namespace and uses it in its messages; without it
// a struct is printed as raw bytes.
void PrintTo(const FailingService& service, std::ostream* out) {
    *out << service.name;
}

class SandboxPayFailureTest : public SandboxPayTest, public ::testing::WithParamInterface<FailingService> {};

TEST_P(SandboxPayFailureTest, FailureAnswersANonZeroCodeAndTheNextPurchaseWorks) {
    const FailingService& service = GetParam();
    OrderServer server;
    // Set before the purchase, so the first order already meets the failing answer.
    server.Answer(service.httpStatus, service.answer);
    Bind(server.Url());
    KorvPay::Purchase(kDiamonds, kExtra);
    Frames(1);
    ASSERT_TRUE(driver->Tap(std::string(kSheet) + "/Buy")) << driver->LastError();
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
    ASSERT_EQ(results.size(), 1u);
    // The failure counts as an ordinary result, with the developer extra and the placement id
    // handed back, just as for a cancelled purchase.
    ExpectFailure(results[0], service.code, kDiamonds);
    Frames(1);
    EXPECT_FALSE(SheetShown());

    // Nothing stays stuck: the service recovers and the next purchase goes through.
    server.Answer(200, R"({"c":0,"m":"success","d":{"orderNum":"SBX-0002"}})");
    KorvPay::Purchase(kDiamonds, kExtra);
    Frames(1);
    ASSERT_TRUE(driver->Tap(std::string(kSheet) + "/Buy")) << driver->LastError();
    // The first result stays in the list, so the second purchase is complete when the size reaches
    // 2.
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1].code, 0);
    EXPECT_EQ(nlohmann::json::parse(results[1].payload)["orderNum"], "SBX-0002");
    EXPECT_EQ(nlohmann::json::parse(results[1].payload)["productId"], "ads.diamond60") << "from the settings";
}

// A refusal keeps the service's own number, so c = 100014 becomes the result code. An HTTP 500, a
// success with an empty order number and a body that is not JSON all end as -3. The generator
// turns the names into parts of test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Services, SandboxPayFailureTest,
                         ::testing::Values(FailingService{"ServerError", 500, "oops", -3},
                                           FailingService{"Refused", 200,
                                                          R"({"c":100014,"m":"unknown placement","d":null})",
                                                          100014},
                                           FailingService{"NoOrderNumber", 200,
                                                          R"({"c":0,"m":"success","d":{"orderNum":""}})", -3},
                                           FailingService{"NotJson", 200, "<html>", -3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxPayTest, UnreachableServiceFails) {
    std::string url;
    {
        // The server lives only for this block. Its address stays in url after it has stopped, so
        // the order goes to a port that was just closed.
        OrderServer closed;
        url = closed.Url();
    }
    Bind(url);
    KorvPay::Purchase(kDiamonds, kExtra);
    Frames(1);
    ASSERT_TRUE(driver->Tap(std::string(kSheet) + "/Buy")) << driver->LastError();
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
    // A failed connection gets the same -3 as an unusable answer.
    ExpectFailure(results[0], -3, kDiamonds);
}

TEST_F(SandboxPayTest, RefusalsAnswerOnTheNextFrame) {
    Bind("http://127.0.0.1:9");
    // An unknown placement is refused without a sheet, and the answer waits for the next frame so
    // that the caller's code never runs inside its own Purchase call.
    KorvPay::Purchase("no-such-placement", kExtra);
    EXPECT_TRUE(results.empty()) << "never inside the caller's own call";
    EXPECT_FALSE(SheetShown());
    Frames(1);
    ASSERT_EQ(results.size(), 1u);
    ExpectFailure(results[0], SandboxKorvPay::kFailed, "no-such-placement");

    KorvPay::Purchase(kDiamonds, kExtra);
    // The first sheet is still open, so this purchase is refused as occupied. The refusal names
    // kPack, the placement that was turned away, not the one on the sheet.
    KorvPay::Purchase(kPack, kExtra);
    Frames(1);
    ASSERT_EQ(results.size(), 2u);
    ExpectFailure(results[1], SandboxKorvPay::kOccupied, kPack);
    ASSERT_TRUE(driver->Tap(std::string(kSheet) + "/Cancel")) << "the first purchase's sheet stays usable";
    ASSERT_EQ(results.size(), 3u);
    // The first purchase gets its answer last, since it was still open while the second was
    // refused.
    ExpectFailure(results[2], SandboxKorvPay::kCancelled, kDiamonds);
}

TEST_F(SandboxPayTest, PurchaseBeforeInitIapFails) {
    Bind("http://127.0.0.1:9", false);
    // Bind registered no listener here, so the test adds its own to hear the refusal.
    KorvPay::RegisterInitPayResultListener(
        [this](std::int64_t code, std::string msg, std::string payload, std::string extra) {
            results.push_back({code, msg, payload, extra});
        });
    KorvPay::Purchase(kDiamonds, kExtra);
    Frames(1);
    EXPECT_FALSE(SheetShown());
    ASSERT_EQ(results.size(), 1u);
    ExpectFailure(results[0], SandboxKorvPay::kNotInitialised, kDiamonds);
}

TEST_F(SandboxPayTest, SheetDestroyedByAResetCountsAsCancelled) {
    Bind("http://127.0.0.1:9");
    KorvPay::Purchase(kDiamonds, kExtra);
    Frames(1);
    // Removes the whole store object without a tap on either button. The waiting purchase must
    // still be answered, and that happens during the destruction itself.
    Engine::SceneObject::DestroyImmediate(driver->Find("SandboxStore"));
    ASSERT_EQ(results.size(), 1u);
    ExpectFailure(results[0], SandboxKorvPay::kCancelled, kDiamonds);
    KorvPay::Purchase(kDiamonds, kExtra);
    EXPECT_TRUE(SheetShown()) << "a lost sheet does not block the next purchase";
}

TEST_F(SandboxPayTest, PlacementInfoComesFromTheSettings) {
    Bind("http://127.0.0.1:9");
    const auto info = KorvPay::GetPlacementInfo(kDiamonds);
    ASSERT_TRUE(info.has_value());
    const auto json = nlohmann::json::parse(*info);
    EXPECT_EQ(json["placementId"], kDiamonds);
    EXPECT_EQ(json["productId"], "ads.diamond60");
    EXPECT_EQ(json["productName"], "60 Diamonds");
    // The price stays the text from the settings, while the type is a number.
    EXPECT_EQ(json["productPrice"], "0.99");
    EXPECT_EQ(json["productCurrency"], "USD");
    EXPECT_EQ(json["productType"], 1);
    // An unknown placement gives an empty optional rather than an empty JSON object.
    EXPECT_FALSE(KorvPay::GetPlacementInfo("no-such-placement").has_value());
    // The argument does not narrow the result: "any" matches no placement, yet both products come
    // back.
    EXPECT_EQ(nlohmann::json::parse(*KorvPay::GetPlacementInfos("any")).size(), 2u);
}

TEST(SandboxPaySettingsTest, RejectsIncompleteProductsAndFallsBackToTheGameHost) {
    using KorvFramework::Utility::Settings;
    using KorvFramework::Utility::SettingsError;
    // An empty service_url counts as not set, so the game host is used, and its trailing slash is
    // removed.
    const auto fallback = SandboxPaySettings::FromSettings(Settings::FromString(
        "[game]\nhost = \"http://127.0.0.1:10800/\"\n[pay.sandbox]\nservice_url = \"\"\n"));
    EXPECT_EQ(fallback.serviceUrl, "http://127.0.0.1:10800");
    // The three texts fail for different reasons: the first product has no name, the second has a
    // number where the list of products belongs, and the third uses the placement id "p" for two
    // products.
    const char* broken[] = {
        "[[pay.sandbox.products]]\nplacement_id = \"p\"\nproduct_id = \"x\"\nprice = \"1\"\ncurrency = "
        "\"USD\"\n",
        "[pay.sandbox]\nproducts = 3\n",
        "[[pay.sandbox.products]]\nplacement_id = \"p\"\nproduct_id = \"x\"\nname = \"n\"\nprice = "
        "\"1\"\ncurrency = \"USD\"\n"
        "[[pay.sandbox.products]]\nplacement_id = \"p\"\nproduct_id = \"y\"\nname = \"m\"\nprice = "
        "\"2\"\ncurrency = \"USD\"\n",
    };
    for (const char* text : broken) {
        EXPECT_THROW(SandboxPaySettings::FromSettings(Settings::FromString(text)), SettingsError) << text;
    }
}

TEST_F(SandboxPayTest, InstallBindsBothBridgesFromTheCommittedSettings) {
    // Unlike the other tests, this one reads the settings kept in the source tree. The product id
    // and the count of 8 below therefore have to follow changes to that list.
    KorvSDK::Sandbox::Install(KorvSDK::Sandbox::LoadSettings(KESTROCAT_SOURCE_ROOT));
    ASSERT_NE(dynamic_cast<SandboxKorvPay*>(KorvPay::client()), nullptr);
    EXPECT_EQ(nlohmann::json::parse(*KorvPay::GetPlacementInfo(kDiamonds))["productId"], "ads.diamond60");
    EXPECT_EQ(nlohmann::json::parse(*KorvPay::GetPlacementInfos("")).size(), 8u);
    // The same Install call must also have bound the ads side, so a fetched rewarded facade has a
    // sandbox client.
    const auto ad = KorvSDK::KorvRewardVideoAd::GetKorvRewardVideoAd();
    EXPECT_NE(std::dynamic_pointer_cast<KorvSDK::Sandbox::SandboxRewardVideoAd>(ad->client()), nullptr);
}

// The sheet sits on the dark mask above the game: the game's white screen shows through at 40 %.
TEST_F(SandboxPayTest, SheetDrawsOnTheDarkMask) {
    Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject* white = Engine::SceneObject::Create("White", canvas);
    // Anchors from corner to corner stretch the image over the whole canvas, so white lies behind
    // the sheet wherever it is sampled.
    white->GetRectTransform().SetAnchors({0, 0}, {1, 1});
    white->AddComponent<Engine::Image>();
    Bind("http://127.0.0.1:9");
    KorvPay::Purchase(kDiamonds, kExtra);
    Frames(2);
    const auto file = std::filesystem::path(::testing::TempDir()) / "sandbox-store.png";
    ASSERT_TRUE(driver->Screenshot(file)) << driver->LastError();
    // The pixel checks read this capture, not the PNG written above.
    const auto image = renderer->Capture();
    const SDL_Surface* surface = image->Surface();
    // Adds the row offset in bytes, as a surface's pitch may be larger than width times four, and
    // reads the first three of the four bytes of a pixel.
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // A point near the top where only the mask covers the white: 40 % of 255 is 102 in each
    // channel.
    const auto masked = pixel(270, 100);
    for (int channel : masked) {
        EXPECT_NEAR(channel, 102, 4);
    }
    // The Buy button is the primary orange (#F49223), the sheet the panel colour (#2E3160).
    const auto* buy = driver->Find(std::string(kSheet) + "/Buy");
    const auto rect = buy->GetRectTransform().WorldRect();
    // Converts layout units to image pixels at half scale and flips y, since rectangles count up
    // from the bottom and the image down from the top. With x = 200, y = 600 and height = 100 the
    // sample is at (200 + 30) * 0.5 = 115 and 960 - 650 * 0.5 = 635, which is 30 units in from the
    // left edge at mid-height.
    const auto buyPixel = pixel(static_cast<int>((rect.x + 30) * 0.5f),
                                static_cast<int>(960 - (rect.y + rect.height / 2) * 0.5f));
    EXPECT_NEAR(buyPixel[0], 0xF4, 6);
    EXPECT_NEAR(buyPixel[1], 0x92, 6);
    EXPECT_NEAR(buyPixel[2], 0x23, 6);
}

} // namespace
} // namespace SandboxTest
