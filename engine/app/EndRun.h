#pragma once

namespace Engine {

// Ends what a run of the main loop left in the engine: destroys every object of every scene, the
// ones kept across scene changes included, every routine, and drops the work still queued for the
// main thread. A program that runs the loop calls it once the loop has ended, while everything
// the objects reach when they are destroyed (services, renderer, audio) is still there; the next
// Application::Initialize then starts from an empty scene. Frame hooks stay with whoever added
// them. Main thread.
void EndRun();

} // namespace Engine
