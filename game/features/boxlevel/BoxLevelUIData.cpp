/*
 * Renders the box level view model as one line of text, with the state as its number, so a box
 * counting down prints UpgradeState:2.
 */
#include "game/features/boxlevel/BoxLevelUIData.h"

#include <fmt/format.h>

namespace KestroCat::Model {

std::string BoxLevelUIData::ToString() const {
    return fmt::format("CurLevel:{0} UpgradeState:{1} Countdown:{2} ADSpeedupLastTime:{3}", CurLevel,
                       static_cast<int32_t>(UpgradeState), Countdown, ADSpeedupLastTime) +
           fmt::format("ADSpeedupUsedTimes:{0} UpgradeTime:{1}", ADSpeedupUsedTimes, UpgradeTime);
}

} // namespace KestroCat::Model
