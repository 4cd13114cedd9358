/*
 * Fills the service root with the game's services, one Add call per type. No call passes
 * arguments, so nothing here shows which service uses which; the order of the lines is the only
 * place where that is expressed.
 */
#include "game/core/GameServices.h"

#include "framework/MulticastProxy.h"
#include "framework/net/rest/KorvRestClient.h"
#include "game/core/config/EndPoint.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/startup/KorvPayLoginManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/features/adventure/AdventurePanelManager.h"
#include "game/features/autoopen/AutoOpenBoxMgr.h"
#include "game/features/boxlevel/BoxLevelMgr.h"
#include "game/features/dailyrewards/DailyRewardsMgr.h"
#include "game/features/giftpacks/GiftPackMgr.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/features/settings/SettingsMgr.h"
#include "game/features/tasks/MainlineTaskMgr.h"
#include "store/ads/AdHelper.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "store/pay/KorvPayManager.h"
#include "store/shop/StorePanelManager.h"

namespace KestroCat::Manager {

void AddGameServices(KorvFramework::ServiceRoot& root) {
    // Added first and therefore destroyed last, so the bus outlives every other service in this
    // list. GiftPackMgr, added last, is the first to go.
    root.Add<KorvFramework::MulticastProxy>();
    root.Add<KorvFramework::Network::KorvRestClient>();
    root.Add<Network::EndPoint>();
    root.Add<Analytics::AnalyticsEventLog>();
    root.Add<AdHelper>();
    // A new service belongs below everything it uses and above whatever uses it. Moving a line up
    // can build a service before one it relies on, and also reverses their order at shutdown.
    root.Add<UserInfoManager>();
    root.Add<LoadingManager>();
    root.Add<KorvPayLoginManager>();
    root.Add<Socket::SocketManager>();
    root.Add<MainPanelManager>();
    root.Add<BoxLevelMgr>();
    root.Add<MainlineTaskMgr>();
    root.Add<AdventurePanelManager>();
    root.Add<AutoOpenBoxMgr>();
    root.Add<SettingsMgr>();
    root.Add<DisplayRewardsMgr>();
    root.Add<KorvPayManager>();
    root.Add<StorePanelManager>();
    root.Add<DailyRewardsMgr>();
    root.Add<GiftPackMgr>();
}

} // namespace KestroCat::Manager
