#pragma once

#include "engine/core/Subscription.h"
#include "engine/coroutine/CoroutineHandle.h"
#include "engine/coroutine/Routine.h"
#include "framework/Singleton.h"
#include "game/features/autoopen/AutoOpenBoxData.h"
#include "game/model/CombatAttributesType.h"
#include "game/model/Equipment.h"

#include <array>
#include <optional>

namespace KestroCat::Model {
struct ErrorMsg;
}

namespace KestroCat::Manager {

// Automatic opening and selling: while it is on, every opened piece that does not meet the
// player's filters is sold and the next box opened; the first piece that does stops there for
// the player. Owns the settings (kept in the per-device store), the on/off flag and the timed
// sale routine, which runs on the framework's entry object. Main thread only.
class AutoOpenBoxMgr : public KorvFramework::Singleton<AutoOpenBoxMgr> {
public:
    using ConditionList = std::array<Model::CombatAttributesType, 7>;

    // Said at the top of the screen, for the top toast's time, when a run stops on a piece: the
    // compare screen it stops on fills the middle.
    static constexpr const char* AutoOpenEndTerm = "Box/AutoOpenEnd";
    // Between the sale and the next opening, and before the sale.
    static constexpr double StepSeconds = 1;
    // The first rarity option means this rarity; option i means i + this.
    static constexpr int RarityOffset = 2;
    // Options of the boxes-per-opening list; only the first can be chosen.
    static constexpr int BoxCountOptions = 3;

    AutoOpenBoxMgr();
    ~AutoOpenBoxMgr();

    // The settings: read from the store on the first call (defaults when absent, unreadable or
    // out of range, the latter two logged), the same object afterwards.
    Model::AutoOpenBoxData& GetAutoOpenBoxUIDate();
    // Writes the settings to the store; nothing when they were never read.
    void Save();

    // Turns the automation on and opens a box; a sale routine still held is stopped first.
    void StartAutoOpenBox();
    // For a piece opened while the automation is on: true when the piece will be sold and the
    // next box opened; false when the automation stops on it (the flag stays set).
    bool CheckAutoOpenBox(const Model::EquipmentPtr& equipment);
    // The filter decision: true = sell.
    bool CheckAutoSale(const Model::Equipment& equipment);
    // Whether the piece meets one attribute filter; Unknown means any attribute.
    static bool CheckEquipemtAttributes(const Model::Equipment& equipment,
                                        Model::CombatAttributesType condition0,
                                        Model::CombatAttributesType condition1);
    // Wait, sell the current piece, wait, open the next box; each step only while the flag is set.
    Engine::Routine AutoSaleEquipmnet();
    // Clears the flag and stops the sale routine.
    void StopAutoSaleEquipmnet();
    // Sends the sale command for the current piece.
    void AutoSaleEuquipment();

    bool AutoOpenBoxState() const { return _autoOpenBoxState; }
    // Whether a sale routine is held (running or waiting).
    bool SaleRoutineHeld() const { return _routine.IsValid(); }

    // The first and second conditions by option index; index 0 is any attribute.
    const ConditionList& Dropdown02Mapping() const { return _dropdown02Mapping; }
    const ConditionList& Dropdown13Mapping() const { return _dropdown13Mapping; }

private:
    static constexpr const char* _dataName = "AUTOOPENBOXDATA";

    void StopRoutine();
    void OnMsgError(const Model::ErrorMsg& error);

    ConditionList _dropdown02Mapping{};
    ConditionList _dropdown13Mapping{};
    std::optional<Model::AutoOpenBoxData> _uiData;
    bool _autoOpenBoxState = false;
    Engine::CoroutineHandle _routine;
    Engine::Subscription _errorSubscription;
};

} // namespace KestroCat::Manager
