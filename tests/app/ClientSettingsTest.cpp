#include "app/client/ClientSettings.h"

#include <gtest/gtest.h>

namespace KestroCatAppTest {
namespace {

using KestroCat::App::ClientSettings;
using KorvFramework::Utility::Settings;

TEST(ClientSettingsTest, TheShippedSettingsPassTheCheck) {
    EXPECT_NO_THROW(ClientSettings::Check(ClientSettings::Load(KESTROCAT_SOURCE_ROOT, std::nullopt, false)));
}

TEST(ClientSettingsTest, WhatTheClientCannotRunWithIsRefusedNamingTheKey) {
    const struct {
        const char* toml;
        const char* key;
    } cases[] = {
        {"[transport]\nkey = \"short\"\n", "transport.key"},
        {"[transport]\nkey = \"nine chars\"\n", "transport.key"},
        {"[transport]\nport = 0\n", "transport.port"},
        {"[transport]\nport = 65536\n", "transport.port"},
        {"[transport]\nport = \"10810\"\n", "transport.port"},
        {"[client]\nwindow_width = 0\n", "client.window_width"},
        {"[client]\nwindow_height = -960\n", "client.window_height"},
    };
    for (const auto& c : cases) {
        Settings settings = ClientSettings::Load(KESTROCAT_SOURCE_ROOT, std::nullopt, false);
        settings.MergeToml(c.toml, "test");
        try {
            ClientSettings::Check(settings);
            ADD_FAILURE() << "accepted: " << c.toml;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace KestroCatAppTest
