#pragma once

#include "framework/util/Settings.h"

#include <toml++/toml.h>

namespace KorvFramework::Utility {

// What Settings::Table() returns: the include for the few readers of whole sections.
struct SettingsTree {
    toml::table table;
};

} // namespace KorvFramework::Utility
