/*
 * Numbers the kinds of task condition. MainlineTaskMgr casts a row's conditionType straight to
 * this type, so renumbering an entry would make rows answer to the wrong progress events.
 */
#pragma once

#include <cstdint>

namespace KestroCat::Model {

// What a mainline task counts. Only some kinds advance on the client between server messages.
enum class MainlineTaskConditionsType : int32_t {
    None = 0,
    OpenBoxTimes = 1,
    WearingEquipment = 2,
    SaleEquipment = 3,
    GetGold = 4,
    // For the three rarity kinds the worn pieces are counted anew at a wearing event, not stepped
    // by one.
    WearingExcellent = 5,
    PlayerLevel = 6,
    ParticipateAdventure = 7,
    CompleteAdventure = 8,
    BuyBoxUpgrade = 9,
    ChallengeTimnes = 10,
    TerritoryCollection = 11,
    RefreshTerritory = 12,
    UnlockWorker = 13,
    BuyBoxAccumulatedTimes = 14,
    WearingFine = 15,
    WearingRare = 16,
    GainGems = 17,
    UseGems = 18,
    GainGemsAccumulatedTimes = 19,
    ComposeGems = 20,
    RafflePet = 21,
    BuyBoxUpgradeAccumulatedTimes = 22,
    RaffleArtifact = 23,
    DecomposeGainMagicPowder = 24,
    DecomposeEquipment = 25,
    DecomposeGainHPMagicCrystal = 26,
    DecomposeGainMPMagicCrystal = 27,
    ActivateAdditionalMagic = 28,
    ChangeBlueprint = 29,
};

} // namespace KestroCat::Model
