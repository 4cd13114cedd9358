/*
 * Plain values describing one native advert: its unit, its template and its place on screen.
 */
#pragma once

#include "sdk/ads/KorvMobiTemplate.h"

#include <string>

namespace KorvSDK {

struct NativeSettings {
    std::string adUnitId;
    int korvMobiTemplate = KorvMobiTemplate::ICON;
    int x = 0;
    int y = 0;
    int width = 0;
};

} // namespace KorvSDK
