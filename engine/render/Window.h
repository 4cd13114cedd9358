#pragma once

#include "engine/core/Rect.h"

#include <memory>
#include <string>
#include <utility>

struct SDL_Window;

namespace Engine {

// A resizable desktop window. The game view keeps the portrait shape of the reference layout: it
// is the largest 9:16 rectangle that fits, centred, with bars around it. Pointer input goes to the
// EventSystem in view coordinates, presses of the keys the game knows (Escape, the phone's back key)
// to KeyInput.
class Window {
public:
    // Throws RenderError when there is no display or the window cannot be made.
    static std::unique_ptr<Window> Create(const std::string& title, int width = 540, int height = 960);
    // Whether the environment names a display at all (X11 or Wayland).
    static bool HasDisplay();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return _window; }
    // The game view inside the window, in pixels (y down from the top left).
    Rect ViewRect() const;
    // Handles pending window and input events; returns false once the player closes the window.
    bool PumpEvents();
    // Whether the system exposed, showed or resized the window since the last call (true at first),
    // so that what it shows must be drawn again.
    bool TakeDamage() { return std::exchange(_damaged, false); }

private:
    explicit Window(SDL_Window* window) : _window(window) {}

    SDL_Window* _window = nullptr;
    bool _damaged = true;
};

} // namespace Engine
