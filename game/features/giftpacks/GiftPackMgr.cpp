/*
 * Loads the two growth packs, turns them into screen rows, collects their rewards and buys their
 * advanced tier. GetGiftPackList fills _giftPackMsg, which the other methods reach through PackOf;
 * before that the rows are empty and collecting or buying is refused. Payouts and purchases are
 * written back into that cached message and then announced, and GetUIData rebuilds the view model
 * from it and the user store. Callbacks keep the pack that was current at the start, because the
 * player can switch tabs while an answer is pending.
 */
#include "game/features/giftpacks/GiftPackMgr.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "store/pay/KorvPayDefine.h"
#include "store/pay/KorvPayManager.h"
#include "store/pay/ProductType.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace KestroCat::Manager {

namespace {

using Define::KestroCatNotifyConstants;
using KorvFramework::Extensions::LocalizationExtension;
using Model::GiftPackRewardsState;
using Model::GiftPackType;

void Toast(const char* term, double seconds) {
    UI::GameToast::ShowCenter(LocalizationExtension::Localization(term), seconds);
}

void Announce(std::string_view name) {
    KorvFramework::MulticastProxy::Instance().Send(name, std::string());
}

// Every type other than box_lv_grow, None included, maps to the player level pack.
const char* NameOf(GiftPackType type) {
    return type == GiftPackType::box_lv_grow ? Model::GiftPackMsg::BoxLevelPack
                                             : Model::GiftPackMsg::PlayerLevelPack;
}

} // namespace

GiftPackMgr::Requests GiftPackMgr::DefaultRequests() {
    Requests requests;
    requests.giftPackList = [] { return Network::NetworkClient::GiftPackList(); };
    requests.receiveGift = [](const std::string& pack, int32_t progress, int32_t type) {
        return Network::NetworkClient::ReceiveGift(pack, progress, type);
    };
    requests.products = [] {
        return KorvPayManager::Instance().GetPlacementInfo(Model::ProductType::GrowthPackage, true);
    };
    requests.purchase = [](const std::string& productId,
                           std::function<void(std::optional<Model::PayResultInfo>)> done) {
        KorvPayManager::Instance().Purchase(productId, std::move(done));
    };
    requests.placementId = [](GiftPackType type) {
        const auto& define = Define::KorvPayDefine::Current();
        return type == GiftPackType::box_lv_grow ? define.Package_Chest_LevelUp
                                                 : define.Package_Character_Growth;
    };
    return requests;
}

GiftPackMgr::GiftPackMgr() = default;

// Reads the number between the first underscore and the second, or the end of the text. "lv_10"
// and "lv_10_x" both give 10; "lv10", "lv_", "lv_1a" and a number too large for 32 bits give
// nothing. A minus sign is accepted.
std::optional<int32_t> GiftPackMgr::NumberOf(const std::string& text) {
    const auto first = text.find('_');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto end = text.find('_', first + 1);
    // For "lv_10_x" the underscores are at 2 and 5, so the field starts at 3 and is 5 - 2 - 1 = 2
    // characters long.
    const std::string_view field = std::string_view(text).substr(
        first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops at the first character that is not a digit without reporting an error, so
    // the end position must be checked too; otherwise "1a" would pass as 1.
    if (ec != std::errc() || ptr != field.data() + field.size() || field.empty()) {
        return std::nullopt;
    }
    return value;
}

// There are two kinds of absence: a null pointer while no message is loaded, and an empty optional
// when the message holds no such pack, so callers test both. The result points into _giftPackMsg,
// which is why callbacks look it up again instead of capturing it.
std::optional<Model::GiftPack>* GiftPackMgr::PackOf(GiftPackType type) {
    return _giftPackMsg ? _giftPackMsg->Pack(NameOf(type)) : nullptr;
}

// Finds the pack's store product by its placement id. No id, or an id not in the loaded list,
// gives nothing, which the screen shows as no price and BuyGiftPackage treats as a failed
// purchase.
std::optional<Model::KorvProductInfo> GiftPackMgr::ProductOf(GiftPackType type) const {
    const std::string id = requests.placementId ? requests.placementId(type) : std::string();
    if (id.empty()) {
        return std::nullopt;
    }
    for (const auto& product : _giftPackageList) {
        if (product.ProductId == id) {
            return product;
        }
    }
    return std::nullopt;
}

// Only logs; releasing the loading overlay stays with the caller.
void GiftPackMgr::Fail(const std::exception_ptr& error) const {
    Engine::Log::Error("网络异常{}", Engine::ExceptionText(error));
}

void GiftPackMgr::GetGiftPackList(std::function<void()> callback) {
    KC_VERIFY_MAIN_THREAD("GiftPackMgr::GetGiftPackList");
    // An empty product list is asked for again on each call, even when the packs themselves are
    // already cached.
    if (_giftPackageList.empty() && requests.products) {
        _giftPackageList = requests.products();
        std::string texts;
        for (const auto& product : _giftPackageList) {
            texts += (texts.empty() ? "" : ",") + product.ToString();
        }
        Engine::Log::Info("获取礼包商品信息{}", texts);
    }
    // Once loaded, the message is reused: the callback runs before this method returns, with no
    // request and no overlay.
    if (_giftPackMsg) {
        if (callback) {
            callback();
        }
        return;
    }
    LoadingManager::Instance().ShowLoading("");
    std::weak_ptr<bool> alive = _alive;
    // StartTask turns a throw from the lambda into a failed task, so a missing request function
    // ends in the same catch as a network error.
    Engine::StartTask([this] {
        if (!requests.giftPackList) {
            throw std::logic_error("no request for the gift packs");
        }
        return requests.giftPackList();
    }).ContinueWith([this, alive, callback](const Engine::Task<Model::GiftPackMsg>& task) {
        // Hidden before anything else, so success, failure and a vanished manager all release the
        // overlay, and the callback runs with it already gone.
        LoadingManager::Instance().HideLoading();
        if (alive.expired()) {
            return;
        }
        try {
            _giftPackMsg = task.GetResult();
        } catch (...) {
            // _giftPackMsg stays unset and the callback is not run, so the next call sends the
            // request again.
            Fail(std::current_exception());
            return;
        }
        // Called outside the try, so an exception from the callback is not logged as a network
        // error.
        if (callback) {
            callback();
        }
    });
}

void GiftPackMgr::BuildRows(GiftPackType type, int32_t level) {
    auto& rows = _uiData.PackInfo[type].GiftPackRewardsList;
    // Cleared before the pack is looked up, so a pack that is not there leaves an empty list
    // rather than old rows.
    rows.clear();
    const std::optional<Model::GiftPack>* pack = PackOf(type);
    if (pack == nullptr || !pack->has_value()) {
        return;
    }
    // The reward texts supply only the count; the kind follows from the pack.
    const Model::RewardType kind =
        type == GiftPackType::box_lv_grow ? Model::RewardType::Box : Model::RewardType::Diamond;
    const auto& items = (*pack)->progressList;
    for (size_t i = 0; i < items.size(); ++i) {
        const Model::GiftItem& item = items[i];
        Model::GiftPackRewardsItemInfo row;
        row.Index = static_cast<int32_t>(i);
        const auto milestone = NumberOf(item.req);
        const auto normal = NumberOf(item.rew);
        const auto advanced = NumberOf(item.vipRew);
        row.Readable = milestone && normal && advanced;
        row.Desc = LocalizationExtension::LocalizationFormat("GiftPack/LimitDesc", milestone.value_or(0));
        row.NormalRewards = {.Type = kind, .Count = normal.value_or(0)};
        row.AdvancedRewards = {.Type = kind, .Count = advanced.value_or(0)};
        // An unreadable row is kept so that the positions still match progressList, which the
        // collect call indexes. For a readable row with milestone 10, level 9 gives Incomplete;
        // level 10 gives Receive until rec is set, ContinueReceived until vipRec is set too, and
        // CompleteReceive after that.
        if (!row.Readable) {
            Engine::Log::Error("礼包{}第{}行无法读取: req:{} rew:{} vipRew:{}", NameOf(type), i, item.req,
                               item.rew, item.vipRew);
            row.State = GiftPackRewardsState::Incomplete;
        } else if (level < *milestone) {
            row.State = GiftPackRewardsState::Incomplete;
        } else if (!item.rec) {
            row.State = GiftPackRewardsState::Receive;
        } else if (!item.vipRec) {
            row.State = GiftPackRewardsState::ContinueReceived;
        } else {
            row.State = GiftPackRewardsState::CompleteReceive;
        }
        rows.push_back(std::move(row));
    }
}

// Refills the one view model in place, for both packs whichever tab is current, and returns a
// reference to it, so a later call changes what an earlier caller holds.
Model::GiftPackUIData& GiftPackMgr::GetUIData() {
    _uiData.PackType = _curPackType;
    for (const GiftPackType type : {GiftPackType::box_lv_grow, GiftPackType::player_lv_grow}) {
        _uiData.PackageProductInfo[type] = ProductOf(type);
        const std::optional<Model::GiftPack>* pack = PackOf(type);
        _uiData.PurchasedState[type] = pack != nullptr && pack->has_value() && (*pack)->vip;
    }
    _uiData.GiftPackDesc = LocalizationExtension::Localization(
        _curPackType == GiftPackType::box_lv_grow ? "GiftPack/BoxPackage" : "GiftPack/PlayerPackage");
    auto& store = UserInfoManager::Instance();
    // Each pack is measured against its own level: the player's for one, the box's for the other.
    BuildRows(GiftPackType::player_lv_grow, store.BaseInfo().Level);
    BuildRows(GiftPackType::box_lv_grow, store.UserInfo().BoxInfo.Level);
    return _uiData;
}

void GiftPackMgr::ChangeGiftPackType(GiftPackType type) {
    // None and the tab already shown are ignored. The title text is not touched here; it follows
    // with the next GetUIData.
    if (type != GiftPackType::None && type != _uiData.PackType) {
        _curPackType = type;
        _uiData.PackType = type;
    }
}

// Collects the reward of one row of the current pack. Type 2 asks for the advanced reward and
// needs the purchased pack. The checks come before the overlay is shown, so a refused call has
// nothing to release.
void GiftPackMgr::ReveicedReward(int32_t index, int32_t type) {
    KC_VERIFY_MAIN_THREAD("GiftPackMgr::ReveicedReward");
    const GiftPackType packType = _curPackType;
    std::optional<Model::GiftPack>* pack = PackOf(packType);
    if (pack == nullptr || !pack->has_value()) {
        Engine::Log::Warning("GiftPack: the lists are not loaded, row {} of {} is not collected", index,
                             NameOf(packType));
        return;
    }
    const auto& items = (*pack)->progressList;
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
        Engine::Log::Error("GiftPack: {} has no row {}", NameOf(packType), index);
        return;
    }
    const Model::GiftItem& item = items[static_cast<size_t>(index)];
    // The same three texts decide Readable in BuildRows, so a row shown as unreadable cannot be
    // collected either.
    if (!NumberOf(item.req) || !NumberOf(item.rew) || !NumberOf(item.vipRew)) {
        Engine::Log::Error("礼包{}第{}行无法读取，不能领取", NameOf(packType), index);
        return;
    }
    // The advanced reward of a pack not yet bought leads to the purchase instead. Buying does not
    // collect the row afterwards; the player has to ask for it again.
    if (type == 2 && !(*pack)->vip) {
        BuyGiftPackage();
        return;
    }
    LoadingManager::Instance().ShowLoading("");
    std::weak_ptr<bool> alive = _alive;
    Engine::StartTask([this, packType, index, type] {
        if (!requests.receiveGift) {
            throw std::logic_error("no request for the gift pack payout");
        }
        return requests.receiveGift(NameOf(packType), index, type);
    }).ContinueWith([this, alive, packType, index, type](const Engine::Task<Model::GiftPackRewards>& task) {
        if (alive.expired()) {
            LoadingManager::Instance().HideLoading();
            return;
        }
        try {
            const Model::GiftPackRewards answer = task.GetResult();
            Model::RewardData display;
            // A total of -1 means the answer carries none of that kind. With boxCount 120,
            // addBoxCount 20 and diamond -1, the pop-up shows 20 boxes and the store receives the
            // total 120. If both totals are present, the diamonds replace the boxes in the pop-up.
            if (answer.boxCount != -1) {
                display = {.Type = Model::RewardType::Box, .Count = answer.addBoxCount};
            }
            if (answer.diamond != -1) {
                display = {.Type = Model::RewardType::Diamond, .Count = answer.addDiamond};
            }
            UserInfoManager::Instance().ApplyTotals(answer.boxCount, answer.diamond);
            // The pack the payout was asked for, whichever tab is shown now.
            std::optional<Model::GiftPack>* paid = PackOf(packType);
            if (paid != nullptr && paid->has_value() &&
                static_cast<size_t>(index) < (*paid)->progressList.size()) {
                auto& row = (*paid)->progressList[static_cast<size_t>(index)];
                // Type 1 leaves the row as ContinueReceived, type 2 as CompleteReceive, when the
                // rows are next built.
                row.rec = type == 1 || type == 2;
                row.vipRec = type == 2;
            }
            // Sent after the flags and totals are in place, so a listener that calls GetUIData
            // sees the collected state.
            Announce(KestroCatNotifyConstants::GiftPackUpdateUI);
            // A payout that added nothing updates the row and the store but shows no pop-up.
            if (display.Count >= 1) {
                DisplayRewardsMgr::Instance().DisplayRewards(display);
            }
        } catch (...) {
            Fail(std::current_exception());
        }
        // Placed after the try block, so a successful payout and a caught failure both release the
        // overlay here.
        LoadingManager::Instance().HideLoading();
    });
}

// Marks a row of the current pack with the same flags as a confirmed payout, but sends no request
// and announces nothing, so a caller that wants the screen redrawn has to see to it.
void GiftPackMgr::UpdatePackReceivedData(int32_t index, int32_t type) {
    std::optional<Model::GiftPack>* pack = PackOf(_curPackType);
    if (pack == nullptr || !pack->has_value() || index < 0 ||
        static_cast<size_t>(index) >= (*pack)->progressList.size()) {
        Engine::Log::Error("GiftPack: no row {} of {} to mark", index, NameOf(_curPackType));
        return;
    }
    auto& row = (*pack)->progressList[static_cast<size_t>(index)];
    row.rec = type == 1 || type == 2;
    row.vipRec = type == 2;
}

// Buys the current pack. It needs the loaded lists, a pack not yet bought and a known store
// product, checked in that order before the overlay goes up.
void GiftPackMgr::BuyGiftPackage() {
    KC_VERIFY_MAIN_THREAD("GiftPackMgr::BuyGiftPackage");
    const GiftPackType packType = _curPackType;
    std::optional<Model::GiftPack>* pack = PackOf(packType);
    if (pack == nullptr || !pack->has_value()) {
        Engine::Log::Warning("GiftPack: the lists are not loaded, {} is not bought", NameOf(packType));
        return;
    }
    if ((*pack)->vip) {
        Toast("GiftPack/Purchased", PurchasedToastSeconds);
        Engine::Log::Error("已经购买过了{}", NameOf(packType));
        return;
    }
    // A second chance to load the products, for when the store had none to give while the lists
    // were fetched.
    if (_giftPackageList.empty() && requests.products) {
        _giftPackageList = requests.products();
    }
    const auto product = ProductOf(packType);
    if (!product || !requests.purchase) {
        Engine::Log::Error("GiftPack: no store product for {}", NameOf(packType));
        Toast("Pay/PurchaseFail", FailToastSeconds);
        return;
    }
    LoadingManager::Instance().ShowLoading("");
    std::weak_ptr<bool> alive = _alive;
    // The purchase can fail by throwing instead of calling back, so the catch releases the overlay
    // for that path.
    try {
        requests.purchase(product->ProductId,
                          [this, alive, packType](std::optional<Model::PayResultInfo> result) {
                              if (alive.expired()) {
                                  LoadingManager::Instance().HideLoading();
                                  return;
                              }
                              // Without a result the purchase did not go through: only the overlay
                              // is released, with no toast and no change to the pack.
                              if (result) {
                                  Engine::Log::Info("礼包购买成功");
                                  // The pack that was current when the purchase started.
                                  if (std::optional<Model::GiftPack>* bought = PackOf(packType);
                                      bought != nullptr && bought->has_value()) {
                                      (*bought)->vip = true;
                                  }
                                  // Announced once vip is set, so the redrawn screen already shows
                                  // the pack as purchased.
                                  Announce(KestroCatNotifyConstants::GiftPackUpdateUI);
                                  LoadingManager::Instance().HideLoading();
                                  Toast("Common/PurchaseSuccess", SuccessToastSeconds);
                                  return;
                              }
                              LoadingManager::Instance().HideLoading();
                          });
    } catch (...) {
        LoadingManager::Instance().HideLoading();
        Fail(std::current_exception());
    }
}

// Builds two fixed products without asking the store. ProductOf would match them only if
// placementId returned these same ids.
std::vector<Model::KorvProductInfo> GiftPackMgr::GetSimulateProductInfo() {
    return {Model::KorvProductInfo("5e0f2a9c4b7d41e8a3c6f1b2d9e07a45", "", "", "￥88", "box_lv_grow"),
            Model::KorvProductInfo("8c1d3e5f7a9b4c2d6e8f0a1b3c5d7e9f", "", "", "￥88", "player_lv_grow")};
}

} // namespace KestroCat::Manager
