#pragma once

#include "framework/Singleton.h"
#include "game/model/BaseAttributeType.h"
#include "game/model/CombatAttributesType.h"
#include "game/model/Equipment.h"
#include "game/model/EquipmentRarity.h"
#include "game/model/RewardCountMap.h"
#include "game/model/UserInfo.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {
struct BoxLvAcc;
struct ErrorMsg;
struct PayResultInfo;
} // namespace KestroCat::Model

namespace KestroCat::Manager {

// How a "playerInfo" record came: the one the server sends at the start of every session, or
// pushed mid-session (boxes that came back over time). The wire text is the same.
enum class RecordArrival { Pushed, OnNewLink };

// The client's one copy of the player's state: the record, the twelve worn slots and the
// player's identifiers, with the core loop's pending piece (MainPanelManager). Every answer and
// push of the game server is applied here, by the Apply operations, which then announce the
// change on the bus; screens only read and redraw. The Update operations change one part and
// announce nothing. Main thread only.
class UserInfoManager : public KorvFramework::Singleton<UserInfoManager> {
public:
    // Slot order of the worn list, as the main screen lays it out.
    static constexpr std::array<Model::EquipmentType, 12> DisplayOrder{
        Model::EquipmentType::Weapon,   Model::EquipmentType::Helmet, Model::EquipmentType::Shoulder,
        Model::EquipmentType::Necklace, Model::EquipmentType::Shield, Model::EquipmentType::Armor,
        Model::EquipmentType::Belt,     Model::EquipmentType::Ring,   Model::EquipmentType::Gloves,
        Model::EquipmentType::Pants,    Model::EquipmentType::Bracer, Model::EquipmentType::Shoes,
    };

    // The account service's identifier of the player (set by the login).
    std::string CAS_UnionId;

    // The device's identifier, fetched on first use and kept.
    const std::string& UnionId();
    Model::UserInfo& UserInfo();
    Model::UserBaseInfo& BaseInfo() { return UserInfo().BaseInfo; }
    // Always twelve entries in DisplayOrder; a level-0 entry is an empty slot.
    std::vector<Model::EquipmentPtr>& Equipments();
    bool ShowShopBtn();
    bool ShowBird();

    std::string GetBaseAttributeValue(Model::BaseAttributeType type);
    std::string GetCombatAttributeValue(Model::CombatAttributesType type);
    // Counts without building the worn list: 0 before it exists.
    int32_t GetCurEquipmentCountByEquipmentRarity(Model::EquipmentRarity rarity) const;
    static std::vector<Model::EquipmentPtr> GetEquipmentList();

    // The server's messages, each applied and then announced:
    // "openBox": the piece is pending, one box used; then "openBox" with the piece.
    void ApplyOpenBox(const Model::EquipmentPtr& piece);
    // "wear": the piece is worn, the one it replaced is pending (none for an empty slot); then
    // "wear" with the piece.
    void ApplyWear(const Model::EquipmentPtr& piece);
    // "sale": gold and experience from the answer, nothing pending; then "BASEUSERINFOCHANGE"
    // with "sale". Returns the gold gained.
    int32_t ApplySale(const Model::UserBaseInfo& answer);
    // "levelUp": level and experience from the answer; then "BASEUSERINFOCHANGE" with "".
    void ApplyLevelUp(const Model::UserBaseInfo& answer);
    // A purchase's result: its gold and diamond totals; then one "BASEUSERINFOCHANGE" with ""
    // when it carried either. Returns whether it did.
    bool ApplyPayResult(const Model::PayResultInfo& result);
    // "playerInfo": the whole record (UpdateUserInfo); then "UPDATEUSERINFO",
    // "UPDATECURMAINLINETASKDATA" with the record's task and "REFRESHBOXUPGRADEUI". The record
    // of a new link also ends an "openBox" left in flight (its answer went with the old link);
    // a pushed one (boxes that came back) leaves it, the open's own answer is still to come.
    void ApplyPlayerInfo(Model::UserInfo userInfo, RecordArrival arrival = RecordArrival::Pushed);
    // "error": "ERROR" first, then each part the message carries (player, task, box, worn
    // list) followed by its sync event. A bad equipment string throws EquipmentParseError
    // after the earlier parts were applied and announced.
    void ApplyError(const Model::ErrorMsg& error);
    // The totals of an adventure answer (attack, sweep, chapter reward) or a granted daily reward:
    // box count and diamonds
    // as the server counted them, a negative value leaving its total; then "BASEUSERINFOCHANGE"
    // with "" when either was set.
    void ApplyTotals(int32_t box, int32_t diamond);
    // A claimed task's rewards (announced by the task feature with its own events). Returns
    // the reward types that cannot be granted, in order.
    // A missing map grants nothing.
    std::vector<int32_t> ApplyTaskRewards(const std::vector<int32_t>& rewardTypes,
                                          const std::optional<Model::RewardCountMap>& counts);

    // The box level feature's confirmations (announced by the feature with its own events):
    // a step bought at `price` after `steps` steps; a countdown of `seconds` started; a
    // finished countdown (false when none was running); a speed-up (true when it ended the
    // countdown, which the caller then finishes).
    void ApplyBoxStepBought(int32_t steps, int32_t price);
    void ApplyBoxCountdownStarted(int32_t seconds);
    bool ApplyBoxLevelFinished();
    bool ApplyBoxSpeedup(const Model::BoxLvAcc& acc);

    void SetInfo();
    // Replaces the record and merges its worn pieces into the list; a bad piece is logged and
    // leaves the list as it was. The record's box names the pending piece, or none: the whole
    // record is the server's state, so a piece it does not name is no longer pending.
    void UpdateUserInfo(Model::UserInfo userInfo);
    // All or nothing: throws EquipmentParseError for the first bad entry before changing anything.
    void UpdateEquipmentList(const std::vector<std::string>& list);
    void UpdateBaseUserInfo(const Model::UserBaseInfo& baseInfo);
    // Replaces the box record; like the whole record, it names the pending piece or none.
    void UpdateBoxInfo(const Model::BoxInfo& boxInfo);
    void UpdateCurMainlineTaskMsg(std::optional<Model::CurMainlineTaskMsg> msg);
    void UpdateBoxLevel(int32_t level);
    void UpdateBoxExp(int32_t exp);
    void UpdateBoxLvUpState(int32_t status);
    void UpdateBoxLvCountdown(int32_t seconds);
    // False, and nothing changes, for 0 or a count that would leave 0..INT32_MAX.
    bool UpdateBoxCountByRange(int32_t range);
    // Each range on its own: zero is skipped, one that would leave 0..INT32_MAX is refused.
    // True when at least one was applied.
    bool UpdateBaseInfo(int32_t gemRange, int32_t coinRange);

private:
    static Model::UserInfo DefaultUserInfo();

    std::string _unionId;
    std::optional<Model::UserInfo> _userInfo;
    std::vector<Model::EquipmentPtr> _equipments;
};

} // namespace KestroCat::Manager
