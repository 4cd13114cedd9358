#pragma once

#include "engine/coroutine/Task.h"
#include "framework/Singleton.h"
#include "game/features/giftpacks/GiftPackData.h"
#include "game/protocol/GiftPackMsg.h"
#include "game/protocol/GiftPackRewards.h"
#include "game/protocol/PayResultInfo.h"
#include "store/pay/KorvProductInfo.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Manager {

// The two growth gift packs: the server's lists (loaded once per process and then kept up to
// date locally), the screen's rows with their states, collecting a row's reward, and buying a
// pack through the payment flow.
//
// Products are found by their placement id (the box-level and player-level pack ids of the
// payment settings), asked for again while the payment flow knows none; a pack without its
// product shows no price, and buying it says "Pay/PurchaseFail" without reaching the SDK.
// Before the lists are loaded the packs are empty: collecting and buying log and do nothing. A
// row whose milestone or reward text cannot be read is never collectable and logged by name.
// A payout or a purchase changes the pack that was current when it was asked for.
//
// Every request holds the loading overlay once and releases it on every outcome; a failure
// (whatever was thrown) is logged as "网络异常" with its text and changes nothing. Main thread
// only; answers resume on the main thread.
class GiftPackMgr : public KorvFramework::Singleton<GiftPackMgr> {
public:
    static constexpr double PurchasedToastSeconds = 3;
    static constexpr double SuccessToastSeconds = 1;
    static constexpr double FailToastSeconds = 3;

    // What the manager asks of others; by default the REST client and the payment flow.
    struct Requests {
        std::function<Engine::Task<Model::GiftPackMsg>()> giftPackList;
        std::function<Engine::Task<Model::GiftPackRewards>(const std::string& pack, int32_t progress,
                                                           int32_t type)>
            receiveGift;
        // KorvPayManager::GetPlacementInfo(GrowthPackage, true).
        std::function<std::vector<Model::KorvProductInfo>()> products;
        // KorvPayManager::Purchase: the credited result, or none.
        std::function<void(const std::string& productId,
                           std::function<void(std::optional<Model::PayResultInfo>)> done)>
            purchase;
        // The placement ids of the box-level and the player-level pack.
        std::function<std::string(Model::GiftPackType)> placementId;
    };
    static Requests DefaultRequests();
    Requests requests = DefaultRequests();

    GiftPackMgr();

    // Loads the products (while none are known) and the lists (once), then calls back; a failed
    // list request calls nothing back.
    void GetGiftPackList(std::function<void()> callback);
    // The screen's data, rebuilt from the lists, the player's level and the box level.
    Model::GiftPackUIData& GetUIData();
    void ChangeGiftPackType(Model::GiftPackType type);
    // Collects row `index` of the current pack: type 1 the normal reward, 2 the advanced one (on a
    // pack not bought, the purchase starts instead).
    void ReveicedReward(int32_t index, int32_t type);
    // Marks row `index` of the current pack collected.
    void UpdatePackReceivedData(int32_t index, int32_t type);
    void BuyGiftPackage();
    // Two made-up products for trying the screen without the payment flow; nothing calls it.
    static std::vector<Model::KorvProductInfo> GetSimulateProductInfo();

    Model::GiftPackType CurPackType() const { return _curPackType; }
    const std::optional<Model::GiftPackMsg>& Lists() const { return _giftPackMsg; }
    // The store product of a pack, looked up by its placement id; none when it is not known.
    std::optional<Model::KorvProductInfo> ProductOf(Model::GiftPackType type) const;
    // The number after the first "_" of a "kind_number" text; none when there is none.
    static std::optional<int32_t> NumberOf(const std::string& text);

private:
    std::optional<Model::GiftPack>* PackOf(Model::GiftPackType type);
    void BuildRows(Model::GiftPackType type, int32_t level);
    void Fail(const std::exception_ptr& error) const;

    Model::GiftPackUIData _uiData;
    Model::GiftPackType _curPackType = Model::GiftPackType::player_lv_grow;
    std::optional<Model::GiftPackMsg> _giftPackMsg;
    std::vector<Model::KorvProductInfo> _giftPackageList;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace KestroCat::Manager
