#pragma once

#include "framework/Singleton.h"
#include "game/core/loop/IMainPanelScreens.h"
#include "game/model/Equipment.h"
#include "game/model/UserInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace KestroCat::Manager {

// The core loop: the one piece waiting to be worn or sold, and the operations on it.
// Main thread only.
class MainPanelManager : public KorvFramework::Singleton<MainPanelManager> {
public:
    // Fixed texts that are also their own localization terms: a language without a text for
    // them shows them as they stand.
    static constexpr const char* NoBoxText = "宝箱不足";
    // Between an attribute's name and its total.
    static constexpr const char* NameSeparator = "：";
    static constexpr double NoBoxSeconds = 3;

    // Stops automatic opening and sale; set by that feature.
    std::function<void()> stopAutoOpen;

    void SetScreens(std::shared_ptr<IMainPanelScreens> screens) { _screens = std::move(screens); }

    const Model::EquipmentPtr& BoxEquipment() const { return _boxEquipment; }
    Model::UserInfo& UserInfo();
    std::vector<Model::EquipmentPtr>& EquipmentList();

    // Sends "openBox" when a box is left; refused while one is in flight, so a second tap never
    // asks for a second piece before the first is known.
    void OpenBox();
    // An "openBox" was sent and neither its piece, nor an "error" for it, nor the first record
    // of a new link (after a reconnection) has come since; a pushed record does not end it.
    bool OpenBoxInFlight() const { return _openBoxInFlight; }
    void EndOpenBoxFlight() { _openBoxInFlight = false; }
    // The worn entry (maybe an empty-slot placeholder) of the piece's slot, or null.
    Model::EquipmentPtr FindUsedEquipmentByBoxEquipment(const Model::EquipmentPtr& equipment);
    // Puts the piece into its slot and returns the slot's index, or -1 when it has none.
    int UpdateEquipment(const Model::EquipmentPtr& equipment);
    void ShowCompareEquipmentPanel(Engine::SceneObject* parentTransform);
    void ShowEquipmentInfoPanel(const Model::EquipmentPtr& equipment);
    void ShowDetailAttributePanel();
    // Ten "name：total" lines (the separator localized): four base stats, then six combat attributes.
    std::vector<std::string> GetAttributesList();
    void UpdateBoxEquipment(Model::EquipmentPtr newBoxEquipment) {
        _boxEquipment = std::move(newBoxEquipment);
    }
    // An empty text keeps the pending piece; a bad one is logged and keeps it too.
    void UpdateBoxEquipmentByStr(std::string_view equipmentStr);

private:
    Model::EquipmentPtr _boxEquipment;
    bool _openBoxInFlight = false;
    std::shared_ptr<IMainPanelScreens> _screens;
};

} // namespace KestroCat::Manager
