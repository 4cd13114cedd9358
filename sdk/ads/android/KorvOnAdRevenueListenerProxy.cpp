/*
 * Converts the Java revenue object and gives it to the callback within the Java call.
 */
#include "sdk/ads/android/KorvOnAdRevenueListenerProxy.h"

#include "sdk/ads/KorvUtil.h"
#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/AndroidEntities.h"

namespace KorvSDK::Android {

KorvOnAdRevenueListenerProxy::KorvOnAdRevenueListenerProxy(RevenueCallback callback)
    : JavaProxy(AdsJava::Name("KorvOnAdRevenueListener")) {
    On("onPaid", [callback](const Engine::Android::JavaArgs& args) {
        KorvUtil::Log("proxy revenue onPaid");
        KorvAdRevenueEntityPtr revenue = AndroidEntities::ToRevenue(Arg(args, 0));
        // An empty callback is skipped, but the object has been converted by then and the closing
        // log line still appears.
        if (callback) {
            callback(revenue);
        }
        KorvUtil::Log("proxy revenue callback");
    });
}

} // namespace KorvSDK::Android
