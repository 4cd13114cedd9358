/*
 * Renders part of a native advert as text; icon, description and rating are left out.
 */
#include "sdk/ads/QuibNative.h"

namespace KorvSDK {

// Empty fields keep their labels: placement "p" and title "t" alone give "[QuibNative]
// placementId:p,title:t,imageUrl:,linkUrl:".
std::string QuibNative::ToString() const {
    return "[QuibNative] placementId:" + placementId + ",title:" + title + ",imageUrl:" + imageUrl +
           ",linkUrl:" + linkUrl;
}

} // namespace KorvSDK
