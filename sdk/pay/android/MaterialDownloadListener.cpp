#include "sdk/pay/android/MaterialDownloadListener.h"

#include "sdk/common/ThreadUtil.h"
#include "sdk/pay/android/PayJava.h"

namespace KorvSDK::InAppPurchase {

MaterialDownloadListener::MaterialDownloadListener(DownloadProgressCallback progress,
                                                   DownloadDoneCallback done)
    : JavaProxy(PayJava::Name("MaterialDownloadListener")) {
    On("onDownloadStart", [](const Engine::Android::JavaArgs&) {});
    On("onProgress", [progress](const Engine::Android::JavaArgs& args) {
        int total = Arg(args, 0).AsInt();
        int current = Arg(args, 1).AsInt();
        int percent = Arg(args, 2).AsInt();
        ThreadUtil::RunOnMainThread([=] {
            if (progress) {
                progress(total, current, percent);
            }
        });
    });
    On("onDownloadSuccess", [done](const Engine::Android::JavaArgs&) {
        ThreadUtil::RunOnMainThread([done] {
            if (done) {
                done(0, "Success", "");
            }
        });
    });
    On("onDownloadFailed", [done](const Engine::Android::JavaArgs& args) {
        int code = Arg(args, 0).AsInt();
        std::string message = Arg(args, 1).AsString();
        ThreadUtil::RunOnMainThread([=] {
            if (done) {
                done(code, message, "");
            }
        });
    });
}

} // namespace KorvSDK::InAppPurchase
