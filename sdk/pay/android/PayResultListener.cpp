#include "sdk/pay/android/PayResultListener.h"

#include "sdk/common/ThreadUtil.h"
#include "sdk/pay/android/PayJava.h"

namespace KorvSDK::InAppPurchase {

PayResultListener::PayResultListener(PurchaseCallback callback)
    : JavaProxy(PayJava::Name("PayResultListener")) {
    On("onPaySuccess", [callback](const Engine::Android::JavaArgs& args) {
        std::string json = Arg(args, 0).AsString();
        ThreadUtil::RunOnMainThread([callback, json] {
            if (callback) {
                callback(0, "success", json, "");
            }
        });
    });
    On("onPayFailed", [callback](const Engine::Android::JavaArgs& args) {
        std::string placementId = Arg(args, 0).AsString();
        std::string developerExtra = Arg(args, 1).AsString();
        int code = Arg(args, 2).AsInt();
        std::string message = Arg(args, 3).AsString();
        ThreadUtil::RunOnMainThread([=] {
            if (callback) {
                callback(code, message, developerExtra, placementId);
            }
        });
    });
}

} // namespace KorvSDK::InAppPurchase
