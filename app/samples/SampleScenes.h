#pragma once

#include "framework/GameEnvType.h"

#include <string>
#include <string_view>
#include <vector>

namespace KorvFramework::Utility {
class Settings;
}

namespace KestroCat::Samples {

// One sample or test scene that `kestrocat --scene NAME` opens instead of the game.
struct SampleSceneInfo {
    std::string name;
    std::string summary; // one line for --help
};

// Every sample scene, in the order --help lists them.
const std::vector<SampleSceneInfo>& SampleScenes();
// The lines --help shows under "Scenes".
std::string SampleScenesHelp();
// Whether SampleScenes() lists a scene of this name.
bool IsSampleScene(std::string_view name);

// The sample scenes are developer tools: the Release game never opens them.
inline bool SampleScenesAllowed(KorvFramework::GameEnvType env) {
    return env != KorvFramework::GameEnvType::Release;
}

// Reads what the scenes need from the settings and registers them in the engine's scene
// registry under their names. Throws Utility::SettingsError naming a bad key. Main thread.
void InstallSampleScenes(const KorvFramework::Utility::Settings& settings);
// Changes to the named scene at once; false for a name that is not a sample scene or a scene that
// did not load (logged; the current scene stays). Main thread, after InstallSampleScenes.
bool EnterSampleScene(std::string_view name);

} // namespace KestroCat::Samples
