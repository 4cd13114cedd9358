/*
 * Shows a new piece of equipment beside the worn one and lets the player wear or sell it.
 * StartPanel stores both pieces; RefreshUI lays them out and counts the stats in which the new
 * piece is better, and OnSale reads that count to decide whether to ask first. The two action
 * buttons only send requests: the screen swaps its pieces or closes when the answers arrive as
 * events on the bus. After wearing, the pieces change places, so the sale button then concerns the
 * old one.
 */
#include "game/screens/CompareEquipmentPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "game/core/config/SaleRules.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/socket/SocketManager.h"
#include "game/features/autoopen/AutoOpenBoxMgr.h"
#include "game/model/NumberText.h"
#include "game/screens/EquipmentBlock.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/UniversalPromptPanel.h"

#include <iterator>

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
        // Has to come before the redraw below, which draws whatever pieces are stored.
        panel->SetEquipmentData(std::move(unUsedEquipment), std::move(usedEquipment));
        // A screen already open shows the new pieces at once, as a new one would (a new one
        // draws when it first starts).
        if (panel->IsSetUp()) {
            // OnWear turns this flag off after a swap, so a reused screen has to turn it on again.
            ScreenUtil::SetActive(panel->_newFlag, true);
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
    ScreenUtil::Attach(
        _saleBtn, [this] { OnSale(); }, ActionGuardMs);
    // Nothing changes on screen at the click; OnWear does the swap once the event comes.
    ScreenUtil::Attach(
        _equipBtn, [] { Socket::SocketManager::Sender().SendWearEquipment(); }, ActionGuardMs);
    ScreenUtil::Attach(_closeBtn, [this] { Close(); });
    auto& bus = KorvFramework::MulticastProxy::Instance();
    _subscriptions.push_back(
        bus.Listen(Socket::SocketConstants::WearEquipment, this, &CompareEquipmentPanel::OnWear));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::BaseUserInfoChange, this,
                                        &CompareEquipmentPanel::OnBaseUserInfoChange));
    // This event and the next lead to the same check. Their text is ignored, since OnUserInfo
    // reads the pending piece from MainPanelManager.
    _subscriptions.push_back(
        bus.Listen(KestroCatNotifyConstants::UpdateUserInfo, [this](const std::string&) { OnUserInfo(); }));
    _subscriptions.push_back(
        bus.Listen(KestroCatNotifyConstants::SyncBoxInfo, [this](const std::string&) { OnUserInfo(); }));
    RefreshUI();
}

void CompareEquipmentPanel::RefreshUI() {
    // CompareIcon only adds to this count, so without the reset a redraw would pile onto the last
    // one and OnSale would judge by the sum.
    _compareCount = 0;
    if (!_unUsedEquipment) {
        return;
    }
    ScreenUtil::SetActive(_wornFlag, _usedEquipment != nullptr);
    // With a worn piece, the first block holds it and the second holds the new one. Only the
    // second is compared, so the count speaks for the new piece alone.
    if (_usedEquipment) {
        ScreenUtil::SetActive(_secondGroup, true);
        ScreenUtil::SetActive(_saleBtn, true);
        const Config::SaleRules& sale = Config::SaleRules::Current();
        ScreenUtil::SetActive(_salePrice, sale.Known());
        ScreenUtil::SetText(
            _salePriceText,
            Model::NumberText::Count(sale.Price(*_unUsedEquipment), Engine::Localization::CurrentLanguage()));
        DrawBlock(_firstBlock, *_usedEquipment, false);
        DrawBlock(_secondBlock, *_unUsedEquipment, true);
    } else {
        // A piece for an empty slot can only be worn.
        ScreenUtil::SetActive(_secondGroup, false);
        ScreenUtil::SetActive(_saleBtn, false);
        DrawBlock(_firstBlock, *_unUsedEquipment, false);
    }
}

// Must follow the same layout choice as RefreshUI: the new piece sits in the second block when
// something is worn, otherwise in the first. Gives null when the block or its icon is not bound.
Engine::SceneObject* CompareEquipmentPanel::NewPieceIcon() const {
    const EquipmentBlock* block = _usedEquipment ? _secondBlock : _firstBlock;
    return block != nullptr && block->icon != nullptr ? block->icon->GetSceneObject() : nullptr;
}

void CompareEquipmentPanel::DrawBlock(EquipmentBlock* block, const Model::Equipment& equipment,
                                      bool compare) {
    if (block == nullptr) {
        return;
    }
    block->Draw(equipment);
    // Speed, health, attack, defence: the worn values below and the block's icons must keep this
    // order, or one stat would be compared with another.
    const int32_t candidate[] = {equipment.Speed(), equipment.Health(), equipment.Attack(),
                                 equipment.Defense()};
    // Bounded by both lists, so a block with fewer icons compares fewer stats and the count can
    // reach no more than that.
    for (size_t i = 0; i < block->compareIcons.size() && i < std::size(candidate); ++i) {
        if (compare && _usedEquipment) {
            const int32_t worn[] = {_usedEquipment->Speed(), _usedEquipment->Health(),
                                    _usedEquipment->Attack(), _usedEquipment->Defense()};
            CompareIcon(block->compareIcons[i], candidate[i], worn[i]);
        } else {
            ScreenUtil::SetActive(block->compareIcons[i], false);
        }
    }
}

// Against a worn 100, a candidate of 120 shows the up icon and is counted, 80 shows the down icon,
// and 100 hides it. An icon that is not bound returns before the count.
void CompareEquipmentPanel::CompareIcon(Engine::Image* icon, int32_t candidate, int32_t worn) {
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
    ScreenUtil::SetSprite(icon, up ? UpIcon : DownIcon);
}

// Confirmation is asked only when the count reaches BaseStatCount; a tied stat adds nothing to it.
// The prompt's callback holds no pointer to this screen, so it can still run after the screen has
// closed.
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
    // With nothing worn before, no old piece is left over to sell, so the screen is done.
    if (!_usedEquipment) {
        Close();
        return;
    }
    ScreenUtil::SetActive(_newFlag, false);
    // The old piece must be saved before _usedEquipment is overwritten. From here on it is the one
    // compared and offered for sale.
    _unUsedEquipment = _usedEquipment;
    _usedEquipment = worn;
    RefreshUI();
}

void CompareEquipmentPanel::OnBaseUserInfoChange(const std::string& payload) {
    // The payload tells what caused the change, and only a sale settles this screen.
    if (payload != Socket::SocketConstants::SaleEquipment) {
        return;
    }
    // Closed before the run restarts: Close picks the panel by its type, so afterwards it could
    // take down a comparison the run had just opened. The lines below use no member of this
    // screen.
    Close();
    // The run stopped on this piece for the player; once it is sold the run goes on.
    if (Manager::AutoOpenBoxMgr::Instance().AutoOpenBoxState()) {
        Manager::AutoOpenBoxMgr::Instance().StartAutoOpenBox();
    }
}

void CompareEquipmentPanel::OnUserInfo() {
    // The server's record (the whole one after a reconnection, or the box of a refusal) decides
    // what is pending; a piece it does not name is settled, and this screen must not offer it
    // any more.
    const Model::EquipmentPtr& pending = Manager::MainPanelManager::Instance().BoxEquipment();
    // The pieces are compared by value, not by pointer, so a fresh record naming the same piece
    // keeps the screen open. The null tests must come first, as either pointer may be empty.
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

// A widget missing from this list would not be bound from the template, so a new member needs its
// own entry here.
KC_COMPONENT_FIELDS(CompareEquipmentPanel) {
    using P = CompareEquipmentPanel;
    type.Field("firstBlock", &P::_firstBlock)
        .Field("closeBtn", &P::_closeBtn)
        .Field("secondGroup", &P::_secondGroup)
        .Field("secondBlock", &P::_secondBlock)
        .Field("newFlag", &P::_newFlag)
        .Field("wornFlag", &P::_wornFlag)
        .Field("saleBtn", &P::_saleBtn)
        .Field("salePrice", &P::_salePrice)
        .Field("salePriceText", &P::_salePriceText)
        .Field("equipBtn", &P::_equipBtn);
}
KC_REGISTER_COMPONENT(CompareEquipmentPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
