#include "game/core/InitHelper.h"

#include "store/analytics/AdjustHelper.h"
#include "store/analytics/FacebookHelper.h"
#include "store/analytics/JsFirebaseManager.h"

namespace KestroCat::Manager {

void InitHelper::Init() {
    Analytics::AdjustHelper::Init();
    Analytics::FacebookHelper::Init();
    Analytics::JsFirebaseManager::Init();
}

} // namespace KestroCat::Manager
