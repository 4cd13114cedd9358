/*
 * Describes a failed parse in two forms, a kind that code can branch on and a message for people,
 * both fixed at construction.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace KestroCat::Model {

enum class EquipmentParseErrorKind {
    EmptyInput,
    FieldCount,
    // Covers an undefined rarity and an undefined slot alike; only the message tells them apart.
    InvalidValue,
};

// The only errors ParseEquipment raises; what() is the message the logs show.
class EquipmentParseError : public std::runtime_error {
public:
    EquipmentParseError(EquipmentParseErrorKind kind, const std::string& message)
        : std::runtime_error(message), _kind(kind) {}

    EquipmentParseErrorKind Kind() const { return _kind; }

    static constexpr const char* InvalidInputMessage = "Invalid input string.";
    static constexpr const char* InvalidRarityMessage = "无法解析的稀有度类型";
    static constexpr const char* InvalidSlotMessage = "无法解析的装备类型";

private:
    EquipmentParseErrorKind _kind;
};

} // namespace KestroCat::Model
