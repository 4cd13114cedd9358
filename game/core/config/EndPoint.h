#pragma once

#include "framework/Singleton.h"

#include <string>
#include <string_view>

namespace KestroCat::Network {

// The full URL of every REST call. Computed on each read from the running environment, so a
// changed environment or settings take effect at the next request.
class EndPoint : public KorvFramework::Singleton<EndPoint> {
public:
    static constexpr std::string_view Version = "v1";

    std::string BASE_URL() const;
    std::string GetMainlineTaskListData() const { return Game("/kestro/v1/index"); }
    std::string GetAdventureChapterData() const { return Game("/kestro/level/v1/chapter"); }
    std::string GetAdventureData() const { return Game("/kestro/level/v1/current"); }
    std::string AdventureAttack() const { return Game("/kestro/level/v1/attack"); }
    std::string GetChapterReward() const { return Game("/kestro/level/v1/reward"); }
    std::string AdventureMopUp() const { return Game("/kestro/level/v1/mop-up"); }
    std::string BenefitsUpdateTimes() const { return Game("/kestro/benefits/v1/update"); }
    std::string BenefitList() const { return Game("/kestro/benefits/v1/benefit-list"); }
    std::string ReceiveGiftPackReward() const { return Game("/kestro/benefits/v1/receive-grow-reward"); }
    // The account service has one host for every environment.
    std::string GetCasRT() const { return Account("/api/rt"); }
    std::string CasVisitorLogin() const { return Account("/login/third"); }
    std::string CheckUserRegister() const { return Game("/cat/v1/checkUserRegister"); }
    std::string ShopCenter() const { return Game("/order/v1/shopCenter"); }
    std::string SaveOrder() const { return Game("/order/v1/saveOrder"); }
    std::string BuyProduction() const { return Game("/order/v1/buy-production"); }

private:
    std::string Game(std::string_view path) const;
    std::string Account(std::string_view path) const;
};

} // namespace KestroCat::Network
