#include "sdk/pay/android/InitListener.h"

#include "sdk/common/ThreadUtil.h"
#include "sdk/pay/Debugger.h"
#include "sdk/pay/android/PayJava.h"

#include <fmt/format.h>

namespace KorvSDK::InAppPurchase {

InitListener::InitListener(InitCallback callback) : JavaProxy(PayJava::Name("InitListener")) {
    On("onInitSuccess", [callback](const Engine::Android::JavaArgs&) {
        ThreadUtil::RunOnMainThread([callback] {
            Debugger::Log("Android Init success");
            if (callback) {
                callback(0, "success");
            }
        });
    });
    On("onInitFailed", [callback](const Engine::Android::JavaArgs& args) {
        int code = Arg(args, 0).AsInt();
        std::string message = Arg(args, 1).AsString();
        ThreadUtil::RunOnMainThread([callback, code, message] {
            Debugger::Log(fmt::format("Android Init failed. code: {}, msg: {}", code, message));
            if (callback) {
                callback(code, message);
            }
        });
    });
}

} // namespace KorvSDK::InAppPurchase
