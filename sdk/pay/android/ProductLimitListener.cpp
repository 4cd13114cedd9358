#include "sdk/pay/android/ProductLimitListener.h"

#include "sdk/common/ThreadUtil.h"
#include "sdk/pay/android/PayJava.h"

namespace KorvSDK::InAppPurchase {

ProductLimitListener::ProductLimitListener(CountingCallback counting, ErrorCallback error)
    : JavaProxy(PayJava::Name("ProductLimitListener")) {
    On("onTimeLeft", [counting](const Engine::Android::JavaArgs& args) {
        std::int64_t left = Arg(args, 0).AsLong();
        ThreadUtil::RunOnMainThread([=] {
            if (counting) {
                counting(left);
            }
        });
    });
    On("onError", [error](const Engine::Android::JavaArgs& args) {
        int code = Arg(args, 0).AsInt();
        std::string message = Arg(args, 1).AsString();
        ThreadUtil::RunOnMainThread([=] {
            if (error) {
                error(code, message);
            }
        });
    });
}

} // namespace KorvSDK::InAppPurchase
