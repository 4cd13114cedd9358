#pragma once

#include "framework/util/Settings.h"

#include <toml++/toml.h>

namespace KorvFramework::Utility {

// What Settings::Table() returns: the include for the few readers of whole sections.
struct SettingsTree {
    toml::table table;
};

// The kind of a settings value as error texts name it ("a string", "an integer", ...).
const char* SettingsValueKind(const toml::node& node);

} // namespace KorvFramework::Utility
