// Feeds arbitrary bytes to the equipment string decoder and to the player record decoders. Only the
// documented errors may come out; anything else (another exception, a crash, a sanitizer report)
// is a finding.
#include "game/model/BoxInfo.h"
#include "game/model/Equipment.h"
#include "game/model/EquipmentParseError.h"
#include "game/model/JsonFields.h"
#include "game/model/RewardInfo.h"
#include "game/model/UserInfo.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

using namespace KestroCat::Model;

namespace {

void CheckEquipment(std::string_view text) {
    try {
        const Equipment piece = Equipment::ParseEquipment(text);
        // Whatever decodes must encode to a string that decodes again, and log without failing.
        const Equipment again = Equipment::ParseEquipment(piece.ToEquipmentString());
        if (again.Rarity() != piece.Rarity() || again.Slot() != piece.Slot() ||
            again.Level() != piece.Level() || again.Attack() != piece.Attack() ||
            again.Attributes().size() != piece.Attributes().size()) {
            std::abort();
        }
        (void)piece.ToString();
        (void)piece.GetIconPatch();
        for (const auto& attribute : piece.Attributes()) {
            (void)attribute.GetValueStr();
        }
    } catch (const EquipmentParseError&) {
    }
}

template <typename Record>
void CheckRecord(const nlohmann::json& json) {
    try {
        Record record = Record::FromJson(json);
        // What decodes must survive its own encoding unchanged.
        if (!(Record::FromJson(record.ToJson()) == record)) {
            std::abort();
        }
    } catch (const ModelDecodeError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckEquipment(text);

    nlohmann::json json;
    try {
        json = JsonFields::Parse(text);
    } catch (const ModelDecodeError&) {
        return 0;
    }
    CheckRecord<UserInfo>(json);
    CheckRecord<BoxInfo>(json);
    CheckRecord<RewardInfo>(json);
    if (json.is_object()) {
        // The same bytes as the body of each part of a player record.
        CheckRecord<UserInfo>(
            nlohmann::json{{"player", json}, {"task", json}, {"box", json}, {"equip", json}});
    }
    return 0;
}
