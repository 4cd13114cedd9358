#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/BasePanel.h"
#include "game/model/Equipment.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Panel {

class EquipmentBlock;

// Where the player wears or sells the pending box piece, beside the piece worn in its slot.
class CompareEquipmentPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(CompareEquipmentPanel)

public:
    static constexpr int ActionGuardMs = 700;
    // Speed, health, attack and defence: a candidate better in all of them asks before a sale.
    static constexpr int BaseStatCount = 4;
    static constexpr const char* UpIcon = "Common/attribute-up-icon";
    static constexpr const char* DownIcon = "Common/attribute-down-icon";

    // Opening it while it is open shows the new pieces at once.
    static CompareEquipmentPanel* StartPanel(Model::EquipmentPtr unUsedEquipment,
                                             Model::EquipmentPtr usedEquipment = nullptr,
                                             Engine::SceneObject* parenTransform = nullptr);

    void SetEquipmentData(Model::EquipmentPtr unUsedEquipment, Model::EquipmentPtr usedEquipment);
    void OnInit() override;
    // Closes the screen as its close button does.
    void OnBack() override;
    void RefreshUI();

    int CompareCount() const { return _compareCount; }
    // The icon of the block that shows the pending piece; null before the template bound it.
    Engine::SceneObject* NewPieceIcon() const;
    // The set-up of the first start ran: buttons attached, blocks drawn.
    bool IsSetUp() const { return !_subscriptions.empty(); }

private:
    void DrawBlock(EquipmentBlock* block, const Model::Equipment& equipment, bool compare);
    void CompareIcon(Engine::Image* icon, int32_t candidate, int32_t worn);
    void OnSale();
    void OnWear(const Model::EquipmentPtr& worn);
    void OnBaseUserInfoChange(const std::string& payload);
    void OnUserInfo();
    void Close();

    Model::EquipmentPtr _unUsedEquipment;
    Model::EquipmentPtr _usedEquipment;
    // Bound by the template.
    EquipmentBlock* _firstBlock = nullptr;
    Engine::Button* _closeBtn = nullptr;
    Engine::SceneObject* _secondGroup = nullptr;
    EquipmentBlock* _secondBlock = nullptr;
    Engine::SceneObject* _newFlag = nullptr;
    // On the first block while it shows the piece worn in the slot.
    Engine::SceneObject* _wornFlag = nullptr;
    Engine::Button* _saleBtn = nullptr;
    // The gold the sale brings, shown when the sale rules are known.
    Engine::SceneObject* _salePrice = nullptr;
    Engine::Text* _salePriceText = nullptr;
    Engine::Button* _equipBtn = nullptr;
    int _compareCount = 0;
    // From the first start to the screen's destruction.
    std::vector<Engine::Subscription> _subscriptions;
};

} // namespace KestroCat::Panel
