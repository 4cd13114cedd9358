#pragma once

#include "framework/util/Settings.h"

#include <toml++/toml.h>

namespace KorvFramework::Utility {

struct SettingsTree {
    toml::table table;
};

// The whole settings tree, for structured sections (arrays of tables). Paths may index
// arrays: "rules.tasks[0].desc". Valid while the Settings lives and is not changed.
inline const toml::table& SettingsTable(const Settings& settings) {
    return settings.Tree().table;
}

} // namespace KorvFramework::Utility
