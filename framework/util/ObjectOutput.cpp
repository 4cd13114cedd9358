/*
 * Appends indented lines to one growing text and records which objects a dump has met.
 */
#include "framework/util/ObjectOutput.h"

namespace KorvFramework::Utility {

void DumpWriter::Line(int level, std::string_view name, std::string_view value) {
    _text.append(static_cast<size_t>(level) * 2, ' ');
    fmt::format_to(std::back_inserter(_text), "{}: {}\n", name, value);
}

// The type is part of the key because an object and its first member can share an address.
bool DumpWriter::FirstVisit(const void* address, const std::type_info& type) {
    return _seen.emplace(address, std::type_index(type)).second;
}

} // namespace KorvFramework::Utility
