#include "game/screens/CompareEquipmentPanel.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/socket/SocketManager.h"
#include "game/screens/EquipmentBlock.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/UniversalPromptPanel.h"

namespace KestroCat::Panel {

namespace {
using Define::KestroCatNotifyConstants;
} // namespace

CompareEquipmentPanel* CompareEquipmentPanel::StartPanel(Model::EquipmentPtr unUsedEquipment,
                                                         Model::EquipmentPtr usedEquipment,
                                                         Engine::SceneObject* parenTransform) {
    KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager();
    if (uiManager == nullptr) {
        return nullptr;
    }
    auto* panel = uiManager->ShowPanel<CompareEquipmentPanel>(parenTransform);
    if (panel != nullptr) {
        panel->SetEquipmentData(std::move(unUsedEquipment), std::move(usedEquipment));
        // A screen already open shows the new pieces at once, as a new one would (a new one
        // draws when it first starts).
        if (panel->IsSetUp()) {
            ScreenUtil::SetActive(ScreenUtil::Find(panel->_contentTransform, "EQGroup/EQ2/NewFlag"), true);
            panel->RefreshUI();
        }
    }
    return panel;
}

void CompareEquipmentPanel::SetEquipmentData(Model::EquipmentPtr unUsedEquipment,
                                             Model::EquipmentPtr usedEquipment) {
    _unUsedEquipment = std::move(unUsedEquipment);
    _usedEquipment = std::move(usedEquipment);
}

void CompareEquipmentPanel::OnInit() {
    Engine::SceneObject* root = GetSceneObject();
    _contentTransform = ScreenUtil::Find(root, "Content");
    _equipment1Transform = ScreenUtil::Find(_contentTransform, "EQGroup/EQ1/EQInfo");
    ScreenUtil::Attach(
        _contentTransform, "Bottom/SaleBtn", [this] { OnSale(); }, ActionGuardMs);
    ScreenUtil::Attach(
        _contentTransform, "Bottom/EquipBtn", [] { Socket::SocketManager::Sender().SendWearEquipment(); },
        ActionGuardMs);
    ScreenUtil::Attach(_contentTransform, "EQGroup/EQ1/closeBtn", [this] { Close(); });
    auto& bus = KorvFramework::MulticastProxy::Instance();
    bus.Register<Model::EquipmentPtr>(
        Socket::SocketConstants::WearEquipment, this,
        std::function<void(const Model::EquipmentPtr&)>([this](const Model::EquipmentPtr& e) { OnWear(e); }));
    bus.Register<std::string>(
        KestroCatNotifyConstants::BaseUserInfoChange, this,
        std::function<void(const std::string&)>([this](const std::string& p) { OnBaseUserInfoChange(p); }));
    bus.Register<std::string>(
        KestroCatNotifyConstants::UpdateUserInfo, this,
        std::function<void(const std::string&)>([this](const std::string&) { OnUserInfo(); }));
    _listening = true;
    RefreshUI();
}

void CompareEquipmentPanel::OnDestroy() {
    if (!_listening) {
        return;
    }
    _listening = false;
    auto& bus = KorvFramework::MulticastProxy::Instance();
    bus.Unregister<Model::EquipmentPtr>(Socket::SocketConstants::WearEquipment, this);
    bus.Unregister<std::string>(KestroCatNotifyConstants::BaseUserInfoChange, this);
    bus.Unregister<std::string>(KestroCatNotifyConstants::UpdateUserInfo, this);
}

void CompareEquipmentPanel::RefreshUI() {
    _compareCount = 0;
    if (!_unUsedEquipment) {
        return;
    }
    Engine::SceneObject* second = ScreenUtil::Find(_contentTransform, "EQGroup/EQ2");
    if (_usedEquipment) {
        ScreenUtil::SetActive(second, true);
        ScreenUtil::SetActive(ScreenUtil::Find(_contentTransform, "Bottom/SaleBtn"), true);
        _equipment2Transform = ScreenUtil::Find(_contentTransform, "EQGroup/EQ2/EQInfo");
        _newFlagTransform = ScreenUtil::Find(_contentTransform, "EQGroup/EQ2/NewFlag");
        DrawBlock(_equipment1Transform, *_usedEquipment, false);
        DrawBlock(_equipment2Transform, *_unUsedEquipment, true);
    } else {
        // A piece for an empty slot can only be worn.
        ScreenUtil::SetActive(second, false);
        ScreenUtil::SetActive(ScreenUtil::Find(_contentTransform, "Bottom/SaleBtn"), false);
        DrawBlock(_equipment1Transform, *_unUsedEquipment, false);
    }
}

void CompareEquipmentPanel::DrawBlock(Engine::SceneObject* block, const Model::Equipment& equipment,
                                      bool compare) {
    if (block == nullptr) {
        return;
    }
    EquipmentBlock::DrawName(ScreenUtil::Find(block, "EQName"), equipment);
    EquipmentBlock::DrawIcon(ScreenUtil::Find(block, "IconBG"), ScreenUtil::Find(block, "IconBG/Icon"),
                             ScreenUtil::Find(block, "IconBG/Level"), equipment);
    ScreenUtil::SetText(block, "SpeedAttribute/attribute",
                        EquipmentBlock::StatLine("Attribute/Speed", equipment.Speed()));
    ScreenUtil::SetText(block, "HPAttribute/attribute",
                        EquipmentBlock::StatLine("Attribute/Health", equipment.Health()));
    ScreenUtil::SetText(block, "DamageAttribute/attribute",
                        EquipmentBlock::StatLine("Attribute/Attack", equipment.Attack()));
    ScreenUtil::SetText(block, "DefenceAttribute/attribute",
                        EquipmentBlock::StatLine("Attribute/Defence", equipment.Defense()));
    EquipmentBlock::DrawSpecialAttributes(block, equipment, false);
    if (compare && _usedEquipment) {
        CompareIcon(block, "SpeedAttribute/icon", equipment.Speed(), _usedEquipment->Speed());
        CompareIcon(block, "HPAttribute/icon", equipment.Health(), _usedEquipment->Health());
        CompareIcon(block, "DamageAttribute/icon", equipment.Attack(), _usedEquipment->Attack());
        CompareIcon(block, "DefenceAttribute/icon", equipment.Defense(), _usedEquipment->Defense());
    } else {
        for (const char* path :
             {"SpeedAttribute/icon", "HPAttribute/icon", "DamageAttribute/icon", "DefenceAttribute/icon"}) {
            ScreenUtil::SetActive(block->Find(path), false);
        }
    }
}

void CompareEquipmentPanel::CompareIcon(Engine::SceneObject* block, const char* path, int32_t candidate,
                                        int32_t worn) {
    Engine::SceneObject* icon = ScreenUtil::Find(block, path);
    if (icon == nullptr) {
        return;
    }
    if (candidate == worn) {
        ScreenUtil::SetActive(icon, false);
        return;
    }
    ScreenUtil::SetActive(icon, true);
    const bool up = candidate > worn;
    if (up) {
        ++_compareCount;
    }
    ScreenUtil::SetSprite(icon->GetComponent<Engine::Image>(), up ? UpIcon : DownIcon);
}

void CompareEquipmentPanel::OnSale() {
    if (_compareCount == BaseStatCount) {
        UniversalPromptPanel::StartPanel([] {
            Engine::Log::Info("出售更好的装备");
            Socket::SocketManager::Sender().SendSaleEquipment();
        });
        return;
    }
    Socket::SocketManager::Sender().SendSaleEquipment();
}

void CompareEquipmentPanel::OnWear(const Model::EquipmentPtr& worn) {
    if (!_usedEquipment) {
        Close();
        return;
    }
    ScreenUtil::SetActive(_newFlagTransform, false);
    _unUsedEquipment = _usedEquipment;
    _usedEquipment = worn;
    RefreshUI();
}

void CompareEquipmentPanel::OnBaseUserInfoChange(const std::string& payload) {
    if (payload != Socket::SocketConstants::SaleEquipment) {
        return;
    }
    // Automatic opening restarts here once that feature exists.
    Close();
}

void CompareEquipmentPanel::OnUserInfo() {
    // The server's whole record (after a reconnection) decides what is pending; a piece it
    // does not name is settled, and this screen must not offer it any more.
    const Model::EquipmentPtr& pending = Manager::MainPanelManager::Instance().BoxEquipment();
    if (!pending || !_unUsedEquipment || *pending != *_unUsedEquipment) {
        Close();
    }
}

void CompareEquipmentPanel::OnBack() {
    Close();
}

void CompareEquipmentPanel::Close() {
    if (auto* uiManager = KorvFramework::KorvEntry::UIManager()) {
        uiManager->ClosePanel<CompareEquipmentPanel>(true);
    }
}

KC_COMPONENT_FIELDS(CompareEquipmentPanel) {}
KC_REGISTER_COMPONENT(CompareEquipmentPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
