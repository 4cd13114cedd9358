#pragma once

#include "game/model/Equipment.h"
#include "server/rules/GameRules.h"

#include <random>

namespace KestroCatServer {

// Draws the piece that comes out of a box: rarity by the box level's odds, slot uniform
// over the twelve slots, level around the player's, stats and combat attributes growing
// with rarity and level.
class EquipmentGenerator {
public:
    explicit EquipmentGenerator(const GameRules& rules) : _rules(rules) {}

    KestroCat::Model::Equipment Draw(int boxLevel, int playerLevel, std::mt19937_64& rng) const;

    // Gold and experience that selling `piece` brings.
    int SaleCoin(const KestroCat::Model::Equipment& piece) const;
    int SaleExp(const KestroCat::Model::Equipment& piece) const;

private:
    int DrawRarity(int boxLevel, std::mt19937_64& rng) const;

    const GameRules& _rules;
};

} // namespace KestroCatServer
