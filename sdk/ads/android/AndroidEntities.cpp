/*
 * Copies entity objects between Java and C++ records. Each reader names its record type and
 * supplies a lambda with the getters to call; the shared Convert checks the value, runs the lambda
 * and turns an exception into a logged nullptr. ToJava goes the other way for native adverts, with
 * the same handling of failures. Callers must therefore be ready for a null result in both
 * directions.
 */
#include "sdk/ads/android/AndroidEntities.h"

#include "engine/platform/android/JavaClass.h"
#include "engine/platform/android/JavaObject.h"
#include "sdk/ads/KorvUtil.h"
#include "sdk/ads/android/AdsJava.h"

#include <exception>

namespace KorvSDK::Android {

using Engine::Android::JavaObjectRef;
using Engine::Android::JavaValue;

namespace {

// Runs fill(object, record); any failure gives no record.
template <class Record, class Fill>
std::shared_ptr<Record> Convert(const JavaValue& value, const char* what, Fill fill) {
    // A null or a plain value gives nullptr without a log line; only a failure during the copy is
    // logged.
    if (value.GetType() != JavaValue::Type::Object) {
        return nullptr;
    }
    JavaObjectRef object = value.AsObject();
    try {
        auto record = std::make_shared<Record>();
        // All or nothing: if getVideoUrl, the last of twelve getters for a video, throws, the
        // eleven values already read are dropped with the record.
        fill(*object, *record);
        return record;
    } catch (const std::exception& error) {
        KorvUtil::LogError(std::string(what) + " conversion failed: " + error.what());
        return nullptr;
    }
}

// Calls the object directly rather than through AdsJava::Call, which would catch the exception
// that Convert relies on to reject the record.
std::string Get(Engine::Android::JavaObject& object, const char* getter) {
    return object.Call(getter).AsString();
}

} // namespace

// The order of the getters has no effect on a complete record, but a new field needs both a getter
// that exists in Java and a setter here: a missing getter would lose the whole record, not just
// that field.
QuibVideoPtr AndroidEntities::ToQuibVideo(const JavaValue& value) {
    return Convert<QuibVideo>(value, "QuibVideo", [](Engine::Android::JavaObject& o, QuibVideo& r) {
        r.setAdId(Get(o, "getAdId"));
        r.setPlacementId(Get(o, "getPlacementId"));
        r.setLocalCacheUrl(Get(o, "getLocalCacheUrl"));
        r.setTitle(Get(o, "getTitle"));
        r.setIconImg(Get(o, "getIconImg"));
        r.setIconWidth(Get(o, "getIconWidth"));
        r.setIconHeight(Get(o, "getIconHeight"));
        r.setLinkUrl(Get(o, "getLinkUrl"));
        r.setVideoTime(Get(o, "getVideoTime"));
        r.setVideoWidth(Get(o, "getVideoWidth"));
        r.setVideoHeight(Get(o, "getVideoHeight"));
        r.setVideoUrl(Get(o, "getVideoUrl"));
    });
}

QuibBannerPtr AndroidEntities::ToQuibBanner(const JavaValue& value) {
    return Convert<QuibBanner>(value, "QuibBanner", [](Engine::Android::JavaObject& o, QuibBanner& r) {
        r.setPlacementId(Get(o, "getPlacementId"));
        r.setAdId(Get(o, "getAdId"));
    });
}

QuibInterstitialPtr AndroidEntities::ToQuibInterstitial(const JavaValue& value) {
    // The advert id is the only value read, as QuibInterstitial adds no fields to its base.
    return Convert<QuibInterstitial>(
        value, "QuibInterstitial",
        [](Engine::Android::JavaObject& o, QuibInterstitial& r) { r.setAdId(Get(o, "getAdId")); });
}

QuibNativePtr AndroidEntities::ToQuibNative(const JavaValue& value) {
    return Convert<QuibNative>(value, "QuibNative", [](Engine::Android::JavaObject& o, QuibNative& r) {
        r.setAdId(Get(o, "getAdId"));
        r.setDesc(Get(o, "getDesc"));
        r.setIconUrl(Get(o, "getIconUrl"));
        r.setLinkUrl(Get(o, "getLinkUrl"));
        r.setImageUrl(Get(o, "getImageUrl"));
        r.setPlacementId(Get(o, "getPlacementId"));
        // Read as a number, so it bypasses Get, which expects text.
        r.setRating(o.Call("getRating").AsFloat());
        r.setTitle(Get(o, "getTitle"));
    });
}

KorvEventPtr AndroidEntities::ToKorvEvent(const JavaValue& value) {
    return Convert<KorvEvent>(value, "KorvEvent", [](Engine::Android::JavaObject& o, KorvEvent& r) {
        r.setAdId(Get(o, "getAdId"));
        // The code is an integer in the record too, so handlers can compare it without parsing.
        r.setCode(o.Call("getCode").AsInt());
        r.setMessage(Get(o, "getMessage"));
    });
}

KorvAdRevenueEntityPtr AndroidEntities::ToRevenue(const JavaValue& value) {
    return Convert<KorvAdRevenueEntity>(
        value, "KorvAdRevenueEntity", [](Engine::Android::JavaObject& o, KorvAdRevenueEntity& r) {
            r.setPlacementId(Get(o, "getPlacementId"));
            // The names differ on the two sides: the network source fills source and sourceId,
            // while the "real" source fills adNetwork and adNetworkUnitId. Swapping the pairs
            // would still compile, since they are all strings.
            r.setSource(Get(o, "getNetworkSourceName"));
            r.setAdNetwork(Get(o, "getRealSourceName"));
            r.setSourceId(Get(o, "getSourceId"));
            r.setAdNetworkUnitId(Get(o, "getRealSourceId"));
            r.setAdFormat(Get(o, "getAdFormat"));
            r.setPrecisionType(Get(o, "getPrecisionType"));
            r.setCurrency(Get(o, "getCurrency"));
            // The revenue arrives as an object, not a primitive, and has to be unboxed with
            // doubleValue.
            JavaObjectRef revenue = o.Call("getRevenue").AsObject();
            // A null object counts as 0.0, so zero can mean either no revenue or none reported.
            r.setRevenue(revenue ? revenue->Call("doubleValue").AsDouble() : 0.0);
        });
}

// Writes the seven fields QuibNative declares itself. The advert id from the base is not among
// them, so a record read by ToQuibNative and written back here yields a Java object on which no id
// was set.
JavaObjectRef AndroidEntities::ToJava(const QuibNative& record) {
    try {
        // Creation and setters share one try, so a setter that throws discards the new object
        // instead of returning it half filled.
        JavaObjectRef object = Engine::Android::JavaClass(AdsJava::kQuibNativeClass).New();
        object->Call("setDesc", {record.getDesc()});
        object->Call("setRating", {record.getRating()});
        object->Call("setIconUrl", {record.getIconUrl()});
        object->Call("setPlacementId", {record.getPlacementId()});
        object->Call("setTitle", {record.getTitle()});
        object->Call("setImageUrl", {record.getImageUrl()});
        object->Call("setLinkUrl", {record.getLinkUrl()});
        return object;
    } catch (const std::exception& error) {
        KorvUtil::LogError(std::string("QuibNative copy failed: ") + error.what());
        return nullptr;
    }
}

} // namespace KorvSDK::Android
