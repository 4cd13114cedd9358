#include "game/core/state/UserInfoManager.h"

#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "engine/platform/DeviceIdentifier.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/model/GameDefine.h"

#include <cstdint>
#include <exception>
#include <limits>

#include <fmt/format.h>

namespace KestroCat::Manager {

namespace {

// A balance change that keeps the value within 0..INT32_MAX, or none.
std::optional<int32_t> Shifted(int32_t value, int32_t range) {
    const int64_t result = static_cast<int64_t>(value) + range;
    if (result < 0 || result > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(result);
}

} // namespace

const std::string& UserInfoManager::UnionId() {
    if (_unionId.empty()) {
        _unionId = Engine::DeviceIdentifier::Get();
    }
    return _unionId;
}

Model::UserInfo UserInfoManager::DefaultUserInfo() {
    Model::UserInfo info;
    info.BaseInfo.Level = 1;
    info.BoxInfo.Level = 1;
    return info;
}

Model::UserInfo& UserInfoManager::UserInfo() {
    KC_VERIFY_MAIN_THREAD("UserInfoManager");
    if (!_userInfo) {
        SetInfo();
    }
    return *_userInfo;
}

std::vector<Model::EquipmentPtr>& UserInfoManager::Equipments() {
    KC_VERIFY_MAIN_THREAD("UserInfoManager");
    if (_equipments.empty()) {
        _equipments = GetEquipmentList();
    }
    return _equipments;
}

bool UserInfoManager::ShowShopBtn() {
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
    return fmt::format("{}", static_cast<int32_t>(sum));
}

std::string UserInfoManager::GetCombatAttributeValue(Model::CombatAttributesType type) {
    float total = 0.0f;
    for (const auto& piece : Equipments()) {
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
        list.push_back(std::make_shared<const Model::Equipment>(
            Model::EquipmentRarity::Unknown, 0, slot, 0, 0, 0, 0, std::vector<Model::CombatAttribute>{}));
    }
    return list;
}

void UserInfoManager::SetInfo() {
    _userInfo = DefaultUserInfo();
}

void UserInfoManager::UpdateUserInfo(Model::UserInfo userInfo) {
    _userInfo = std::move(userInfo);
    MainPanelManager::Instance().UpdateBoxEquipmentByStr(_userInfo->BoxInfo.Equipment);
    try {
        UpdateEquipmentList(_userInfo->EquipmentsStr);
    } catch (const std::exception& e) {
        Engine::Log::Error("装备列表解析失败: {}", e.what());
    }
}

void UserInfoManager::UpdateEquipmentList(const std::vector<std::string>& list) {
    if (list.empty()) {
        return;
    }
    std::vector<Model::EquipmentPtr> decoded;
    decoded.reserve(list.size());
    for (const auto& entry : list) {
        if (entry != Model::UserInfo::EmptySlot) {
            decoded.push_back(Model::Equipment::ParseShared(entry));
        }
    }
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
    MainPanelManager::Instance().UpdateBoxEquipmentByStr(boxInfo.Equipment);
}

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
    const auto count = Shifted(box.Count, range);
    if (!count) {
        return false;
    }
    box.Count = *count;
    return true;
}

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
