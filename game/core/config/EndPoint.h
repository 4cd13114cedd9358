#pragma once

#include "framework/Singleton.h"
#include "game/protocol/RestPaths.h"

#include <string>
#include <string_view>

namespace KestroCat::Network {

// The full URL of every REST call. Computed on each read from the running environment, so a
// changed environment or settings take effect at the next request.
class EndPoint : public KorvFramework::Singleton<EndPoint> {
public:
    static constexpr std::string_view Version = "v1";

    std::string BASE_URL() const;
    std::string GetMainlineTaskListData() const { return Game(Protocol::RestPath::MainPage); }
    std::string GetAdventureChapterData() const { return Game(Protocol::RestPath::AdventureChapter); }
    std::string GetAdventureData() const { return Game(Protocol::RestPath::AdventureCurrent); }
    std::string AdventureAttack() const { return Game(Protocol::RestPath::AdventureAttack); }
    std::string GetChapterReward() const { return Game(Protocol::RestPath::AdventureReward); }
    std::string AdventureMopUp() const { return Game(Protocol::RestPath::AdventureMopUp); }
    std::string BenefitsUpdateTimes() const { return Game(Protocol::RestPath::BenefitsUpdate); }
    std::string BenefitList() const { return Game(Protocol::RestPath::BenefitList); }
    std::string ReceiveGiftPackReward() const { return Game(Protocol::RestPath::ReceiveGrowReward); }
    // The account service has one host for every environment.
    std::string GetCasRT() const { return Account(Protocol::RestPath::AccountRequestToken); }
    std::string CasVisitorLogin() const { return Account(Protocol::RestPath::AccountDeviceLogin); }
    std::string CheckUserRegister() const { return Game(Protocol::RestPath::CheckUserRegister); }
    std::string ShopCenter() const { return Game(Protocol::RestPath::ShopCenter); }
    std::string SaveOrder() const { return Game(Protocol::RestPath::SaveOrder); }
    std::string BuyProduction() const { return Game(Protocol::RestPath::BuyProduction); }

private:
    std::string Game(std::string_view path) const;
    std::string Account(std::string_view path) const;
};

} // namespace KestroCat::Network
