#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace KestroCat::Protocol {

// Bodies of the socket messages that have no record of their own in the game model. Each
// reads like the model records (missing or null keys keep their defaults, a value of the
// wrong kind throws Model::ModelDecodeError naming the key) and writes every key it has.

// "openBox" and "wear": the piece opened, or the piece now worn.
struct EquipmentBody {
    std::optional<std::string> equipId; // "equipId": an equipment string; absent when missing

    // Throws for a body that is not an object.
    static EquipmentBody FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const EquipmentBody&) const = default;
};

// "sale": gold and experience after the sale. Read with the checks of Model::UserBaseInfo,
// whose keys it shares.
struct SaleBody {
    int32_t coin = 0; // "coin"
    int32_t exp = 0;  // "exp"

    static SaleBody FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const SaleBody&) const = default;
};

// "levelUp": the new level and the experience. Read with the checks of Model::UserBaseInfo.
struct LevelUpBody {
    int32_t lv = 0;  // "lv"
    int32_t exp = 0; // "exp"

    static LevelUpBody FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const LevelUpBody&) const = default;
};

// "boxExp": the level progress steps bought and the gold left.
struct BoxExpBody {
    int32_t exp = 0;  // "exp"
    int32_t coin = 0; // "coin"

    static BoxExpBody FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const BoxExpBody&) const = default;
};

// "boxLvUp": the level-up countdown has started.
struct BoxLvUpBody {
    int32_t status = 0; // "status": 1 while the countdown runs
    int64_t et = 0;     // "et": seconds left

    static BoxLvUpBody FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const BoxLvUpBody&) const = default;
};

// The client's "boxLvAcc" command carries "times" at the top level of the envelope, beside
// "type"; it has no body.
struct BoxLvAccCommand {
    static constexpr const char* TimesKey = "times";

    int64_t times = 0; // diamond speed-ups asked for

    // Reads "times" from the envelope; anything but a whole number reads as 0.
    static BoxLvAccCommand FromEnvelope(const nlohmann::json& envelope);

    bool operator==(const BoxLvAccCommand&) const = default;
};

} // namespace KestroCat::Protocol
