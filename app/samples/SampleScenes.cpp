/*
 * Lists the sample scenes, prepares them from the settings and opens one by name.
 * InstallSampleScenes has to run before EnterSampleScene: it hands each configurable sample its
 * settings, registers the components the templates use and ties each scene name to its template.
 * The names live in two places, the list in SampleScenes and the registrations, and a scene opens
 * only if it is in both.
 */
#include "app/samples/SampleScenes.h"

#include "app/samples/AdvertDemo.h"
#include "app/samples/EquipmentBench.h"
#include "app/samples/PaymentDemo.h"
#include "app/samples/Platformer.h"
#include "app/samples/SocketBench.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/SceneRegistry.h"
#include "framework/util/Settings.h"

#include <algorithm>

namespace KestroCat::Samples {

namespace {

// The fallback stands in only when the lookup returns no value.
std::string StringOr(const KorvFramework::Utility::Settings& settings, std::string_view key,
                     std::string fallback) {
    return settings.TryGetString(key).value_or(std::move(fallback));
}

} // namespace

// Built on the first call and kept for the whole run, so the reference stays valid. A scene added
// here also needs a Register call under the same name in InstallSampleScenes, or it is listed in
// the help but does not open.
const std::vector<SampleSceneInfo>& SampleScenes() {
    static const std::vector<SampleSceneInfo> scenes{
        {"socket-bench", "socket test bench: connect to [samples] socket_host/socket_port, send, heartbeat, "
                         "round trip, message log"},
        {"equipment-bench",
         "equipment test bench: type or paste (Ctrl+V) an equipment string, see it decoded "
         "and drawn in each rarity, or its parse error"},
        {"platformer", "a small platformer: the cat runs (Left/Right) and jumps (Space) across ledges for "
                       "the fish; Restart starts over"},
        {"advert-demo",
         "advert demo: a button per advert kind (rewarded video, interstitial, banners, native, "
         "audio, promotion) and each event as it arrives"},
        {"payment-demo",
         "payment demo: the products with their prices, buy, restore, the last response as JSON"},
    };
    return scenes;
}

std::string SampleScenesHelp() {
    std::string help =
        "Scenes (--scene NAME; not in the Release environment, set env = \"Debug\" or \"Pre\"):\n";
    for (const auto& scene : SampleScenes()) {
        // Pads names to a column of 18: "platformer" has 10 letters and gets 8 spaces,
        // "equipment-bench" has 15 and gets 3. The summaries so start at the same place.
        help += "  " + scene.name + std::string(std::max<size_t>(2, 18 - scene.name.size()), ' ') +
                scene.summary + "\n";
    }
    return help;
}

// The name must match exactly, including upper and lower case.
bool IsSampleScene(std::string_view name) {
    const auto& scenes = SampleScenes();
    return std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.name == name; });
}

// The port and key checks come before the first Configure and before any registration, so an error
// thrown by them leaves no sample half installed.
void InstallSampleScenes(const KorvFramework::Utility::Settings& settings) {
    SocketBenchSettings socket;
    socket.host = StringOr(settings, "samples.socket_host", "127.0.0.1");
    socket.port = static_cast<int>(settings.TryGetInt("samples.socket_port").value_or(10811));
    if (socket.port < 1 || socket.port > 65535) {
        throw KorvFramework::Utility::SettingsError(
            "setting \"samples.socket_port\" must be a port from 1 to 65535");
    }
    // The bench speaks the game's transport: its key is the game's unless the bench names one.
    socket.key = StringOr(settings, "samples.socket_key", "");
    // The value read above only decides which setting applies; RequireLength then looks that
    // setting up itself, asking for the same length of 8 either way.
    socket.key = socket.key.empty() ? settings.RequireLength("transport.key", 8)
                                    : settings.RequireLength("samples.socket_key", 8);
    socket.text = StringOr(settings, "samples.socket_text", "hello");
    socket.heartbeat = StringOr(settings, "samples.socket_heartbeat", "");
    socket.heartbeatSeconds =
        static_cast<int>(settings.TryGetInt("samples.socket_heartbeat_seconds").value_or(5));
    SocketBench::Configure(std::move(socket));

    EquipmentBench::Configure(StringOr(settings, "samples.equipment_text", ""));
    AdvertDemo::Configure(StringOr(settings, "samples.advert_placement", "samples-demo"));
    // The braces fill PaymentDemoSettings by position, account first and developerExtra second, so
    // the order here must follow the struct.
    PaymentDemo::Configure({StringOr(settings, "samples.payment_account", "samples-demo-player"),
                            StringOr(settings, "samples.payment_extra", "samples-demo")});

    // Components only a template names are registered here, so a static link keeps them.
    auto& components = Engine::ComponentRegistry::Instance();
    // Has to happen before a sample template is read, since the templates refer to these
    // components.
    components.RegisterRoot<SocketBench>();
    components.RegisterRoot<EquipmentBench>();
    components.RegisterRoot<Platformer>();
    components.RegisterRoot<AdvertDemo>();
    components.RegisterRoot<PaymentDemo>();
    auto& scenes = Engine::SceneRegistry::Instance();
    // The first argument is the name EnterSampleScene looks up, the second the template that is
    // read for it.
    scenes.Register("socket-bench", "Prefabs/Samples/SocketBench");
    scenes.Register("equipment-bench", "Prefabs/Samples/EquipmentBench");
    scenes.Register("platformer", "Prefabs/Samples/Platformer");
    scenes.Register("advert-demo", "Prefabs/Samples/AdvertDemo");
    scenes.Register("payment-demo", "Prefabs/Samples/PaymentDemo");
}

bool EnterSampleScene(std::string_view name) {
    // The registry may know scenes that are not samples, so the list is asked first. A listed name
    // still gives false until InstallSampleScenes has registered it.
    if (!IsSampleScene(name) || Engine::SceneRegistry::Instance().Find(name) == nullptr) {
        return false;
    }
    // Nothing to wait for: read the template and change scenes at once.
    Engine::SceneLoadOperation load{std::string(name)};
    load.AllowSceneActivation();
    // Polls without a pause and blocks the caller until the load has either finished or failed, so
    // the answer is final on return.
    while (!load.IsDone() && !load.Failed()) {
        load.Poll();
    }
    // A failed load leaves the loop too, so this is what tells the two endings apart.
    return load.IsDone();
}

} // namespace KestroCat::Samples
