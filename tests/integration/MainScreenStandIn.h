/*
 * Subscribes the core loop's reactions to the process-wide MulticastProxy for as long as a
 * MainScreenStandIn exists, and counts overlay calls in CountingOverlay. The constructor registers
 * three handlers and the destructor takes them off again. The handlers hold no state of their own:
 * each writes to the MainPanelManager or UserInfoManager singleton, where a test reads the result.
 */
#pragma once

#include "framework/MulticastProxy.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/ILoadingOverlay.h"
#include "game/core/state/UserInfoManager.h"
#include "game/model/Equipment.h"

#include <functional>
#include <string>

namespace IntegrationTests {

// What the main screen does with the core loop's events: an opened piece becomes pending and
// takes one box, wearing hands the replaced piece back (or clears the pending piece for an
// empty slot), a sale clears it.
class MainScreenStandIn {
public:
    MainScreenStandIn() {
        using KestroCat::Manager::MainPanelManager;
        using KestroCat::Manager::UserInfoManager;
        using Piece = KestroCat::Model::EquipmentPtr;
        auto& bus = KorvFramework::MulticastProxy::Instance();
        bus.Register<Piece>("openBox", this, std::function<void(const Piece&)>([](const Piece& piece) {
                                MainPanelManager::Instance().UpdateBoxEquipment(piece);
                                UserInfoManager::Instance().UpdateBoxCountByRange(-1);
                            }));
        bus.Register<Piece>("wear", this, std::function<void(const Piece&)>([](const Piece& piece) {
                                auto& loop = MainPanelManager::Instance();
                                // Looked up before UpdateEquipment runs, so old is the piece found
                                // before the new one is stored.
                                const auto old = loop.FindUsedEquipmentByBoxEquipment(piece);
                                loop.UpdateBoxEquipment(old);
                                // A null old has already emptied the pending piece on the line
                                // above; this covers an old piece that exists but has level 0. On
                                // a negative result old stays pending.
                                if (loop.UpdateEquipment(piece) >= 0 && old && old->Level() == 0) {
                                    loop.UpdateBoxEquipment(nullptr);
                                }
                            }));
        bus.Register<std::string>(KestroCat::Define::KestroCatNotifyConstants::BaseUserInfoChange, this,
                                  std::function<void(const std::string&)>([](const std::string& what) {
                                      if (what == "sale") {
                                          MainPanelManager::Instance().UpdateBoxEquipment(nullptr);
                                      }
                                  }));
    }
    ~MainScreenStandIn() {
        auto& bus = KorvFramework::MulticastProxy::Instance();
        // Type, event name and this repeat those given to Register; the lambdas capture nothing,
        // so this only identifies the subscriber.
        bus.Unregister<KestroCat::Model::EquipmentPtr>("openBox", this);
        bus.Unregister<KestroCat::Model::EquipmentPtr>("wear", this);
        bus.Unregister<std::string>(KestroCat::Define::KestroCatNotifyConstants::BaseUserInfoChange, this);
    }
    MainScreenStandIn(const MainScreenStandIn&) = delete;
    MainScreenStandIn& operator=(const MainScreenStandIn&) = delete;
};

// The loading overlay's holds as the socket takes and releases them.
struct CountingOverlay : KestroCat::Socket::ILoadingOverlay {
    // Open holds, back at 0 once each show has its hide, while shows only grows: show, hide, show
    // leaves holds 1 and shows 2.
    int holds = 0;
    int shows = 0;
    void ShowLoading(const std::string&) override {
        ++holds;
        ++shows;
    }
    void HideLoading() override { --holds; }
};

} // namespace IntegrationTests
