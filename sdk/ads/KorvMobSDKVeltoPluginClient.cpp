#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"

#include "engine/core/Log.h"
#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/KorvUtil.h"
#include "sdk/ads/Version.h"
#include "sdk/ads/android/KorvMobSDKVeltoPlugin.h"
#include "sdk/common/ThreadUtil.h"

#include <fmt/format.h>

namespace KorvSDK {

namespace {

std::unique_ptr<KorvMobSDKVeltoPluginClient>& PluginClientSlot() {
    static std::unique_ptr<KorvMobSDKVeltoPluginClient> instance;
    return instance;
}

} // namespace

KorvMobSDKVeltoPluginClient& KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient() {
    std::unique_ptr<KorvMobSDKVeltoPluginClient>& instance = PluginClientSlot();
    if (!instance) {
        instance.reset(new KorvMobSDKVeltoPluginClient());
        AdsPlatform platform = AdsPlatform::Current();
        instance->client = platform.plugin ? platform.plugin() : nullptr;
    }
    return *instance;
}

void KorvMobSDKVeltoPluginClient::ResetForTesting() {
    PluginClientSlot().reset();
    debug = false;
}

void KorvMobSDKVeltoPluginClient::Started() {
    ThreadUtil::Init();
    inited = true;
}

void KorvMobSDKVeltoPluginClient::Init() {
    Engine::Log::Info("KorvMobiVeltoPlugin Version :{}", Version::VERSION);
    KorvConfig config = KorvConfig::Load();
    if (client) {
        client->Init(config);
    }
    Started();
}

void KorvMobSDKVeltoPluginClient::Init(const std::string& apiToken, const std::string& appKey) {
    Engine::Log::Info("KorvMobiVeltoPlugin Version :{}", Version::VERSION);
    if (client) {
        client->Init(apiToken, appKey);
    }
    Started();
}

void KorvMobSDKVeltoPluginClient::SetDebug(bool value) {
    debug = value;
    if (client) {
        client->SetDebug(value);
    }
}

void KorvMobSDKVeltoPluginClient::SetTestMode() {
    KorvUtil::Log("SetTestMode");
    if (client) {
        client->SetTestMode();
    }
}

void KorvMobSDKVeltoPluginClient::SetMuted(bool muted) {
    if (client) {
        client->SetMuted(muted);
    }
    KorvUtil::Log(fmt::format("SetMuted: {}", muted));
}

void KorvMobSDKVeltoPluginClient::ShowDebugView() {
    if (client) {
        client->ShowDebugView();
    }
}

std::string KorvMobSDKVeltoPluginClient::GetVersion() const {
    return Version::VERSION;
}

void KorvMobSDKVeltoPluginClient::RegisterAdRevenueListener(RevenueCallback callback) {
    Engine::Log::Info("KorvMobiVeltoPlugin RegisterAdRevenueListener");
    if (client) {
        client->RegisterAdRevenueListener(std::move(callback));
    }
}

void KorvMobSDKVeltoPluginClient::WaitAdCacheForSuccess(const std::string& placementId,
                                                        KorvWaitBack callback) {
    Android::KorvMobSDKVeltoPlugin::Instance()->WaitAdCacheForSuccess(placementId, std::move(callback));
}

void KorvMobSDKVeltoPluginClient::RemoveWaitAdCacheListener(const std::string& placementId) {
    Android::KorvMobSDKVeltoPlugin::Instance()->RemoveWaitAdCacheListener(placementId);
}

} // namespace KorvSDK
