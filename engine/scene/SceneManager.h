#pragma once

#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Holds the current scene and the roots that survive scene changes. Main thread only.
class SceneManager {
public:
    SceneManager() = delete;

    static Scene& Current();
    static const std::string& CurrentName();
    // The roots marked DontDestroyOnLoad.
    static Scene& Persistent();

    // Replaces the current scene: its roots are destroyed (at once outside a frame, at the end of
    // the frame inside one) and build fills the new scene, which is already current when it runs.
    static void ChangeScene(std::string name, std::function<void(Scene&)> build);

    // Used by the main loop and tests.
    static void ReleaseUnloadedScenes();
    static void ResetForTesting();
};

} // namespace Engine
