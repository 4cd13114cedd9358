#pragma once

#include "framework/Singleton.h"
#include "game/model/BaseAttributeType.h"
#include "game/model/CombatAttributesType.h"
#include "game/model/Equipment.h"
#include "game/model/EquipmentRarity.h"
#include "game/model/UserInfo.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Manager {

// The client's one copy of the player's state: the record, the twelve worn slots and the
// player's identifiers. Announces nothing; whoever changes it sends the matching event.
// Main thread only.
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

    void SetInfo();
    // Replaces the record and merges its worn pieces into the list; a bad piece is logged and
    // leaves the list as it was.
    void UpdateUserInfo(Model::UserInfo userInfo);
    // All or nothing: throws EquipmentParseError for the first bad entry before changing anything.
    void UpdateEquipmentList(const std::vector<std::string>& list);
    void UpdateBaseUserInfo(const Model::UserBaseInfo& baseInfo);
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
