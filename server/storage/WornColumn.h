#pragma once

#include "server/storage/PlayerRecord.h"

#include <string>
#include <string_view>

namespace KestroCatServer {

// The players' "worn" column of both back ends: a JSON array of the pieces' texts by slot
// ("" = nothing worn). Every command loads and saves it, so the usual shapes (pieces of plain
// characters, written without blanks) are read and written directly; anything else goes
// through the JSON library, and both ways give what the library gives.

// The column's text, byte for byte as nlohmann::json's dump() writes the array.
std::string EncodeWorn(const std::array<std::string, SlotCount>& worn);

// Reads the column into `worn` (slots past the array's end are left empty). Throws
// nlohmann::json::exception when the text is not a JSON array of texts.
void DecodeWorn(std::string_view text, std::array<std::string, SlotCount>& worn);

} // namespace KestroCatServer
