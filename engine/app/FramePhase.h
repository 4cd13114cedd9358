#pragma once

namespace Engine {

// Points in a frame where subsystems hook in (see Application::RunFrame for the order).
enum class FramePhase { Input, EarlyUpdate, LateUpdate, Render };

} // namespace Engine
