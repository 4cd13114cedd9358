/*
 * Funnels the three log levels through one helper that reads the debug flag on each call, so a
 * change of the flag applies from the next message on.
 */
#include "sdk/ads/KorvUtil.h"

#include "engine/core/Log.h"
#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"

namespace KorvSDK {

namespace {

void Write(Engine::LogLevel level, std::string_view value) {
    // Tested before the text is joined, so a silent log builds no string here.
    if (KorvMobSDKVeltoPluginClient::debug.load()) {
        Engine::Log::Write(level, "[Velto_KorvMobiSDK]: " + std::string(value));
    }
}

} // namespace

void KorvUtil::Log(std::string_view value) {
    Write(Engine::LogLevel::Info, value);
}
void KorvUtil::LogWarning(std::string_view value) {
    Write(Engine::LogLevel::Warning, value);
}
void KorvUtil::LogError(std::string_view value) {
    Write(Engine::LogLevel::Error, value);
}

} // namespace KorvSDK
