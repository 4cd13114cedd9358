/*
 * Converts a piece between the server's equipment string and an Equipment, and builds its log text
 * and image paths. Parsing splits on '_' into fields, on '#' into items and on ':' into attribute
 * pairs, and reads numbers through LenientInt, which turns bad text into 0 instead of failing.
 * Rarity and slot are checked once everything is read. ToEquipmentString writes the same layout
 * back, with WireHundredths undoing the division by 100 done in ParseAttributes.
 */
#include "game/model/Equipment.h"

#include "game/model/CombatAttributesTypeExtension.h"
#include "game/model/EquipmentParseError.h"
#include "game/model/EquipmentRarityExtension.h"
#include "game/model/EquipmentTypeExtension.h"
#include "game/model/GameEquipmentImages.h"
#include "game/model/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace KestroCat::Model {

namespace {

bool IsBlank(char c) {
    // The range from '\t' to '\r' also takes in line feed, vertical tab and form feed, whatever
    // the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsBlankText(std::string_view text) {
    for (char c : text) {
        if (!IsBlank(c)) {
            return false;
        }
    }
    // Empty text counts as blank.
    return true;
}

// The equipment string's number rule: surrounding white space and one sign are accepted; anything
// else that is not a decimal 32-bit integer reads as 0.
int32_t LenientInt(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Reached by empty or blank text and by a lone sign.
    if (text.empty()) {
        return 0;
    }
    // Accumulate as the negative magnitude so that the most negative value fits.
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Stopping here keeps the int64_t from overflowing however many digits follow. The limit
        // is one above the int32_t maximum because 2147483648 is still valid after a minus sign.
        if (magnitude > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) {
            return 0;
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Catches the one value the loop lets through without a minus: "-2147483648" is kept,
    // "2147483648" reads as 0.
    if (value > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

// Keeps empty parts, so n separators give n + 1 parts and empty text gives one empty part. The
// parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<CombatAttribute> ParseAttributes(std::string_view field) {
    std::vector<CombatAttribute> attributes;
    if (IsBlankText(field)) {
        return attributes;
    }
    for (std::string_view item : Split(field, '#')) {
        const auto parts = Split(item, ':');
        // An entry such as "3" or "3:306:1" is dropped, and the entries after it are still read.
        if (parts.size() != 2) {
            continue;
        }
        // The id is not checked against the enum, so 25 is kept as it is, and unreadable text
        // becomes 0, which is Unknown.
        const auto id = static_cast<CombatAttributesType>(LenientInt(parts[0]));
        const float value = static_cast<float>(LenientInt(parts[1])) / 100.0f;
        attributes.emplace_back(id, value);
    }
    return attributes;
}

int32_t WireHundredths(float value) {
    // NaN and infinity must be caught before the cast at the end, which is undefined for them; the
    // two limits below do the same for values out of range.
    if (!std::isfinite(value)) {
        return 0;
    }
    // Rounding is needed because 306 is stored as a float slightly under 3.06; times 100 that is
    // about 305.999994, which a plain cast would cut to 305.
    const double hundredths = std::round(static_cast<double>(value) * 100.0);
    if (hundredths >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (hundredths <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(hundredths);
}

} // namespace

// Stores the values unchecked; the rarity and slot checks are in ParseEquipment, so direct callers
// must pass valid ones.
Equipment::Equipment(EquipmentRarity rarity, int32_t level, EquipmentType slot, int32_t speed, int32_t health,
                     int32_t attack, int32_t defense, std::vector<CombatAttribute> attributes)
    : _rarity(rarity), _level(level), _slot(slot), _speed(speed), _health(health), _attack(attack),
      _defense(defense), _attributes(std::move(attributes)) {}

Equipment Equipment::ParseEquipment(std::string_view input) {
    if (input.empty()) {
        throw EquipmentParseError(EquipmentParseErrorKind::EmptyInput,
                                  EquipmentParseError::InvalidInputMessage);
    }
    const auto fields = Split(input, '_');
    if (fields.size() != 4 && fields.size() != 5) {
        throw EquipmentParseError(EquipmentParseErrorKind::FieldCount,
                                  EquipmentParseError::InvalidInputMessage);
    }
    // Unreadable text becomes 0 here. For rarity and slot that 0 still has to pass the IsDefined
    // checks below, while a level of 0 is accepted.
    const int32_t rarity = LenientInt(fields[0]);
    const int32_t level = LenientInt(fields[1]);
    const int32_t slot = LenientInt(fields[2]);

    int32_t stats[4] = {0, 0, 0, 0};
    if (!IsBlankText(fields[3])) {
        const auto items = Split(fields[3], '#');
        // The stats are taken all together or not at all: "5#100#20" leaves all four at 0, while
        // "5##20#10" zeroes only the health.
        if (items.size() == 4) {
            for (size_t i = 0; i < 4; ++i) {
                stats[i] = LenientInt(items[i]);
            }
        }
    }
    // A string ending in '_' after the stats has a blank fifth field and gives the same empty list
    // as one with four fields.
    auto attributes = fields.size() == 5 ? ParseAttributes(fields[4]) : std::vector<CombatAttribute>{};

    if (!EquipmentRarityExtension::IsDefined(rarity)) {
        throw EquipmentParseError(EquipmentParseErrorKind::InvalidValue,
                                  EquipmentParseError::InvalidRarityMessage);
    }
    if (!EquipmentTypeExtension::IsDefined(slot)) {
        throw EquipmentParseError(EquipmentParseErrorKind::InvalidValue,
                                  EquipmentParseError::InvalidSlotMessage);
    }
    return Equipment(static_cast<EquipmentRarity>(rarity), level, static_cast<EquipmentType>(slot), stats[0],
                     stats[1], stats[2], stats[3], std::move(attributes));
}

EquipmentPtr Equipment::ParseShared(std::string_view input) {
    // Errors from ParseEquipment pass through to the caller, so a null pointer is not returned for
    // bad input.
    return std::make_shared<const Equipment>(ParseEquipment(input));
}

std::string Equipment::ToString() const {
    std::string text = "Rarity[稀有度]: " + EquipmentRarityExtension::GetName(_rarity) +
                       ", Index[等级]: " + std::to_string(_level) +
                       ", Slot[装备]: " + EquipmentTypeExtension::GetName(_slot) +
                       ", BaseAttrs[基础属性]: [Speed[速度]: " + std::to_string(_speed) +
                       ", Health[生命力]: " + std::to_string(_health) +
                       ", Attack[攻击力]: " + std::to_string(_attack) +
                       ", Defense[防御力]: " + std::to_string(_defense) + "], CombatAttributes[战斗属性]: [";
    for (const auto& attribute : _attributes) {
        text += CombatAttributesTypeExtension::GetMemberName(attribute.Id());
        text += '[';
        text += CombatAttributesTypeExtension::GetName(attribute.Id());
        text += "]: ";
        text += NumberText::General(attribute.Value());
        text += "%, ";
    }
    // Removes the ", " left by the last attribute; without attributes the text ends in '[' and
    // nothing is cut.
    while (!text.empty() && (text.back() == ',' || text.back() == ' ')) {
        text.pop_back();
    }
    text += ']';
    return text;
}

std::string Equipment::ToEquipmentString() const {
    std::string text = std::to_string(static_cast<int32_t>(_rarity)) + '_' + std::to_string(_level) + '_' +
                       std::to_string(static_cast<int32_t>(_slot)) + '_' + std::to_string(_speed) + '#' +
                       std::to_string(_health) + '#' + std::to_string(_attack) + '#' +
                       std::to_string(_defense);
    for (size_t i = 0; i < _attributes.size(); ++i) {
        // The '_' is written only before the first attribute, so a piece without attributes has
        // four fields and one with them has five, the two counts ParseEquipment accepts.
        text += i == 0 ? '_' : '#';
        text += std::to_string(static_cast<int32_t>(_attributes[i].Id()));
        text += ':';
        text += std::to_string(WireHundredths(_attributes[i].Value()));
    }
    return text;
}

std::string Equipment::GetIconPatch() const {
    std::string path(Define::GameEquipmentImages::EquipmentIcon);
    // Slot comes before rarity: slot 3 with rarity 4 ends the path in "3-4".
    path += std::to_string(static_cast<int32_t>(_slot));
    path += '-';
    path += std::to_string(static_cast<int32_t>(_rarity));
    return path;
}

std::string Equipment::GetBgPatch() const {
    // Depends on rarity alone, so pieces of different slots share a background.
    return std::string(Define::GameEquipmentImages::EquipmentBg) +
           std::to_string(static_cast<int32_t>(_rarity));
}

} // namespace KestroCat::Model
