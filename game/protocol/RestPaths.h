#pragma once

#include <array>
#include <string_view>

namespace KestroCat::Protocol {

// Paths of the game REST API, on the game server's base URL.
namespace RestPath {
inline constexpr std::string_view MainPage = "/kestro/v1/index";
inline constexpr std::string_view AdventureChapter = "/kestro/level/v1/chapter";
inline constexpr std::string_view AdventureCurrent = "/kestro/level/v1/current";
inline constexpr std::string_view AdventureAttack = "/kestro/level/v1/attack";
inline constexpr std::string_view AdventureReward = "/kestro/level/v1/reward";
inline constexpr std::string_view AdventureMopUp = "/kestro/level/v1/mop-up";
inline constexpr std::string_view BenefitsUpdate = "/kestro/benefits/v1/update";
inline constexpr std::string_view BenefitList = "/kestro/benefits/v1/benefit-list";
inline constexpr std::string_view ReceiveGrowReward = "/kestro/benefits/v1/receive-grow-reward";
inline constexpr std::string_view CheckUserRegister = "/cat/v1/checkUserRegister";
inline constexpr std::string_view ShopCenter = "/order/v1/shopCenter";
inline constexpr std::string_view SaveOrder = "/order/v1/saveOrder";
inline constexpr std::string_view BuyProduction = "/order/v1/buy-production";

// Paths of the account service, on its own host.
inline constexpr std::string_view AccountRequestToken = "/api/rt";
inline constexpr std::string_view AccountDeviceLogin = "/login/third";
} // namespace RestPath

// Every game API path the client calls, for checks that both sides know the same set.
inline constexpr std::array<std::string_view, 13> GameRestPaths{
    RestPath::MainPage,          RestPath::AdventureChapter, RestPath::AdventureCurrent,
    RestPath::AdventureAttack,   RestPath::AdventureReward,  RestPath::AdventureMopUp,
    RestPath::BenefitsUpdate,    RestPath::BenefitList,      RestPath::ReceiveGrowReward,
    RestPath::CheckUserRegister, RestPath::ShopCenter,       RestPath::SaveOrder,
    RestPath::BuyProduction,
};

} // namespace KestroCat::Protocol
