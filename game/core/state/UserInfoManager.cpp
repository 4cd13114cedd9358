/*
 * Keeps the client's player record and worn list in step with the game server's answers and tells
 * the rest of the game about the changes. An Apply operation hands references into the record, the
 * worn list or a local copy of the pending piece to a function in Rules, stores what comes back,
 * and, where it announces at all, sends the event only after that, so a listener reads the new
 * state. The record and the worn list are built with defaults on first access, so a message may
 * arrive before either exists. The pending piece lives in MainPanelManager and has to be written
 * back there explicitly.
 */
#include "game/core/state/UserInfoManager.h"

#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "engine/platform/DeviceIdentifier.h"
#include "framework/MulticastProxy.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/state/StateRules.h"
#include "game/model/GameDefine.h"
#include "game/protocol/ErrorMsg.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace KestroCat::Manager {

namespace {

using Define::KestroCatNotifyConstants;
using Rules::Shifted;

// The payload goes to Send with the type deduced here, so what a listener receives depends on the
// exact type of the caller's argument.
template <class T>
void Announce(std::string_view name, const T& payload) {
    KorvFramework::MulticastProxy::Instance().Send(name, payload);
}

// An event without data still carries a payload, an empty std::string, so its listeners take the
// same type as those of an event with text.
void Announce(std::string_view name) {
    Announce(name, std::string());
}

// The server's box record decides the core loop's pending piece: the piece it names (an
// undecodable one is logged and the held piece stays), or none.
void AdoptPendingPiece(const Model::BoxInfo& box) {
    auto& loop = MainPanelManager::Instance();
    if (box.HasPendingEquipment()) {
        loop.UpdateBoxEquipmentByStr(box.Equipment);
    } else {
        // The server holds no piece for the player: one the client still holds was settled by
        // an answer lost with the connection (or on another one), and the server would refuse
        // every wear or sale of it.
        loop.UpdateBoxEquipment(nullptr);
    }
}

} // namespace

const std::string& UserInfoManager::UnionId() {
    if (_unionId.empty()) {
        _unionId = Engine::DeviceIdentifier::Get();
    }
    // An empty string doubles as "not fetched yet"; once a non-empty identifier is held, the
    // device is not asked again.
    return _unionId;
}

// Player and box both start at level 1; the other fields keep what a default-constructed record
// gives them.
Model::UserInfo UserInfoManager::DefaultUserInfo() {
    Model::UserInfo info;
    info.BaseInfo.Level = 1;
    info.BoxInfo.Level = 1;
    return info;
}

// The optional is filled on first access, so the dereference below always has a record. A later
// UpdateUserInfo assigns into the same storage: a held reference then shows the new record, but
// iterators or pointers into its strings and lists may no longer be valid.
Model::UserInfo& UserInfoManager::UserInfo() {
    KC_VERIFY_MAIN_THREAD("UserInfoManager");
    if (!_userInfo) {
        SetInfo();
    }
    return *_userInfo;
}

// Callers get the stored list itself, and Rules::Wear edits it through this reference. The
// placeholders are built only once, because the list is never empty afterwards unless a caller
// empties it.
std::vector<Model::EquipmentPtr>& UserInfoManager::Equipments() {
    KC_VERIFY_MAIN_THREAD("UserInfoManager");
    if (_equipments.empty()) {
        _equipments = GetEquipmentList();
    }
    return _equipments;
}

bool UserInfoManager::ShowShopBtn() {
    // For whole levels this equals reaching ShowShopLevel: with a threshold of 5, level 5 passes
    // (5 > 4) and level 4 does not.
    return BaseInfo().Level > Define::GameDefine::ShowShopLevel - 1;
}

bool UserInfoManager::ShowBird() {
    return BaseInfo().Level >= Define::GameDefine::ShowBirdLevel;
}

std::string UserInfoManager::GetBaseAttributeValue(Model::BaseAttributeType type) {
    // 32-bit sums that wrap like the server's, without signed overflow.
    uint32_t sum = 0;
    for (const auto& piece : Equipments()) {
        switch (type) {
        case Model::BaseAttributeType::Speed:
            sum += static_cast<uint32_t>(piece->Speed());
            break;
        case Model::BaseAttributeType::Health:
            sum += static_cast<uint32_t>(piece->Health());
            break;
        case Model::BaseAttributeType::Attack:
            sum += static_cast<uint32_t>(piece->Attack());
            break;
        case Model::BaseAttributeType::Defense:
            sum += static_cast<uint32_t>(piece->Defense());
            break;
        default:
            break;
        }
    }
    // The cast back restores the sign after a wrap: 2147483647 + 1 is 2147483648 unsigned and
    // prints as -2147483648. A type outside the four cases prints 0.
    return fmt::format("{}", static_cast<int32_t>(sum));
}

std::string UserInfoManager::GetCombatAttributeValue(Model::CombatAttributesType type) {
    float total = 0.0f;
    for (const auto& piece : Equipments()) {
        // Each piece is summed by itself before it joins the total. Float addition depends on its
        // order, so merging the two loops could change the last printed digit. A piece with 1.5
        // and 2.25 and another with 3 give 3.75, then 6.75, shown as "6.75%", or "6.75" for
        // Gladiator.
        float pieceSum = 0.0f;
        for (const auto& attribute : piece->Attributes()) {
            if (attribute.Id() == type) {
                pieceSum += attribute.Value();
            }
        }
        total += pieceSum;
    }
    if (type == Model::CombatAttributesType::Gladiator) {
        return fmt::format("{:.2f}", total);
    }
    return fmt::format("{:.2f}%", total);
}

// Reads the field directly, since Equipments() would create the list and is not const.
// Placeholders carry the rarity Unknown, so asking for Unknown includes the empty slots.
int32_t UserInfoManager::GetCurEquipmentCountByEquipmentRarity(Model::EquipmentRarity rarity) const {
    int32_t count = 0;
    for (const auto& piece : _equipments) {
        if (piece->Rarity() == rarity) {
            ++count;
        }
    }
    return count;
}

std::vector<Model::EquipmentPtr> UserInfoManager::GetEquipmentList() {
    std::vector<Model::EquipmentPtr> list;
    list.reserve(DisplayOrder.size());
    for (const auto slot : DisplayOrder) {
        // The slot must be set even on a placeholder, as UpdateEquipmentList finds the entry to
        // replace by comparing slots. Pieces are shared as const, so a change swaps the pointer
        // and never edits the piece.
        list.push_back(std::make_shared<const Model::Equipment>(
            Model::EquipmentRarity::Unknown, 0, slot, 0, 0, 0, 0, std::vector<Model::CombatAttribute>{}));
    }
    return list;
}

void UserInfoManager::ApplyOpenBox(const Model::EquipmentPtr& piece) {
    auto& loop = MainPanelManager::Instance();
    loop.EndOpenBoxFlight();
    // The rule works on a local pointer, so the loop's piece changes only when UpdateBoxEquipment
    // stores the result. ApplyWear and ApplySale follow the same pattern; leaving out the
    // write-back would keep the old pending piece.
    Model::EquipmentPtr pending = loop.BoxEquipment();
    Rules::OpenBox(UserInfo().BoxInfo, pending, piece);
    loop.UpdateBoxEquipment(std::move(pending));
    Announce(Socket::SocketConstants::OpenBox, piece);
}

void UserInfoManager::ApplyWear(const Model::EquipmentPtr& piece) {
    auto& loop = MainPanelManager::Instance();
    Model::EquipmentPtr pending = loop.BoxEquipment();
    Rules::Wear(Equipments(), pending, piece);
    loop.UpdateBoxEquipment(std::move(pending));
    Announce(Socket::SocketConstants::WearEquipment, piece);
}

int32_t UserInfoManager::ApplySale(const Model::UserBaseInfo& answer) {
    auto& loop = MainPanelManager::Instance();
    Model::EquipmentPtr pending = loop.BoxEquipment();
    const int32_t gained = Rules::Sale(BaseInfo(), pending, answer);
    loop.UpdateBoxEquipment(std::move(pending));
    // Converted to std::string so listeners of this event get the same payload type as from the
    // announcements without data; the text is what sets a sale apart from those.
    Announce(KestroCatNotifyConstants::BaseUserInfoChange,
             std::string(Socket::SocketConstants::SaleEquipment));
    return gained;
}

void UserInfoManager::ApplyLevelUp(const Model::UserBaseInfo& answer) {
    Rules::LevelUp(BaseInfo(), answer);
    Announce(KestroCatNotifyConstants::BaseUserInfoChange);
}

bool UserInfoManager::ApplyPayResult(const Model::PayResultInfo& result) {
    if (!Rules::PayResult(BaseInfo(), result)) {
        return false;
    }
    Announce(KestroCatNotifyConstants::BaseUserInfoChange);
    return true;
}

void UserInfoManager::ApplyPlayerInfo(Model::UserInfo userInfo, RecordArrival arrival) {
    if (arrival == RecordArrival::OnNewLink) {
        // Ended before the record is adopted and announced, so listeners already find no open in
        // flight.
        MainPanelManager::Instance().EndOpenBoxFlight();
    }
    UpdateUserInfo(std::move(userInfo));
    Announce(KestroCatNotifyConstants::UpdateUserInfo);
    // Taken from the store because the parameter was moved from above. The payload is the optional
    // itself and may be empty.
    Announce(KestroCatNotifyConstants::UpdateCurMainlineTaskData, UserInfo().CurMainlineTaskMsg);
    Announce(KestroCatNotifyConstants::RefreshBoxUpgradeUI);
}

void UserInfoManager::ApplyError(const Model::ErrorMsg& error) {
    // The flight ends before "ERROR" goes out, so a listener reacting to the refusal does not
    // still find the open in flight.
    if (error.RequestType == Socket::SocketConstants::OpenBox) {
        MainPanelManager::Instance().EndOpenBoxFlight();
    }
    Announce(KestroCatNotifyConstants::Error, error);
    // Parts are applied and announced one at a time: a listener of the player's sync event still
    // sees the old task, box and worn list if the message carries those too.
    if (error.Player) {
        UpdateBaseUserInfo(*error.Player);
        Announce(KestroCatNotifyConstants::SyncUserBaseInfo);
    }
    // Only a task that is present is stored, so an error can replace the current task but not
    // clear it.
    if (error.Task) {
        UpdateCurMainlineTaskMsg(error.Task);
        Announce(KestroCatNotifyConstants::SyncCurMainlineTaskMsg);
    }
    if (error.Box) {
        UpdateBoxInfo(*error.Box);
        Announce(KestroCatNotifyConstants::SyncBoxInfo);
    }
    if (error.Equip && !error.Equip->empty()) {
        UpdateEquipmentList(*error.Equip);
        Announce(KestroCatNotifyConstants::SyncEquipments);
    }
}

void UserInfoManager::ApplyTotals(int32_t box, int32_t diamond) {
    if (Rules::Totals(UserInfo(), box, diamond)) {
        Announce(KestroCatNotifyConstants::BaseUserInfoChange);
    }
}

std::vector<int32_t> UserInfoManager::ApplyTaskRewards(const std::vector<int32_t>& rewardTypes,
                                                       const std::optional<Model::RewardCountMap>& counts) {
    return Rules::TaskRewards(UserInfo(), rewardTypes, counts.value_or(Model::RewardCountMap{}));
}

void UserInfoManager::ApplyBoxStepBought(int32_t steps, int32_t price) {
    Rules::BoxStepBought(UserInfo(), steps, price);
}

void UserInfoManager::ApplyBoxCountdownStarted(int32_t seconds) {
    Rules::BoxCountdownStarted(UserInfo().BoxInfo, seconds);
}

bool UserInfoManager::ApplyBoxLevelFinished() {
    return Rules::BoxLevelFinished(UserInfo().BoxInfo);
}

bool UserInfoManager::ApplyBoxSpeedup(const Model::BoxLvAcc& acc) {
    return Rules::BoxSpedUp(UserInfo(), acc);
}

// Resets the record alone; the worn list and the pending piece stay as they are.
void UserInfoManager::SetInfo() {
    _userInfo = DefaultUserInfo();
}

void UserInfoManager::UpdateUserInfo(Model::UserInfo userInfo) {
    _userInfo = std::move(userInfo);
    AdoptPendingPiece(_userInfo->BoxInfo);
    try {
        // The record and the pending piece are already in place here. Catching the parse error
        // lets ApplyPlayerInfo go on to its announcements, whereas ApplyError calls the same
        // function without a catch and passes the exception on.
        UpdateEquipmentList(_userInfo->EquipmentsStr);
    } catch (const std::exception& e) {
        Engine::Log::Error("装备列表解析失败: {}", e.what());
    }
}

void UserInfoManager::UpdateEquipmentList(const std::vector<std::string>& list) {
    if (list.empty()) {
        return;
    }
    // Decoding everything into a separate list first is what keeps the worn list untouched when a
    // later entry throws.
    std::vector<Model::EquipmentPtr> decoded;
    decoded.reserve(list.size());
    for (const auto& entry : list) {
        if (entry != Model::UserInfo::EmptySlot) {
            decoded.push_back(Model::Equipment::ParseShared(entry));
        }
    }
    // Merges by slot: a worn entry without a decoded match keeps its piece, and EmptySlot entries
    // match nothing. If two decoded pieces share a slot, the first in the list wins because of the
    // break.
    for (auto& worn : Equipments()) {
        for (const auto& piece : decoded) {
            if (piece->Slot() == worn->Slot()) {
                worn = piece;
                break;
            }
        }
    }
}

void UserInfoManager::UpdateBaseUserInfo(const Model::UserBaseInfo& baseInfo) {
    UserInfo().BaseInfo = baseInfo;
}

void UserInfoManager::UpdateBoxInfo(const Model::BoxInfo& boxInfo) {
    UserInfo().BoxInfo = boxInfo;
    AdoptPendingPiece(boxInfo);
}

// An empty optional clears the stored task.
void UserInfoManager::UpdateCurMainlineTaskMsg(std::optional<Model::CurMainlineTaskMsg> msg) {
    UserInfo().CurMainlineTaskMsg = std::move(msg);
}

void UserInfoManager::UpdateBoxLevel(int32_t level) {
    UserInfo().BoxInfo.Level = level;
}

void UserInfoManager::UpdateBoxExp(int32_t exp) {
    UserInfo().BoxInfo.exp = exp;
}

void UserInfoManager::UpdateBoxLvUpState(int32_t status) {
    UserInfo().BoxInfo.status = status;
}

void UserInfoManager::UpdateBoxLvCountdown(int32_t seconds) {
    UserInfo().BoxInfo.et = seconds;
}

bool UserInfoManager::UpdateBoxCountByRange(int32_t range) {
    if (range == 0) {
        return false;
    }
    auto& box = UserInfo().BoxInfo;
    // With 3 boxes, a range of -3 leaves 0 and is applied, while -5 would give -2, so Shifted
    // returns nothing and the count stays 3.
    const auto count = Shifted(box.Count, range);
    if (!count) {
        return false;
    }
    box.Count = *count;
    return true;
}

// True does not mean both were applied. With 10 gems and 100 coins, ranges of -20 and 50 refuse
// the gems, set the coins to 150 and return true.
bool UserInfoManager::UpdateBaseInfo(int32_t gemRange, int32_t coinRange) {
    auto& base = BaseInfo();
    bool applied = false;
    if (gemRange != 0) {
        if (const auto gem = Shifted(base.Gem, gemRange)) {
            base.Gem = *gem;
            applied = true;
        }
    }
    if (coinRange != 0) {
        if (const auto coin = Shifted(base.Coin, coinRange)) {
            base.Coin = *coin;
            applied = true;
        }
    }
    return applied;
}

} // namespace KestroCat::Manager
