#include "engine/app/EndRun.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/scene/ComponentScheduler.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

void EndRun() {
    SceneManager::ReleaseUnloadedScenes();
    SceneManager::Current().DestroyAllRoots();
    SceneManager::Persistent().DestroyAllRoots();
    // Objects destroyed above may have changed scenes on their way out.
    SceneManager::ReleaseUnloadedScenes();
    CoroutineScheduler::Instance().Clear();
    ComponentScheduler::Instance().Clear();
    MainThreadQueue::Clear();
}

} // namespace Engine
